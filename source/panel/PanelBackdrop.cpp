/*
 * Paints the fixed picture behind the main panel's controls. paintPanelBackdrop() works from back
 * to front: background, glows, cards, then titles, dividers and footer, so a step moved earlier
 * could be covered by a later one. Positions come from panelGeometry, which also places the
 * controls, and colours come from the current palette and theme.
 */
#include "panel/PanelBackdrop.h"

#include "panel/PanelGeometry.h"
#include "processor/PluginIdentity.h"
#include "ui/Fonts.h"
#include "ui/LegibleText.h"
#include "ui/Palette.h"
#include "ui/TrackedText.h"

namespace qor
{
namespace
{
    namespace box = panelGeometry;

    float f (int designUnits) noexcept { return static_cast<float> (designUnits); }

    void paintCard (juce::Graphics& g, const box::Box& card)
    {
        const auto r = card.toFloat();
        drawCard (g, r.getX(), r.getY(), r.getWidth(), r.getHeight(), box::cardRadius);
    }

    // The cast selects the withAlpha overload that takes 0 to 255; the float overload expects 0 to
    // 1.
    juce::Colour withAlphaByte (juce::Colour c, int alpha) { return c.withAlpha (static_cast<juce::uint8> (alpha)); }

    /** A radial glow from colour at centre to nothing at the edge point, over the whole panel. */
    void fillGlow (juce::Graphics& g, juce::Colour colour, juce::Point<float> centre, juce::Point<float> edge, float w,
                   float h)
    {
        // The distance between the two points is the glow's radius. The far colour is the same one
        // at zero alpha, so the glow fades out without shifting in hue.
        g.setGradientFill (juce::ColourGradient (colour, centre, colour.withAlpha (0.0f), edge, true));
        g.fillRect (0.0f, 0.0f, w, h);
    }

    void paintGlows (juce::Graphics& g, float w, float h, bool light)
    {
        const auto& accent = accents();
        // On a panel of 1100 x 700 this glow is centred at (132, 0) with a radius of about 710,
        // and the next one at (1012, 700) with about 809.
        fillGlow (g, withAlphaByte (accent.accentA, light ? 41 : 33), { 0.12f * w, 0.0f },
                  { 0.12f * w + 700.0f, 120.0f }, w, h);
        fillGlow (g, withAlphaByte (accent.accentB, 41), { 0.92f * w, h }, { 0.92f * w + 800.0f, h - 120.0f }, w, h);
    }

    void paintCards (juce::Graphics& g)
    {
        for (const auto& card : { box::transferCard, box::compressorCard, box::gateCard, box::bottomStrip })
            paintCard (g, card);
    }

    void paintSectionTitles (juce::Graphics& g, const juce::Component& panel)
    {
        struct Title
        {
            const char* text;
            juce::Rectangle<float> area;
            float tracking;
            juce::Justification justification;
        };

        // The table is built once, on the first call, so it may hold only what never changes:
        // literals and fixed geometry. The colour and the font depend on the palette and the panel
        // and are fetched on each call.
        static const Title titles[] = {
            { "TRANSFER", box::transferTitle.toFloat(), 3.5f, juce::Justification::centredLeft },
            { "COMPRESSOR", box::titleAcross (box::compressorCard).toFloat(), 3.5f, juce::Justification::centred },
            { "GATE", box::titleAcross (box::gateCard).toFloat(), 3.5f, juce::Justification::centred },
            { "MODE", box::modeTitle.toFloat(), 3.0f, juce::Justification::centredLeft },
            { "STYLE", box::styleTitle.toFloat(), 3.0f, juce::Justification::centredLeft },
        };

        g.setColour (palette().textDim);
        const auto font = legibleFont (panel, 10.0f, FontWeight::Bold);

        for (const auto& title : titles)
            drawTrackedText (g, title.text, title.area, font, title.tracking, title.justification);
    }

    void paintDividers (juce::Graphics& g)
    {
        g.setColour (palette().border);
        for (const auto& divider : box::dividers)
            g.fillRect (divider.toFloat());
    }

    void paintFooter (juce::Graphics& g, const juce::Component& panel, float w)
    {
        const auto& p = palette();
        g.setColour (p.border);
        g.fillRect (0.0f, f (box::footerTop), w, 1.0f);

        const auto margin = f (box::footerMargin);
        // For a width of 1100 the text area is 1100 - 2 * 26 = 1048 wide. The lower limit keeps
        // the width from going negative on a panel narrower than both margins.
        const juce::Rectangle<float> area (margin, f (box::footerTop), juce::jmax (w - 2.0f * margin, 0.0f),
                                           f (box::footerHeight));
        const auto font = legibleFont (panel, 10.5f, FontWeight::Regular);
        g.setColour (p.textDim);
        drawTrackedText (g, juce::String (identity::productName) + "   v" + identity::version, area, font, 3.5f,
                         juce::Justification::centredLeft);
        // Both footer texts share one area and are kept apart by their justification alone, so a
        // longer text on either side could run into the other.
        drawTrackedText (g, "CONTROL. CLEAN. CLOSE.", area, font, 3.5f, juce::Justification::centredRight);
    }
} // namespace

void drawCard (juce::Graphics& g, float x, float y, float cw, float ch, float r)
{
    const auto light = lightTheme.load();
    const auto& p = palette();

    g.setColour (withAlphaByte (juce::Colours::black, light ? 15 : 71));
    // The shadow has to come before the body, which covers most of it. It reaches 2 px past either
    // side and 8 px below the card: a card from y = 108 to 480 gets a shadow from 112 to 488.
    g.fillRoundedRectangle (x - 2.0f, y + 4.0f, juce::jmax (cw + 4.0f, 0.0f), juce::jmax (ch + 4.0f, 0.0f), r + 2.0f);

    g.setGradientFill (juce::ColourGradient (p.cardTop, x, y, p.cardBottom, x, y + ch, false));
    g.fillRoundedRectangle (x, y, cw, ch, r);

    g.setColour (p.border);
    // A 1 px line is centred on its path, so the path is moved in by half a pixel to keep the
    // whole outline inside the card.
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, juce::jmax (cw - 1.0f, 0.0f), juce::jmax (ch - 1.0f, 0.0f), r, 1.0f);

    g.setColour (light ? juce::Colours::white : withAlphaByte (juce::Colours::white, 10));
    // The highlight stops one radius short of both ends, where the corners begin to curve: with
    // radius 14, a card from x = 424 to 836 gets a line from 438 to 822.
    g.drawLine (x + r, y + 1.0f, x + cw - r, y + 1.0f, 1.0f);
}

void paintPanelBackdrop (juce::Graphics& g, const juce::Component& panel)
{
    const auto w = static_cast<float> (panel.getWidth()), h = static_cast<float> (panel.getHeight());
    const auto light = lightTheme.load();

    g.fillAll (palette().background);
    paintGlows (g, w, h, light);
    paintCards (g);
    paintSectionTitles (g, panel);
    paintDividers (g);
    paintFooter (g, panel, w);
}
} // namespace qor
