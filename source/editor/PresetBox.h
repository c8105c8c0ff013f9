#pragma once

#include "ui/ParameterControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qor::qor_default
{
/** The header's preset field: the caption "PRESET", the current preset's name, a dot when
    the sound no longer matches that preset, and a small down triangle. It only shows what
    the owner sets and runs onClick on a release, or on Space or Return while it has the
    focus from the keyboard. */
class PresetBox
    : public juce::Component
    , public juce::TooltipClient
{
public:
    PresetBox();

    /** Shows a new name; repaints only when it differs. The component's own name stays. */
    void setName (const juce::String& newName) override;

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

    /** The whole name, however narrow the box, and whether the sound was changed since. */
    juce::String getTooltip() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** Marks that the parameters no longer match the shown preset; repaints on a change. */
    void setModified (bool modified);
    bool isModified() const noexcept { return modified; }

    const juce::String& getPresetName() const noexcept { return presetName; }

    std::function<void()> onClick;

private:
    juce::String presetName { "Default" };
    juce::String label { "PRESET" };
    float labelWidth = 54.0f;
    bool modified = false;
    KeyboardFocusState focus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBox)
};
} // namespace qor::qor_default
