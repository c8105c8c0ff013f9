#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qor::qor_default
{
/** The header's preset field: the caption "PRESET", the current preset's name and a small
    down triangle. It only shows what the owner sets and runs onClick on a release. */
class PresetBox : public juce::Component
{
public:
    PresetBox();

    /** Shows a new name; repaints only when it differs. The component's own name stays. */
    void setName (const juce::String& newName) override;

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    std::function<void()> onClick;

private:
    juce::String presetName { "Default" };
    juce::String label { "PRESET" };
    float labelWidth = 54.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBox)
};
} // namespace qor::qor_default
