/*
 * Draws a button whose icon is built from vector paths, and turns a mouse release, a key press or
 * a screen reader's press into one callback. These routes meet in click(), so a change there
 * reaches them all. The kind given at construction affects nothing but the drawing. The focus
 * callbacks feed a shared focus state that both the ring in paint and the key handling read, so
 * keys act just when the ring shows.
 */
#include "ui/IconButton.h"

#include "ui/ControlBody.h"
#include "ui/Palette.h"
#include "ui/PointerInside.h"

namespace qor::qor_default
{
namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;

    // Angle 0 points up and angles grow clockwise, since y runs downwards on screen: pi / 2 gives
    // the point radius to the right of the centre.
    juce::Point<float> polar (juce::Point<float> centre, float radius, float angle) noexcept
    {
        return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
    }

    /** Eight teeth around a round hole, filled even-odd so the hole stays open. */
    void fillGear (juce::Graphics& g, juce::Point<float> centre)
    {
        juce::Path gear;

        for (int i = 0; i < 16; ++i)
        {
            // Steps are 0.393 rad apart; even ones make a tooth at radius 8, odd ones a gap at
            // 6.2. Flats span 0.34 rad, which leaves 0.053 rad for the slanted flank between them.
            const auto t = static_cast<float> (i) * 2.0f * pi / 16.0f;
            const auto radius = i % 2 == 0 ? 8.0f : 6.2f;
            const auto first = polar (centre, radius, t - 0.17f);

            if (i == 0)
                gear.startNewSubPath (first);
            else
                gear.lineTo (first);

            gear.lineTo (polar (centre, radius, t + 0.17f));
        }

        gear.closeSubPath();
        gear.addEllipse (juce::Rectangle<float> (5.6f, 5.6f).withCentre (centre));
        gear.setUsingNonZeroWinding (false);
        g.fillPath (gear);
    }

    // The sign of o sets the direction: the tip lies at c.x + o, so 2.5 points right and -2.5
    // left.
    void strokeChevron (juce::Graphics& g, juce::Point<float> c, float o)
    {
        juce::Path chevron;
        chevron.startNewSubPath (c.x - o, c.y - 5.0f);
        chevron.lineTo (c.x + o, c.y);
        chevron.lineTo (c.x - o, c.y + 5.0f);
        g.strokePath (chevron,
                      juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
} // namespace

IconButton::IconButton (int iconKind)
    : kind (iconKind)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (true);
}

void IconButton::paint (juce::Graphics& g)
{
    const auto body = controlBody (*this);
    const auto W = body.getWidth(), H = body.getHeight();
    paintControlBody (g, body, 9.0f, isMouseOver() ? hoverBorder() : palette().border);

    g.setColour (juce::Colour (lightTheme.load() ? 0xff3b4458 : 0xffc9d1df));
    const juce::Point<float> centre (W / 2.0f + 0.5f, H / 2.0f + 0.5f);

    if (kind == IconKind::gear)
        fillGear (g, centre);
    else
        strokeChevron (g, centre, kind == IconKind::leftChevron ? -2.5f : 2.5f);

    if (focus.fromKeyboard (*this))
        drawFocusRing (g, getLocalBounds().toFloat(), 9.0f);
}

void IconButton::mouseUp (const juce::MouseEvent& event)
{
    // JUCE sends the release to the component that was pressed, wherever the pointer is by then,
    // so dragging off the button cancels the click.
    if (pointerInside (*this, event.position))
        click();
}

void IconButton::click()
{
    // Calling an empty std::function would throw, so a button without a callback does nothing.
    if (onClick != nullptr)
        onClick();
}

bool IconButton::keyPressed (const juce::KeyPress& key)
{
    // Returning false passes the key on to the parent components.
    if (! focus.fromKeyboard (*this) || ! isPressKey (key))
        return false;

    click();
    return true;
}

void IconButton::focusGained (FocusChangeType cause) { focus.gained (*this, cause); }

void IconButton::focusLost (FocusChangeType) { focus.lost (*this); }

std::unique_ptr<juce::AccessibilityHandler> IconButton::createAccessibilityHandler()
{
    return pressableHandler (*this, [this] { click(); });
}
} // namespace qor::qor_default
