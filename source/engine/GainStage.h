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

/** gains[i] = 10^(-reductionDb[i] / 20), the compressor's gain. */
void compressorGains (const float* reductionDb, int count, float* gains) noexcept;

/** gains[i] = 10^(gainDb[i] / 20), the gate's gain. */
void gateGains (const float* gainDb, int count, float* gains) noexcept;

/** Per-sample gain values of a chunk. */
struct Gains
{
    const float *compressor, *gate, *makeup, *mix, *output;
};

/** y = ((x * wet - x) * mix + x) * out in place on channels 0 .. numChannels-1 from
    offset on, with wet = compressor gain * gate gain * makeup, raising the input and
    output peaks by |x| and |y| on the way through. */
void apply (float* const* channels, int numChannels, int offset, int count, const Gains& gains, PeakLanes& inputPeaks,
            PeakLanes& outputPeaks) noexcept;
} // namespace qor::gainStage
