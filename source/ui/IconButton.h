#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qor::qor_default
{
/** The icons an IconButton can show. */
struct IconKind
{
    enum : int
    {
        leftChevron = 0,
        rightChevron = 1,
        gear = 2
    };
};

/** A square button with a vector icon that runs onClick when released over it. */
class IconButton
    : public juce::Component
    , public juce::SettableTooltipClient
{
public:
    explicit IconButton (int kind);

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& event) override;

    std::function<void()> onClick;

private:
    int kind;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
};
} // namespace qor::qor_default
