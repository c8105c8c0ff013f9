#include "engine/GainStage.h"

#include "engine/ExactlyEqual.h"
#include "engine/InlineMath.h"
#include "engine/VectorClones.h"

#include <algorithm>

namespace qor::gainStage
{
namespace
{
    /** One power per chunk when every sample has the same gain (a settled gate with the
        compressor out of the signal path, say), else one per sample. */
    QOR_VECTOR_CLONES void powersOf (const float* gainDb, int count, float* gains) noexcept
    {
        if (count <= 0)
            return;

        // Counted rather than stopped at the first difference, so that it vectorises.
        int same = 0;

        for (int i = 0; i < count; ++i)
            same += exactlyEqual (gainDb[i], gainDb[0]) ? 1 : 0;

        if (same == count)
        {
            std::fill (gains, gains + count, inlinePow10 (gainDb[0] * 0.05f));
            return;
        }

        for (int i = 0; i < count; ++i)
            gains[i] = inlinePow10 (gainDb[i] * 0.05f);
    }
} // namespace

void dynamicsGains (const float* gateGainDb, const float* reductionDb, int count, float* gains) noexcept
{
    float gainDb[chunkSize];

    if (gateGainDb != nullptr && reductionDb != nullptr)
    {
        for (int i = 0; i < count; ++i)
            gainDb[i] = gateGainDb[i] - reductionDb[i];
    }
    else if (gateGainDb != nullptr)
    {
        std::copy (gateGainDb, gateGainDb + count, gainDb);
    }
    else if (reductionDb != nullptr)
    {
        for (int i = 0; i < count; ++i)
            gainDb[i] = -reductionDb[i];
    }
    else
    {
        std::fill (gains, gains + count, 1.0f);
        return;
    }

    powersOf (gainDb, count, gains);
}

namespace
{
    QOR_VECTOR_CLONES void applyToChannels (float* const* channels, int numChannels, int offset, int count,
                                            const Gains& gains, PeakLanes& inputPeaks, PeakLanes& outputPeaks) noexcept
    {
        float wet[chunkSize];

        for (int i = 0; i < count; ++i)
            wet[i] = gains.dynamics[i] * gains.makeup[i];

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
} // namespace

void apply (float* const* channels, int numChannels, int offset, int count, const Gains& gains, PeakLanes& inputPeaks,
            PeakLanes& outputPeaks) noexcept
{
    inputPeaks.markUsed (count);
    outputPeaks.markUsed (count);
    applyToChannels (channels, numChannels, offset, count, gains, inputPeaks, outputPeaks);
}
} // namespace qor::gainStage
