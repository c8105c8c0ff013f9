#include "engine/GainStage.h"

#include "engine/Chunk.h"
#include "engine/InlineMath.h"

namespace qor::gainStage
{
void compressorGains (const float* reductionDb, int count, float* gains) noexcept
{
    for (int i = 0; i < count; ++i)
        gains[i] = inlinePow10 (-reductionDb[i] * 0.05f);
}

void gateGains (const float* gainDb, int count, float* gains) noexcept
{
    for (int i = 0; i < count; ++i)
        gains[i] = inlinePow10 (gainDb[i] * 0.05f);
}

void apply (float* const* channels, int numChannels, int offset, int count, const Gains& gains) noexcept
{
    float wet[chunkSize];

    for (int i = 0; i < count; ++i)
        wet[i] = gains.compressor[i] * gains.gate[i] * gains.makeup[i];

    for (int j = 0; j < numChannels; ++j)
    {
        float* x = channels[j] + offset;

        for (int i = 0; i < count; ++i)
            x[i] = ((x[i] * wet[i] - x[i]) * gains.mix[i] + x[i]) * gains.output[i];
    }
}
} // namespace qor::gainStage
