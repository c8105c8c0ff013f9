#pragma once

#include "ui/ParameterControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qor::qor_default
{
/** Where the preset box draws its parts, in its own coordinates. */
struct PresetBoxLayout
{
    juce::Rectangle<float> name, triangle, modifiedMark;

    static PresetBoxLayout of (const juce::Component& box);

    /** The name's face size: the box's own, made smaller until the whole text fits, but
        never under leastNameHeight nor under the editor's least text size; a name still
        too long is then cut. */
    juce::Font nameFont (const juce::Component& box, const juce::String& text) const;

    static constexpr float nameHeight = 12.0f, leastNameHeight = 9.0f;

    /** The modified mark's least size on the screen, in pixels. */
    static constexpr float leastMarkPixels = 5.0f;
};

/** The header's preset field: the current preset's name, as large as fits, an accent dot
    in its top right corner when the sound no longer matches that preset, and a small down
    triangle (the header draws the caption "PRESET" above it). It only shows what the
    owner sets and runs onClick on a release, or on Space or Return while it has the focus
    from the keyboard. */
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
    bool modified = false;
    KeyboardFocusState focus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBox)
};
} // namespace qor::qor_default
