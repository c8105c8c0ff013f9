/*
 * Draws the transfer curve with a live dot and a gate badge, repainting as little as it can.
 * setState() compares the incoming state with the stored one and then drops it, repaints
 * everything under a new revision, or marks just the areas that moved. paint() hands that revision
 * to the cached layer of fixed parts and draws the dot and the badge over it from the stored
 * state.
 */
#include "panel/NarveTransfer.h"

#include "panel/TransferCurve.h"
#include "panel/TransferFixedParts.h"
#include "panel/TransferGateBadge.h"
#include "ui/Palette.h"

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
    // Differences are taken from the last accepted state, not the last one offered, so slow drifts
    // add up: a detector creeping by 0.2 dB per tick is ignored at first and accepted at 0.4 dB.
    return movedBeyond (a.detectorDb, b.detectorDb, 0.3f) || movedBeyond (a.grDb, b.grDb, 0.1f)
        || movedBeyond (a.gateGainDb, b.gateGainDb, 0.5f) || a.gateOpen != b.gateOpen;
}

bool light() { return qor::lightTheme.load(); }

bool showsLiveDot (const NarveTransfer::Live& live) noexcept { return live.detectorDb > -60.0f; }

juce::Point<float> liveDotCentre (const TransferGeometry& plot, const EngineSettings& settings,
                                  const NarveTransfer::Live& live)
{
    const auto output = qor::liveDotOutputDb (settings, live.detectorDb, live.grDb, live.gateGainDb);
    // Both coordinates are held to the plot's range: a detector level of 3 dB is drawn at 0 dB,
    // and an output of -75 dB at -60 dB. The input needs no lower limit, because callers check
    // showsLiveDot() first.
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
} // namespace

void NarveTransfer::setState (const EngineSettings& newSettings, float detectorDb, float grDb, float gateGainDb,
                              bool gateOpen)
{
    const Live newLive { detectorDb, grDb, gateGainDb, gateOpen };

    const auto settingsMoved = parametersDiffer (newSettings, settings);

    if (! settingsMoved && ! liveValuesDiffer (newLive, live))
        return;

    if (settingsMoved)
    {
        settings = newSettings;
        live = newLive;
        // The raised revision marks the cached curve as out of date; a repaint by itself would
        // leave the layer's key unchanged.
        ++settingsRevision;
        repaint();
        return;
    }

    // Only the live values moved: the dot where it was and where it goes, and the badge
    // when the gate's state flips.
    const auto gateFlipped = newLive.gateOpen != live.gateOpen;
    // repaintLiveDot() works from the stored live values, so it has to run on both sides of the
    // assignment. Without the first call the old dot would stay on screen, and without the second
    // the new one might not appear.
    repaintLiveDot();
    live = newLive;
    repaintLiveDot();

    // paint() draws the badge under the same usesGate() condition, so without a gate there is
    // nothing to refresh.
    if (gateFlipped && qor::usesGate (settings))
        repaint (qor::gateBadgeArea (*this, TransferGeometry::forSize (getWidth(), getHeight()))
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
    fixedParts.paint (g, *this, settingsRevision,
                      [this] (juce::Graphics& layer) { qor::paintTransferFixedParts (layer, *this, settings); });

    const auto plot = TransferGeometry::forSize (getWidth(), getHeight());

    if (showsLiveDot (live))
        paintLiveDot (g, plot, settings, live);

    if (qor::usesGate (settings))
        qor::paintGateBadge (g, *this, qor::gateBadgeArea (*this, plot), live.gateOpen);
}
