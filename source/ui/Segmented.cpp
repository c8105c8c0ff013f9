/*
 * Draws a choice parameter as a row of segments and turns clicks and keys into requests to change
 * it. Requests go out through the attachment or nudge, and the parameter's report comes back to
 * parameterChanged, which updates selectedIndex and repaints. Nothing else writes selectedIndex,
 * so changes from the host and from the user show in the same way. With no labels, only the body
 * is painted, and clicks and press() do nothing.
 */
#include "ui/Segmented.h"

#include "ui/ControlBody.h"
#include "ui/Fonts.h"
#include "ui/LegibleText.h"
#include "ui/Palette.h"
#include "ui/PointerInside.h"
#include "ui/TrackedText.h"

namespace qor::qor_default
{
// The id has to name a parameter that exists in the state, because the result is dereferenced for
// the base class.
Segmented::Segmented (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                      juce::StringArray labelTexts)
    : ParameterWidget (*state.getParameter (parameterId))
    , labels (std::move (labelTexts))
    , parameter (state.getParameter (parameterId))
    , attachment (*parameter, [this] (float value) { parameterChanged (value); })
{
    // Sent from the constructor body, when selectedIndex already has its starting 0, so the
    // member's initialiser cannot overwrite the reported index.
    attachment.sendInitialUpdate();
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void Segmented::parameterChanged (float value)
{
    // The attachment reports in the parameter's own units, which for a choice is the index as a
    // float.
    const auto index = juce::roundToInt (value);

    if (index == selectedIndex)
        return;

    selectedIndex = index;
    repaint();
}

void Segmented::paint (juce::Graphics& g)
{
    const auto body = controlBody (*this);
    const auto W = body.getWidth(), H = body.getHeight();
    paintControlBody (g, body, 10.0f, palette().border);

    const auto n = labels.size();

    if (n == 0)
        return;

    // The margins take 6 and each gap 3. A body 215 wide with four labels gives (209 - 9) / 4 =
    // 50, so the segments start at 3.5, 56.5, 109.5 and 162.5.
    const auto s = (juce::jmax (W - 6.0f, 0.0f) - 3.0f * static_cast<float> (n - 1)) / static_cast<float> (n);
    const auto h = juce::jmax (H - 6.0f, 0.0f);

    for (int i = 0; i < n; ++i)
        paintSegment (g, i, { (s + 3.0f) * static_cast<float> (i) + 3.5f, 3.5f, s, h });
}

void Segmented::paintSegment (juce::Graphics& g, int index, juce::Rectangle<float> segment)
{
    const auto selected = index == selectedIndex;

    if (selected)
    {
        const auto& accent = accents();
        const auto x = segment.getX(), s = segment.getWidth(), h = segment.getHeight();
        // The glow reaches 2 beyond the segment on each side and is painted first, so the gradient
        // covers its middle. The cast picks the overload that takes alpha from 0 to 255; 76 is
        // about 30 per cent.
        g.setColour (accent.accentA.withAlpha (static_cast<juce::uint8> (76)));
        g.fillRoundedRectangle ({ x - 2.0f, 1.5f, juce::jmax (s + 4.0f, 0.0f), juce::jmax (h + 4.0f, 0.0f) }, 9.0f);
        g.setGradientFill (juce::ColourGradient (accent.accentA, x, 3.5f, accent.accentB, x + s, h + 3.5f, false));
        g.fillRoundedRectangle (segment, 8.0f);
    }

    g.setColour (selected ? juce::Colours::white : palette().textDim);
    drawTrackedText (g, labels[index], segment, legibleFont (*this, 11.0f, FontWeight::Bold), 2.0f,
                     juce::Justification::centred);
}

void Segmented::mouseUp (const juce::MouseEvent& event)
{
    const auto n = labels.size();

    // A pointer dragged off the control before the release cancels the click.
    if (isMenuRelease (event) || n == 0 || ! pointerInside (*this, event.position))
        return;

    // The hit slices are the n equal parts of the full width, margins and gaps included.
    const auto slice = static_cast<int> (event.position.x / static_cast<float> (getWidth()) * static_cast<float> (n));
    // At x = 120 in a control 200 wide with four labels, 120 / 200 * 4 = 2.4 selects index 2. The
    // upper limit catches a product that rounds up to n at the right edge.
    attachment.setValueAsCompleteGesture (static_cast<float> (juce::jmin (slice, n - 1)));
}

bool Segmented::keyPressed (const juce::KeyPress& key)
{
    if (! hasFocusFromKeyboard())
        return false;

    // The arrows are compared by key code alone and so work with modifiers held; Space and Return
    // match only without them.
    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::rightKey || code == juce::KeyPress::downKey)
        nudge (*parameter, 1, false);
    else if (code == juce::KeyPress::leftKey || code == juce::KeyPress::upKey)
        nudge (*parameter, -1, false);
    else if (key == juce::KeyPress::spaceKey || key == juce::KeyPress::returnKey)
        press();
    else
        return false;

    return true;
}

/** The next choice, wrapping round: what Space, Return or a screen reader's press does. */
void Segmented::press()
{
    const auto n = labels.size();

    // With three labels, index 2 leads to (2 + 1) % 3 = 0.
    if (n > 0)
        attachment.setValueAsCompleteGesture (static_cast<float> ((selectedIndex + 1) % n));
}
} // namespace qor::qor_default
