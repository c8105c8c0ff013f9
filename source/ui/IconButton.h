#pragma once

#include "ui/ParameterControl.h"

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

/** A square button with a vector icon that runs onClick when released over it, or on
    Space or Return while it has the focus from the keyboard (Tab). Screen readers get its
    title and can press it. */
class IconButton
    : public juce::Component
    , public juce::SettableTooltipClient
{
public:
    explicit IconButton (int kind);

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    std::function<void()> onClick;

private:
    void click();

    int kind;
    KeyboardFocusState focus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
};
} // namespace qor::qor_default
