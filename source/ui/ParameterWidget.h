#pragma once

#include "ui/ParameterControl.h"
#include "ui/ValueEntrySlot.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace qor::qor_default
{
/** What the self-painted parameter controls (toggle, selector) share: the right-click
    parameter menu with its typed entry, keyboard focus from Tab with a ring, a tooltip with
    the exact value, and an accessibility handler that reads and sets the value. The derived
    control paints itself, acts on plain clicks and keys, and calls the helpers below. */
class ParameterWidget
    : public juce::Component
    , public juce::TooltipClient
{
public:
    explicit ParameterWidget (juce::RangedAudioParameter& parameter);
    ~ParameterWidget() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    void paintOverChildren (juce::Graphics& g) override;
    juce::String getTooltip() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** Opens the field for a typed value over the control. */
    void enterValue();

    juce::RangedAudioParameter& getParameter() const noexcept { return parameter; }

protected:
    /** Whether the control has the focus from the keyboard, and so takes its keys. */
    bool hasFocusFromKeyboard() const { return focus.fromKeyboard (*this); }

    /** True for the release of a click that opened the menu: the control ignores it. */
    bool isMenuRelease (const juce::MouseEvent& event);

    /** The default action of the control for a screen reader or the keyboard. */
    virtual void press() = 0;

    /** The accessibility role of the control. */
    virtual juce::AccessibilityRole accessibilityRole() const = 0;

    /** Corner size of the focus ring round the control's body. */
    virtual float focusRingCorner() const { return 10.0f; }

private:
    juce::RangedAudioParameter& parameter;
    ValueEntrySlot entry { *this, parameter };
    KeyboardFocusState focus;
    bool menuClick = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterWidget)
};
} // namespace qor::qor_default
