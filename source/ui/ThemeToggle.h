#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qor::qor_default
{
/** A moon / sun switch that flips the process-wide theme, records it in the theme file
    and then runs onToggle. What it shows is read from the theme at every paint. */
class ThemeToggle
    : public juce::Component
    , public juce::SettableTooltipClient
{
public:
    ThemeToggle();

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& event) override;

    std::function<void()> onToggle;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThemeToggle)
};
} // namespace qor::qor_default
