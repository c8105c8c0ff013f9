/*
 * Reshapes mouse, wheel and key input before JUCE's slider turns it into values. A press is
 * classified once, at mouse down: a menu click is withheld from the base class up to its release,
 * while other drags reach it with a virtual pointer position. Arrow keys skip the slider and
 * change the parameter directly.
 */
#include "ui/KnobSlider.h"

namespace qor::qor_default
{
void KnobSlider::mouseDown (const juce::MouseEvent& event)
{
    menuClick = event.mods.isPopupMenu();

    if (menuClick)
    {
        if (onPopupMenu != nullptr)
            onPopupMenu();

        return;
    }

    // Both points start at the press; later lastPosition follows the real pointer and dragPosition
    // the scaled path.
    lastPosition = dragPosition = event.position;
    juce::Slider::mouseDown (event);
}

void KnobSlider::mouseDrag (const juce::MouseEvent& event)
{
    if (menuClick)
        return;

    // The slider reads the drag as the distance from where it began; a fine modifier
    // shrinks each movement, so pressing or releasing it mid-drag never makes the value jump.
    const auto movement = event.position - lastPosition;
    lastPosition = event.position;
    // At ten times finer, 30 pixels of plain drag followed by 50 with the modifier make 35, not
    // 80.
    dragPosition += movement * (wantsFineAdjustment (event.mods) ? fineAdjustmentFactor : 1.0f);
    juce::Slider::mouseDrag (event.withNewPosition (dragPosition));
}

void KnobSlider::mouseUp (const juce::MouseEvent& event)
{
    if (menuClick)
    {
        menuClick = false;
        return;
    }

    // The release is reported where the last drag ended for the base class, not at the real
    // pointer.
    juce::Slider::mouseUp (event.withNewPosition (dragPosition));
}

void KnobSlider::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    auto scaled = wheel;

    if (wantsFineAdjustment (event.mods))
    {
        // Both axes shrink alike, so their proportion is unchanged.
        scaled.deltaX *= fineAdjustmentFactor;
        scaled.deltaY *= fineAdjustmentFactor;
    }

    juce::Slider::mouseWheelMove (event, scaled);
}

bool KnobSlider::keyPressed (const juce::KeyPress& key)
{
    if (! focus.fromKeyboard (*this))
        return false;

    const auto code = key.getKeyCode();
    const auto up = code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey;
    const auto down = code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey;

    // Other keys, and arrows without a parameter, are left to JUCE's own handling.
    if (parameter == nullptr || ! (up || down))
        return juce::Slider::keyPressed (key);

    nudge (*parameter, up ? 1 : -1, wantsFineAdjustment (key.getModifiers()));
    return true;
}

void KnobSlider::focusGained (FocusChangeType cause) { focus.gained (*this, cause); }

void KnobSlider::focusLost (FocusChangeType) { focus.lost (*this); }

void KnobSlider::paint (juce::Graphics& g)
{
    juce::Slider::paint (g);

    if (focus.fromKeyboard (*this))
    {
        const auto bounds = getLocalBounds().toFloat();
        // Half the width as corner radius makes the ring a circle around a square dial.
        drawFocusRing (g, bounds, bounds.getWidth() / 2.0f);
    }
}

juce::String KnobSlider::getTooltip() { return parameter != nullptr ? parameterTooltip (*parameter) : juce::String(); }
} // namespace qor::qor_default
