#pragma once

#include "engine/EngineSettings.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace qor
{
/** Where levels sit in the transfer display: inputs −60 ... 0 dB run left to right across
    the plot, outputs −60 ... +12 dB bottom to top, with 0 dB at the plot's top edge. */
struct TransferGeometry
{
    static constexpr float left = 34.0f;
    static constexpr float top = 14.0f;

    /** The plot inside a display of this size. */
    static TransferGeometry forSize (int componentWidth, int componentHeight) noexcept;

    float x (float inputDb) const noexcept;
    float y (float outputDb) const noexcept;
    float right() const noexcept { return left + width; }
    float bottom() const noexcept { return top + height; }

    float width = 0.0f, height = 0.0f;
};

/** Whether the mode runs the compressor (COMP, COMP + GATE) and the gate (GATE, COMP + GATE). */
inline bool usesCompressor (const EngineSettings& s) noexcept { return modeTraits (s.mode).runsCompressor; }
inline bool usesGate (const EngineSettings& s) noexcept { return modeTraits (s.mode).runsGate; }

/** The static curve: the output level for a steady input under the settings, before
    the −60 dB floor of the plot. Ignores mix and output, as the display does. */
float transferOutputDb (const EngineSettings& settings, float inputDb) noexcept;

/** Where the live dot's output sits: the detector level less the smoothed reduction, with the
    makeup when the compressor runs and the gate's current gain. */
float liveDotOutputDb (const EngineSettings& settings, float detectorDb, float grDb, float gateGainDb) noexcept;

/** The curve as drawn: inputs −60 ... 0 dB in steps of 0.25 dB. */
constexpr int transferCurvePointCount = 241;
using TransferCurve = std::array<juce::Point<float>, transferCurvePointCount>;
TransferCurve transferCurvePoints (const EngineSettings& settings, const TransferGeometry& geometry) noexcept;

/** A grid number of the scales: "0", "−10" ... "−60" with U+2212 for the sign. */
juce::String scaleNumberText (int db);

/** Where the threshold label of the given size goes: just left of and above the knee of the
    curve, moved inside the plot where that would leave it, and below avoid (the gate
    badge, or an empty rectangle) where it would cover that. */
juce::Rectangle<float> thresholdLabelArea (const EngineSettings& settings, const TransferGeometry& plot,
                                           juce::Rectangle<float> avoid, float width, float height) noexcept;

/** "THR −18 dB" */
juce::String thresholdLabelText (float thresholdDb);

/** "GATE −52", the threshold rounded to whole decibels. */
juce::String gateLabelText (float gateThresholdDb);

/** The panel's detector level for the display: jumps up at once, falls by a one-pole
    factor of 0.8 per tick. */
float smoothDetectorLevel (float smoothedDb, float detectorDb) noexcept;
} // namespace qor
