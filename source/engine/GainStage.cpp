#include "engine/GainStage.h"

#include "engine/InlineMath.h"

#include <algorithm>

namespace qor::gainStage
{
void compressorGains (const float* reductionDb, int count, float* gains) noexcept
{
    for (int i = 0; i < count; ++i)
        gains[i] = inlinePow10 (-reductionDb[i] * 0.05f);
}

void gateGains (const float* gainDb, int count, float* gains) noexcept
{
    // A gate that has settled, open or shut, holds its gain state exactly from sample to
    // sample; one power then serves the whole chunk.
    bool settled = true;

    for (int i = 1; i < count; ++i)
        settled = settled && gainDb[i] == gainDb[0];

    if (settled)
    {
        std::fill (gains, gains + count, inlinePow10 (gainDb[0] * 0.05f));
        return;
    }

    for (int i = 0; i < count; ++i)
        gains[i] = inlinePow10 (gainDb[i] * 0.05f);
}

void apply (float* const* channels, int numChannels, int offset, int count, const Gains& gains, PeakLanes& inputPeaks,
            PeakLanes& outputPeaks) noexcept
{
    float wet[chunkSize];

    for (int i = 0; i < count; ++i)
        wet[i] = gains.compressor[i] * gains.gate[i] * gains.makeup[i];

    for (int j = 0; j < numChannels; ++j)
    {
        float* x = channels[j] + offset;

        for (int i = 0; i < count; ++i)
        {
            const float in = x[i];
            const float out = ((in * wet[i] - in) * gains.mix[i] + in) * gains.output[i];
            x[i] = out;
            inputPeaks.raiseToMagnitudeAt (i, in);
            outputPeaks.raiseToMagnitudeAt (i, out);
        }
    }
}
} // namespace qor::gainStage
