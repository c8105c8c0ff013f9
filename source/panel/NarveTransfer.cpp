#include "panel/NarveTransfer.h"

#include "panel/TransferCurve.h"
#include "ui/Fonts.h"
#include "ui/LegibleText.h"
#include "ui/Palette.h"
#include "ui/TrackedText.h"

#include <cmath>

using qor::EngineSettings;
using qor::TransferGeometry;

namespace
{
bool movedBeyond (float a, float b, float tolerance) noexcept { return std::abs (a - b) > tolerance; }

/** Only the parameters that the drawing uses count. */
bool parametersDiffer (const EngineSettings& a, const EngineSettings& b) noexcept
{
    constexpr float tolerance = 0.0001f;

    return a.mode != b.mode || movedBeyond (a.thresholdDb, b.thresholdDb, tolerance)
        || movedBeyond (a.ratio, b.ratio, tolerance) || movedBeyond (a.kneeDb, b.kneeDb, tolerance)
        || movedBeyond (a.makeupDb, b.makeupDb, tolerance)
        || movedBeyond (a.gateThresholdDb, b.gateThresholdDb, tolerance)
        || movedBeyond (a.gateRangeDb, b.gateRangeDb, tolerance);
}

bool liveValuesDiffer (const NarveTransfer::Live& a, const NarveTransfer::Live& b) noexcept
{
    return movedBeyond (a.detectorDb, b.detectorDb, 0.3f) || movedBeyond (a.grDb, b.grDb, 0.1f)
        || movedBeyond (a.gateGainDb, b.gateGainDb, 0.5f) || a.gateOpen != b.gateOpen;
}

bool light() { return qor::lightTheme.load(); }

void paintFrame (juce::Graphics& g, const TransferGeometry& plot)
{
    const juce::Rectangle<float> frame (28.0f, 8.0f, juce::jmax (plot.width + 12.0f, 0.0f),
                                        juce::jmax (plot.height + 12.0f, 0.0f));
    g.setColour (qor::palette().well);
    g.fillRoundedRectangle (frame, 10.0f);

    if (! light())
    {
        g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, frame.getCentre(),
                                                 juce::Colours::black.withAlpha (static_cast<juce::uint8> (140)),
                                                 frame.getTopLeft(), true));
        g.fillRoundedRectangle (frame, 10.0f);
    }

    g.setColour (qor::palette().border);
    g.drawRoundedRectangle (28.5f, 8.5f, juce::jmax (frame.getWidth() - 1.0f, 0.0f),
                            juce::jmax (frame.getHeight() - 1.0f, 0.0f), 10.0f, 1.0f);
}

/** A font of the display at its design height, or larger where the editor is drawn small. */
juce::Font displayFont (const juce::Component& display, float height, int weight)
{
    return qor::legibleFont (display, height, weight);
}

void paintGrid (juce::Graphics& g, const juce::Component& display, const TransferGeometry& plot)
{
    const auto& p = qor::palette();
    const auto font = displayFont (display, 9.0f, qor::FontWeight::Regular);
    const auto h = font.getHeight();
    g.setFont (font);

    for (int v = -60; v <= 0; v += 10)
    {
        const auto db = static_cast<float> (v);
        g.setColour (p.grid);

        if (plot.height > 0.0f)
            g.fillRect (static_cast<float> (juce::roundToInt (plot.x (db))), TransferGeometry::top, 1.0f, plot.height);

        if (plot.width > 0.0f)
            g.fillRect (TransferGeometry::left, static_cast<float> (juce::roundToInt (plot.y (db))), plot.width, 1.0f);

        g.setColour (p.textDim);
        const auto number = qor::scaleNumberText (v);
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
    const auto font = displayFont (display, 8.5f, qor::FontWeight::Bold);
    const auto h = juce::jmax (12.0f, font.getHeight());
    g.setColour (qor::palette().textDim);
    qor::drawTrackedText (g, "IN", { plot.right() - 30.0f, plot.bottom() - 4.0f - h, 28.0f, h }, font, 2.0f,
                          juce::Justification::right);
    qor::drawTrackedText (g, "OUT", { 40.0f, 18.0f, 40.0f, h }, font, 2.0f, juce::Justification::left);
}

void paintUnityLine (juce::Graphics& g, const TransferGeometry& plot)
{
    juce::Path line;
    line.startNewSubPath (TransferGeometry::left, plot.bottom());
    line.lineTo (plot.right(), TransferGeometry::top);

    const float dashes[] = { 4.0f, 4.0f };
    juce::Path dashed;
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createDashedStroke (dashed, line, dashes, 2);

    g.setColour (qor::palette().textDim.withAlpha (static_cast<juce::uint8> (115)));
    g.fillPath (dashed);
}

void paintGateThreshold (juce::Graphics& g, const juce::Component& display, const TransferGeometry& plot,
                         float gateThresholdDb)
{
    const auto accentB = qor::accents().accentB;
    const auto x = plot.x (gateThresholdDb);

    g.setColour (accentB.withAlpha (static_cast<juce::uint8> (20)));
    g.fillRect (TransferGeometry::left, TransferGeometry::top, x - TransferGeometry::left, plot.height);

    if (plot.height > 0.0f)
    {
        g.setColour (accentB.withAlpha (static_cast<juce::uint8> (128)));
        g.fillRect (static_cast<float> (juce::roundToInt (x)), TransferGeometry::top, 1.0f, plot.height);
    }

    g.setColour (light() ? accentB.interpolatedWith (juce::Colours::black, 0.3f) : accentB);
    const auto font = displayFont (display, 9.0f, qor::FontWeight::Bold);
    const auto h = juce::jmax (12.0f, font.getHeight());
    qor::drawTrackedText (g, qor::gateLabelText (gateThresholdDb), { x + 6.0f, plot.bottom() - 6.0f - h, 90.0f, h },
                          font, 1.5f, juce::Justification::left);
}

void paintCurve (juce::Graphics& g, const TransferGeometry& plot, const EngineSettings& settings)
{
    const auto points = qor::transferCurvePoints (settings, plot);
    juce::Path curve;
    curve.startNewSubPath (points.front());

    for (size_t i = 1; i < points.size(); ++i)
        curve.lineTo (points[i]);

    const auto& accent = qor::accents();
    g.setColour (accent.accentA.withAlpha (static_cast<juce::uint8> (64)));
    g.strokePath (curve, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setGradientFill (juce::ColourGradient (accent.accentB, TransferGeometry::left, plot.bottom(), accent.accentA,
                                             plot.right(), TransferGeometry::top, false));
    g.strokePath (curve, juce::PathStrokeType (2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void paintThresholdLabel (juce::Graphics& g, const juce::Component& display, const TransferGeometry& plot,
                          const EngineSettings& settings, juce::Rectangle<float> badge)
{
    const auto text = qor::thresholdLabelText (settings.thresholdDb);
    const auto font = displayFont (display, 9.0f, qor::FontWeight::Bold);
    const auto width = qor::layoutTrackedText (text, {}, font, 1.5f, juce::Justification::left).width;
    const auto area = qor::thresholdLabelArea (settings, plot, badge, width, juce::jmax (12.0f, font.getHeight()));

    const auto accentA = qor::accents().accentA;
    g.setColour (light() ? accentA.interpolatedWith (juce::Colours::black, 0.42f) : accentA);
    qor::drawTrackedText (g, text, area, font, 1.5f, juce::Justification::right);
}

bool showsLiveDot (const NarveTransfer::Live& live) noexcept { return live.detectorDb > -60.0f; }

juce::Point<float> liveDotCentre (const TransferGeometry& plot, const EngineSettings& settings,
                                  const NarveTransfer::Live& live)
{
    const auto output = qor::liveDotOutputDb (settings, live.detectorDb, live.grDb, live.gateGainDb);
    return { plot.x (juce::jmin (live.detectorDb, 0.0f)), plot.y (juce::jmax (output, -60.0f)) };
}

void paintLiveDot (juce::Graphics& g, const TransferGeometry& plot, const EngineSettings& settings,
                   const NarveTransfer::Live& live)
{
    const auto [x, y] = liveDotCentre (plot, settings, live);
    const auto& accent = qor::accents();

    g.setColour ((live.gateOpen ? accent.accentA : accent.accentB).withAlpha (static_cast<juce::uint8> (89)));
    g.fillEllipse (x - 9.0f, y - 9.0f, 18.0f, 18.0f);
    g.setColour (juce::Colours::white);
    g.fillEllipse (x - 4.5f, y - 4.5f, 9.0f, 9.0f);

    // On the light plot a white core alone melts into the well and the pale halo; a thin
    // dark rim keeps its centre readable there.
    if (light())
    {
        g.setColour ((live.gateOpen ? accent.accentA : accent.accentB).interpolatedWith (juce::Colours::black, 0.45f));
        g.drawEllipse (x - 4.5f, y - 4.5f, 9.0f, 9.0f, 1.5f);
    }
}

juce::Colour gateBadgeColour (bool open)
{
    if (open)
        return juce::Colour (light() ? 0xff1c9a57u : 0xff3ddc84u);

    return juce::Colour (light() ? 0xffe0567au : 0xffff6b8bu);
}

const char* gateBadgeText (bool open) { return open ? "GATE OPEN" : "GATE CLOSED"; }

juce::Font gateBadgeFont (const juce::Component& display) { return displayFont (display, 8.5f, qor::FontWeight::Bold); }

/** The pill in the plot's top right corner, wide enough for the longer of its texts. */
juce::Rectangle<float> gateBadgeArea (const juce::Component& display, const TransferGeometry& plot)
{
    const auto font = gateBadgeFont (display);
    const auto text = qor::layoutTrackedText (gateBadgeText (false), {}, font, 1.5f, juce::Justification::left);
    const auto width = juce::jmax (88.0f, text.width + 14.0f), height = juce::jmax (20.0f, font.getHeight() + 6.0f);
    return { plot.right() - 8.0f - width, 22.0f, width, height };
}

/** Keeps what follows out of the gate badge: the unity line, and in GATE mode the curve
    that runs along it, leave the plot right where the badge sits. */
void excludeGateBadge (juce::Graphics& g, juce::Rectangle<float> badge, float width, float height)
{
    juce::Path outside;
    outside.addRectangle (0.0f, 0.0f, width, height);
    outside.addRoundedRectangle (badge.expanded (2.0f), 12.0f);
    outside.setUsingNonZeroWinding (false);
    g.reduceClipRegion (outside);
}

void paintGateBadge (juce::Graphics& g, const juce::Component& display, juce::Rectangle<float> pill, bool open)
{
    const auto c = gateBadgeColour (open);

    g.setColour (c.withAlpha (static_cast<juce::uint8> (31)));
    g.fillRoundedRectangle (pill, 10.0f);
    g.setColour (c.withAlpha (static_cast<juce::uint8> (204)));
    g.drawRoundedRectangle (pill, 10.0f, 1.0f);
    g.setColour (c);
    qor::drawTrackedText (g, gateBadgeText (open), pill, gateBadgeFont (display), 1.5f, juce::Justification::centred);
}
} // namespace

void NarveTransfer::setState (const EngineSettings& newSettings, float detectorDb, float grDb, float gateGainDb,
                              bool gateOpen)
{
    const Live newLive { detectorDb, grDb, gateGainDb, gateOpen };

    if (! parametersDiffer (newSettings, settings) && ! liveValuesDiffer (newLive, live))
        return;

    if (parametersDiffer (newSettings, settings))
    {
        settings = newSettings;
        live = newLive;
        repaint();
        return;
    }

    // Only the live values moved: the dot where it was and where it goes, and the badge
    // when the gate's state flips.
    const auto gateFlipped = newLive.gateOpen != live.gateOpen;
    repaintLiveDot();
    live = newLive;
    repaintLiveDot();

    if (gateFlipped && qor::usesGate (settings))
        repaint (gateBadgeArea (*this, TransferGeometry::forSize (getWidth(), getHeight()))
                     .expanded (2.0f)
                     .getSmallestIntegerContainer());
}

void NarveTransfer::repaintLiveDot()
{
    if (! showsLiveDot (live))
        return;

    // The halo's 9 px radius, and room for its anti-aliased edge.
    const auto centre = liveDotCentre (TransferGeometry::forSize (getWidth(), getHeight()), settings, live);
    repaint (juce::Rectangle<float> (22.0f, 22.0f).withCentre (centre).getSmallestIntegerContainer());
}

void NarveTransfer::paint (juce::Graphics& g)
{
    const auto plot = TransferGeometry::forSize (getWidth(), getHeight());
    const auto gate = qor::usesGate (settings);
    const auto badge = gate ? gateBadgeArea (*this, plot) : juce::Rectangle<float>();

    paintFrame (g, plot);
    paintGrid (g, *this, plot);
    paintAxisNames (g, *this, plot);

    const auto outsideBadge = [&] (auto paintLines)
    {
        const juce::Graphics::ScopedSaveState unclipped (g);

        if (gate)
            excludeGateBadge (g, badge, static_cast<float> (getWidth()), static_cast<float> (getHeight()));

        paintLines();
    };

    outsideBadge ([&] { paintUnityLine (g, plot); });

    if (gate)
        paintGateThreshold (g, *this, plot, settings.gateThresholdDb);

    outsideBadge ([&] { paintCurve (g, plot, settings); });

    if (qor::usesCompressor (settings))
        paintThresholdLabel (g, *this, plot, settings, badge);

    if (showsLiveDot (live))
        paintLiveDot (g, plot, settings, live);

    if (gate)
        paintGateBadge (g, *this, badge, live.gateOpen);
}
