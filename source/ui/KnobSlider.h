#pragma once

#include "ui/ParameterControl.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace qor::qor_default
{
/** The knob's rotary slider with the handling players expect: Shift- or Ctrl-drag and
    -wheel move ten times finer, arrow keys nudge while it has the focus from the keyboard
    (a ring shows it), right-click asks for the parameter menu and the tooltip tells the
    exact value. Double-click and Alt-click reset it (JUCE's own). */
class KnobSlider : public juce::Slider
{
public:
    KnobSlider() = default;

    /** The parameter it drives; null leaves keys, tooltip and menu without effect. */
    juce::RangedAudioParameter* parameter = nullptr;

    /** A right-click (or Ctrl-click on macOS) on the dial. */
    std::function<void()> onPopupMenu;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    void paint (juce::Graphics& g) override;
    juce::String getTooltip() override;

private:
    juce::Point<float> lastPosition, dragPosition;
    bool menuClick = false;
    KeyboardFocusState focus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobSlider)
};
} // namespace qor::qor_default
