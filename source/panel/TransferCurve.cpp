/*
 * Turns engine settings and decibel levels into plot positions, curve points and label texts for
 * the transfer display. forSize derives the plot from the component's size, and x and y map levels
 * onto it. The curve's points and the threshold label both take their height from
 * transferOutputDb, so the label follows the curve when the makeup moves it. Nothing here keeps
 * state: the caller of smoothDetectorLevel carries the last value from tick to tick.
 */
#include "panel/TransferCurve.h"

#include "engine/GainComputer.h"
#include "processor/ValueText.h"

namespace qor
{
namespace
{
    constexpr float floorDb = -60.0f;
    constexpr float ceilingDb = 12.0f;

    juce::String minusSign() { return juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92")); }
} // namespace

// Leaves 34 px at either side, 14 above and 28 below: a 300 by 200 display gets a plot of 232 by
// 158. A display smaller than its margins gets a zero size, not a negative one.
TransferGeometry TransferGeometry::forSize (int componentWidth, int componentHeight) noexcept
{
    TransferGeometry geometry;
    geometry.width = static_cast<float> (juce::jmax (componentWidth - 68, 0));
    geometry.height = static_cast<float> (juce::jmax (juce::jmax (componentHeight - 28, 0) - 14, 0));
    return geometry;
}

float TransferGeometry::x (float inputDb) const noexcept
{
    return left + (juce::jlimit (floorDb, 0.0f, inputDb) - floorDb) / -floorDb * width;
}

// The height spans only 60 dB, so +12 dB lands a fifth of the height above the plot's top edge.
float TransferGeometry::y (float outputDb) const noexcept
{
    return bottom() - (juce::jlimit (floorDb, ceilingDb, outputDb) - floorDb) / -floorDb * height;
}

float transferOutputDb (const EngineSettings& s, float inputDb) noexcept
{
    auto out = usesCompressor (s)
        ? inputDb - computeGainReduction (inputDb, s.thresholdDb, s.ratio, s.kneeDb) + s.makeupDb
        : inputDb;

    // The gate compares the input, not the compressed level, and an input exactly at the threshold
    // passes.
    if (usesGate (s) && inputDb < s.gateThresholdDb)
        out -= s.gateRangeDb;

    return out;
}

float liveDotOutputDb (const EngineSettings& s, float detectorDb, float grDb, float gateGainDb) noexcept
{
    return detectorDb - grDb + (usesCompressor (s) ? s.makeupDb : 0.0f) + gateGainDb;
}

TransferCurve transferCurvePoints (const EngineSettings& s, const TransferGeometry& geometry) noexcept
{
    TransferCurve points;
    const auto steps = static_cast<float> (transferCurvePointCount - 1);

    for (int i = 0; i < transferCurvePointCount; ++i)
    {
        const auto in = -floorDb * static_cast<float> (i) / steps + floorDb;
        points[static_cast<size_t> (i)] = { geometry.x (in),
                                            geometry.y (juce::jmax (transferOutputDb (s, in), floorDb)) };
    }

    return points;
}

juce::String scaleNumberText (int db) { return db == 0 ? juce::String ("0") : minusSign() + juce::String (-db); }

juce::Rectangle<float> thresholdLabelArea (const EngineSettings& settings, const TransferGeometry& plot,
                                           juce::Rectangle<float> avoid, float width, float height) noexcept
{
    constexpr float margin = 3.0f;
    const auto thr = settings.thresholdDb;
    juce::Rectangle<float> area (plot.x (thr) - width - 4.0f,
                                 plot.y (transferOutputDb (settings, thr)) - height - 12.0f, width, height);

    const auto inside = juce::Rectangle<float> (plot.left, plot.top, plot.width, plot.height).reduced (margin);
    area = area.constrainedWithin (inside);

    // Moving below the badge can push the label out of the plot, hence the second constraint.
    if (! avoid.isEmpty() && area.intersects (avoid.expanded (margin)))
        area = area.withY (avoid.getBottom() + margin).constrainedWithin (inside);

    return area;
}

juce::String thresholdLabelText (float thresholdDb) { return "THR " + formatSignedDb (thresholdDb, 0); }

juce::String gateLabelText (float gateThresholdDb)
{
    return "GATE " + minusSign() + juce::String (juce::roundToInt (-gateThresholdDb));
}

float smoothDetectorLevel (float smoothedDb, float detectorDb) noexcept
{
    // From -10 dB with the detector at -60 dB, one tick gives -12 - 8 = -20 dB.
    return detectorDb > smoothedDb ? detectorDb : 0.2f * detectorDb + 0.8f * smoothedDb;
}
} // namespace qor
