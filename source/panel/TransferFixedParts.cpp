/*
 * Paints the transfer display's background, curve and labels from back to front, so the order of
 * the calls decides what covers what. The plot and the badge's area are worked out once per paint
 * and handed to the helpers, which keeps the grid, curve and labels on the same scale. With no
 * gate in the mode the badge area is an empty rectangle, which switches off both the clipping
 * around it and the label's detour below it. Coordinates are relative to the display's top left
 * corner.
 */
#include "panel/TransferFixedParts.h"

#include "panel/TransferCurve.h"
#include "panel/TransferGateBadge.h"
#include "ui/Fonts.h"
#include "ui/LegibleText.h"
#include "ui/Palette.h"
#include "ui/TrackedText.h"

namespace qor
{
namespace
{
    bool light() { return lightTheme.load(); }

    // The frame starts 6 px left of and above the plot and is 12 px larger each way, so it
    // surrounds the plot by 6 px on every side.
    void paintFrame (juce::Graphics& g, const TransferGeometry& plot)
    {
        const juce::Rectangle<float> frame (28.0f, 8.0f, juce::jmax (plot.width + 12.0f, 0.0f),
                                            juce::jmax (plot.height + 12.0f, 0.0f));
        g.setColour (palette().well);
        g.fillRoundedRectangle (frame, 10.0f);

        // The dark theme shades the well towards its corners. The gradient is radial, with the
        // centre-to-corner distance as its radius, so the darkest value is reached just at the
        // corners.
        if (! light())
        {
            g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, frame.getCentre(),
                                                     juce::Colours::black.withAlpha (static_cast<juce::uint8> (140)),
                                                     frame.getTopLeft(), true));
            g.fillRoundedRectangle (frame, 10.0f);
        }

        // The half pixel inset centres the 1 px stroke so that it covers whole pixels, from 28 to
        // 29 at the left, and stays inside the filled frame.
        g.setColour (palette().border);
        g.drawRoundedRectangle (28.5f, 8.5f, juce::jmax (frame.getWidth() - 1.0f, 0.0f),
                                juce::jmax (frame.getHeight() - 1.0f, 0.0f), 10.0f, 1.0f);
    }

    void paintGrid (juce::Graphics& g, const juce::Component& display, const TransferGeometry& plot)
    {
        const auto& p = palette();
        const auto font = legibleFont (display, 9.0f, FontWeight::Regular);
        const auto h = font.getHeight();
        g.setFont (font);

        // One pass draws the vertical line for an input level and the horizontal line for the same
        // output level. The scale stops at 0 dB because that is the plot's top edge.
        for (int v = -60; v <= 0; v += 10)
        {
            const auto db = static_cast<float> (v);
            g.setColour (p.grid);

            // Lines are rounded to whole pixels to stay sharp, while the numbers keep the exact
            // position. A plot without height or width gets no lines in that direction.
            if (plot.height > 0.0f)
                g.fillRect (static_cast<float> (juce::roundToInt (plot.x (db))), TransferGeometry::top, 1.0f,
                            plot.height);

            if (plot.width > 0.0f)
                g.fillRect (TransferGeometry::left, static_cast<float> (juce::roundToInt (plot.y (db))), plot.width,
                            1.0f);

            g.setColour (p.textDim);
            const auto number = scaleNumberText (v);
            // The 32 px box starts 16 px left of the line, which centres the number under it.
            g.drawText (number, juce::Rectangle<float> (plot.x (db) - 16.0f, plot.bottom() + 6.0f, 32.0f, h),
                        juce::Justification::centred, false);

            // The bottom left corner is labelled once, on the input scale.
            if (v != -60)
                g.drawText (number, juce::Rectangle<float> (0.0f, plot.y (db) - h / 2.0f, 28.0f, h),
                            juce::Justification::centredRight, false);
        }
    }

    void paintAxisNames (juce::Graphics& g, const juce::Component& display, const TransferGeometry& plot)
    {
        const auto font = legibleFont (display, 8.5f, FontWeight::Bold);
        const auto h = juce::jmax (12.0f, font.getHeight());
        g.setColour (palette().textDim);
        // The box ends 2 px inside the plot's right edge and 4 px above its bottom. It grows
        // upwards with the font, so larger text does not slide onto the input scale.
        drawTrackedText (g, "IN", { plot.right() - 30.0f, plot.bottom() - 4.0f - h, 28.0f, h }, font, 2.0f,
                         juce::Justification::right);
        drawTrackedText (g, "OUT", { 40.0f, 18.0f, 40.0f, h }, font, 2.0f, juce::Justification::left);
    }

    // Runs from -60 dB in and out to 0 dB in and out. Both axes spread 60 dB over their full
    // length, so equal levels lie on this straight diagonal.
    void paintUnityLine (juce::Graphics& g, const TransferGeometry& plot)
    {
        juce::Path line;
        line.startNewSubPath (TransferGeometry::left, plot.bottom());
        line.lineTo (plot.right(), TransferGeometry::top);

        const float dashes[] = { 4.0f, 4.0f };
        juce::Path dashed;
        // createDashedStroke returns the outline of the dashes, already 1 px wide, which is why
        // the result is filled and not stroked.
        juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createDashedStroke (dashed, line, dashes, 2);

        g.setColour (palette().textDim.withAlpha (static_cast<juce::uint8> (115)));
        g.fillPath (dashed);
    }

    // Tints the inputs for which the static curve subtracts the gate's range. On a plot 232 px
    // wide a threshold of -45 dB gives x = 34 + 15 / 60 * 232 = 92, and the label starts at 98.
    void paintGateThreshold (juce::Graphics& g, const juce::Component& display, const TransferGeometry& plot,
                             float gateThresholdDb)
    {
        const auto accentB = accents().accentB;
        const auto x = plot.x (gateThresholdDb);

        g.setColour (accentB.withAlpha (static_cast<juce::uint8> (20)));
        // plot.x limits the threshold to the scale, so this width cannot go negative; at -60 dB or
        // below it is zero and no tint shows.
        g.fillRect (TransferGeometry::left, TransferGeometry::top, x - TransferGeometry::left, plot.height);

        if (plot.height > 0.0f)
        {
            g.setColour (accentB.withAlpha (static_cast<juce::uint8> (128)));
            g.fillRect (static_cast<float> (juce::roundToInt (x)), TransferGeometry::top, 1.0f, plot.height);
        }

        g.setColour (light() ? accentB.interpolatedWith (juce::Colours::black, 0.3f) : accentB);
        const auto font = legibleFont (display, 9.0f, FontWeight::Bold);
        const auto h = juce::jmax (12.0f, font.getHeight());
        drawTrackedText (g, gateLabelText (gateThresholdDb), { x + 6.0f, plot.bottom() - 6.0f - h, 90.0f, h }, font,
                         1.5f, juce::Justification::left);
    }

    // Strokes one path twice: a wide translucent glow first, then the narrow line over it. The
    // gate's step falls between two neighbouring points 0.25 dB apart, so it shows as a nearly
    // vertical segment.
    void paintCurve (juce::Graphics& g, const TransferGeometry& plot, const EngineSettings& settings)
    {
        const auto points = transferCurvePoints (settings, plot);
        juce::Path curve;
        curve.startNewSubPath (points.front());

        for (size_t i = 1; i < points.size(); ++i)
            curve.lineTo (points[i]);

        const auto& accent = accents();
        g.setColour (accent.accentA.withAlpha (static_cast<juce::uint8> (64)));
        g.strokePath (curve, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        g.setGradientFill (juce::ColourGradient (accent.accentB, TransferGeometry::left, plot.bottom(), accent.accentA,
                                                 plot.right(), TransferGeometry::top, false));
        g.strokePath (curve, juce::PathStrokeType (2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    void paintThresholdLabel (juce::Graphics& g, const juce::Component& display, const TransferGeometry& plot,
                              const EngineSettings& settings, juce::Rectangle<float> badge)
    {
        const auto text = thresholdLabelText (settings.thresholdDb);
        const auto font = legibleFont (display, 9.0f, FontWeight::Bold);
        // Measured with the same font and 1.5 tracking as the drawing below; if the two differed,
        // the text would no longer match the area placed for it.
        const auto width = layoutTrackedText (text, {}, font, 1.5f, juce::Justification::left).width;
        const auto area = thresholdLabelArea (settings, plot, badge, width, juce::jmax (12.0f, font.getHeight()));

        const auto accentA = accents().accentA;
        g.setColour (light() ? accentA.interpolatedWith (juce::Colours::black, 0.42f) : accentA);
        drawTrackedText (g, text, area, font, 1.5f, juce::Justification::right);
    }

    /** Keeps what follows out of the gate badge: the unity line, and in GATE mode the curve
        that runs along it, leave the plot right where the badge sits. */
    void excludeGateBadge (juce::Graphics& g, juce::Rectangle<float> badge, float width, float height)
    {
        juce::Path outside;
        outside.addRectangle (0.0f, 0.0f, width, height);
        outside.addRoundedRectangle (badge.expanded (2.0f), 12.0f);
        // With even-odd filling, a point inside both the display rectangle and the badge shape
        // counts as outside, which cuts the badge out as a hole.
        outside.setUsingNonZeroWinding (false);
        g.reduceClipRegion (outside);
    }
} // namespace

void paintTransferFixedParts (juce::Graphics& g, const juce::Component& display, const EngineSettings& settings)
{
    const auto plot = TransferGeometry::forSize (display.getWidth(), display.getHeight());
    const auto gate = usesGate (settings);
    const auto badge = gate ? gateBadgeArea (display, plot) : juce::Rectangle<float>();

    paintFrame (g, plot);
    paintGrid (g, display, plot);
    paintAxisNames (g, display, plot);

    // Each call saves and restores the graphics state, so the clip ends with the lines it was made
    // for and the gate tint and labels are painted without it.
    const auto outsideBadge = [&] (auto paintLines)
    {
        const juce::Graphics::ScopedSaveState unclipped (g);

        if (gate)
            excludeGateBadge (g, badge, static_cast<float> (display.getWidth()),
                              static_cast<float> (display.getHeight()));

        paintLines();
    };

    outsideBadge ([&] { paintUnityLine (g, plot); });

    // Painted before the curve, so the tint and its edge line lie beneath the curve.
    if (gate)
        paintGateThreshold (g, display, plot, settings.gateThresholdDb);

    outsideBadge ([&] { paintCurve (g, plot, settings); });

    if (usesCompressor (settings))
        paintThresholdLabel (g, display, plot, settings, badge);
}
} // namespace qor
