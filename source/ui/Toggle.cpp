/*
 * Draws an on/off parameter as a pill switch and turns clicks and keys into changes of it. Input
 * does not touch isOn: press() writes the opposite value through the attachment, which calls
 * parameterChanged() back, and that updates isOn and repaints. A change made by the host takes the
 * same way back, so the picture follows the parameter.
 */
#include "ui/Toggle.h"

#include "ui/Fonts.h"
#include "ui/LegibleText.h"
#include "ui/Palette.h"
#include "ui/PointerInside.h"
#include "ui/TrackedText.h"

namespace qor::qor_default
{
Toggle::Toggle (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::String labelText)
    : ParameterWidget (*state.getParameter (parameterId))
    , label (std::move (labelText))
    , attachment (*state.getParameter (parameterId), [this] (float value) { parameterChanged (value); })
{
    // Runs parameterChanged() with the present value; without it a parameter that is already on
    // would be drawn as off until its next change.
    attachment.sendInitialUpdate();
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void Toggle::parameterChanged (float value)
{
    const auto on = value > 0.5f;

    if (on == isOn)
        return;

    isOn = on;
    repaint();
}

void Toggle::paint (juce::Graphics& g)
{
    const auto& p = palette();
    const auto t = (static_cast<float> (getHeight()) - 18.0f) / 2.0f;
    const juce::Rectangle<float> track (0.0f, t, 34.0f, 18.0f);

    if (isOn)
    {
        const auto& accent = accents();
        g.setGradientFill (juce::ColourGradient (accent.accentA, 0.0f, 0.0f, accent.accentB, 34.0f, 0.0f, false));
        g.fillRoundedRectangle (track, 9.0f);
        g.setColour (juce::Colours::white);
    }
    else
    {
        g.setColour (p.toggleOff);
        g.fillRoundedRectangle (track, 9.0f);
        g.setColour (p.border);
        g.drawRoundedRectangle (track.reduced (0.5f), 9.0f, 1.0f);
        g.setColour (p.textFaint);
    }

    // The knob spans 3 to 15 when off and 19 to 31 when on, which leaves 3 pixels to either end of
    // the 34-pixel track.
    g.fillEllipse (isOn ? 19.0f : 3.0f, t + 3.0f, 12.0f, 12.0f);

    g.setColour (p.text);
    const auto labelWidth = static_cast<float> (juce::jmax (getWidth() - 43, 0));
    drawTrackedText (g, label, { 43.0f, 0.0f, labelWidth, static_cast<float> (getHeight()) },
                     legibleFont (*this, 10.5f, FontWeight::Bold), 2.0f, juce::Justification::centredLeft);
}

void Toggle::mouseUp (const juce::MouseEvent& event)
{
    // Dragging off the switch before letting go cancels the click.
    if (isMenuRelease (event) || ! pointerInside (*this, event.position))
        return;

    press();
}

bool Toggle::keyPressed (const juce::KeyPress& key)
{
    if (! hasFocusFromKeyboard() || (key != juce::KeyPress::spaceKey && key != juce::KeyPress::returnKey))
        return false;

    press();
    return true;
}

// A complete gesture has its own begin and end, so one press is one step to undo.
void Toggle::press() { attachment.setValueAsCompleteGesture (isOn ? 0.0f : 1.0f); }
} // namespace qor::qor_default
