/*
 * Sizes and paints the pill that shows the gate's state. The area is measured with the font and
 * tracking used for painting, and the caller passes it back to paintGateBadge; other painting can
 * thus keep clear of the same rectangle.
 */
#include "panel/TransferGateBadge.h"

#include "panel/TransferCurve.h"
#include "ui/Fonts.h"
#include "ui/LegibleText.h"
#include "ui/Palette.h"
#include "ui/TrackedText.h"

namespace qor
{
namespace
{
    juce::Colour gateBadgeColour (bool open)
    {
        const auto light = lightTheme.load();

        if (open)
            return juce::Colour (light ? 0xff1c9a57u : 0xff3ddc84u);

        return juce::Colour (light ? 0xffe0567au : 0xffff6b8bu);
    }

    const char* gateBadgeText (bool open) { return open ? "GATE OPEN" : "GATE CLOSED"; }

    juce::Font gateBadgeFont (const juce::Component& display) { return legibleFont (display, 8.5f, FontWeight::Bold); }
} // namespace

juce::Rectangle<float> gateBadgeArea (const juce::Component& display, const TransferGeometry& plot)
{
    const auto font = gateBadgeFont (display);
    // Measured with the closed text whatever the state, so the pill keeps its size when the gate
    // moves.
    const auto text = layoutTrackedText (gateBadgeText (false), {}, font, 1.5f, juce::Justification::left);
    // Text 70 px wide needs 84 and gets the minimum of 88; text 80 px wide gets 94.
    const auto width = juce::jmax (88.0f, text.width + 14.0f), height = juce::jmax (20.0f, font.getHeight() + 6.0f);
    return { plot.right() - 8.0f - width, 22.0f, width, height };
}

void paintGateBadge (juce::Graphics& g, const juce::Component& display, juce::Rectangle<float> pill, bool open)
{
    const auto c = gateBadgeColour (open);

    // One colour at three strengths: faint fill, stronger outline, opaque text.
    g.setColour (c.withAlpha (static_cast<juce::uint8> (31)));
    g.fillRoundedRectangle (pill, 10.0f);
    g.setColour (c.withAlpha (static_cast<juce::uint8> (204)));
    g.drawRoundedRectangle (pill, 10.0f, 1.0f);
    g.setColour (c);
    drawTrackedText (g, gateBadgeText (open), pill, gateBadgeFont (display), 1.5f, juce::Justification::centred);
}
} // namespace qor
