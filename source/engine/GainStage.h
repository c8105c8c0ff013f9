#pragma once

#include "engine/Chunk.h"

namespace qor::gainStage
{
/** The ramp's values for the next count samples, advancing it as getNextValue does. A
    ramp at rest gives its target throughout, which is what getNextValue returns then. */
template <typename Ramp>
void nextRampValues (Ramp& ramp, int count, float* values) noexcept
{
    if (ramp.isSmoothing())
    {
        for (int i = 0; i < count; ++i)
            values[i] = ramp.getNextValue();
    }
    else
    {
        const float target = ramp.getTargetValue();

        for (int i = 0; i < count; ++i)
            values[i] = target;
    }
}

/** gains[i] = 10^((gateGainDb[i] - reductionDb[i]) / 20): the gate's gain times the
    compressor's in one power. (The product of two powers differs from it by a unit in
    the last place or so.) Either input may be null for a stage out of the signal path,
    whose gain is then 1. */
void dynamicsGains (const float* gateGainDb, const float* reductionDb, int count, float* gains) noexcept;

/** Per-sample gain values of a chunk. */
struct Gains
{
    const float *dynamics, *makeup, *mix, *output;
};

/** y = ((x * wet - x) * mix + x) * out in place on channels 0 .. numChannels-1 from
    offset on, with wet = dynamics gain * makeup, raising the input and output peaks by
    |x| and |y| on the way through. */
void apply (float* const* channels, int numChannels, int offset, int count, const Gains& gains, PeakLanes& inputPeaks,
            PeakLanes& outputPeaks) noexcept;

/** The gains of a chunk through which makeup, mix and output rest, each at one value. */
struct SteadyGains
{
    const float* dynamics;
    float makeup, mix, output;
};

/** apply with makeup, mix and output at rest: the same arithmetic on their one value,
    without filling a chunk's worth of each. */
void applySteady (float* const* channels, int numChannels, int offset, int count, const SteadyGains& gains,
                  PeakLanes& inputPeaks, PeakLanes& outputPeaks) noexcept;
} // namespace qor::gainStage
