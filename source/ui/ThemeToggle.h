#pragma once

#include "ui/ParameterControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qor::qor_default
{
/** A moon / sun switch that flips the process-wide theme, records it in the theme file
    and then runs onToggle; a click does it, and so do Space and Return while it has the
    focus from the keyboard. What it shows is read from the theme at every paint. */
class ThemeToggle
    : public juce::Component
    , public juce::SettableTooltipClient
{
public:
    ThemeToggle();

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    std::function<void()> onToggle;

private:
    void toggle();

    KeyboardFocusState focus;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThemeToggle)
};
} // namespace qor::qor_default
