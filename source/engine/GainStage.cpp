/*
 * Turns the dB gains of the gate and the compressor into linear gains, then applies such gains to
 * the audio in place together with makeup, mix and output. dynamicsGains chooses its loop by which
 * inputs are null and fills the array that apply and applySteady read as gains.dynamics. Those two
 * run the same arithmetic in applyWith and differ only in whether a ramp is read per sample or as
 * one value. Nothing is kept here between calls; the peaks belong to the caller. A chunk may hold
 * at most chunkSize samples, the size of the stack buffers.
 */
#include "engine/GainStage.h"

#include "engine/ExactlyEqual.h"
#include "engine/InlineMath.h"
#include "engine/VectorClones.h"

#include <algorithm>

namespace qor::gainStage
{
namespace
{
    /** 10^(gainDb / 20) of gainDbAt (i) for every sample, gainDbAt being the dB gain of
        sample i: one power per chunk when every sample has the same gain (a settled gate
        with the compressor out of the signal path, say), else one per sample. The dB
        gains are worked out and compared in one pass. */
    template <typename GainDbAt>
    inline void powersOf (GainDbAt gainDbAt, int count, float* gains) noexcept
    {
        // gainDbAt (0) below already reads a sample, so an empty chunk has to leave first.
        if (count <= 0)
            return;

        float gainDb[chunkSize];
        const float first = gainDbAt (0);

        // Counted rather than stopped at the first difference, so that it vectorises.
        int same = 0;

        for (int i = 0; i < count; ++i)
        {
            gainDb[i] = gainDbAt (i);
            same += exactlyEqual (gainDb[i], first) ? 1 : 0;
        }

        if (same == count)
        {
            // 0.05 is 1 / 20: a steady -6 dB gives 10^-0.3, about 0.501, for the whole chunk.
            std::fill (gains, gains + count, inlinePow10 (first * 0.05f));
            return;
        }

        for (int i = 0; i < count; ++i)
            gains[i] = inlinePow10 (gainDb[i] * 0.05f);
    }

    // flatten inlines powersOf and its lambda here, so that their loops are compiled as part of
    // this function.
    [[gnu::flatten]] QOR_VECTOR_CLONES void gateAndCompressorGains (const float* gateGainDb, const float* reductionDb,
                                                                    int count, float* gains) noexcept
    {
        // A difference in dB is a product of linear gains: a gate at -10 dB and a reduction of 4
        // dB give -14 dB, about 0.2.
        powersOf ([gateGainDb, reductionDb] (int i) { return gateGainDb[i] - reductionDb[i]; }, count, gains);
    }

    [[gnu::flatten]] QOR_VECTOR_CLONES void gateGains (const float* gateGainDb, int count, float* gains) noexcept
    {
        powersOf ([gateGainDb] (int i) { return gateGainDb[i]; }, count, gains);
    }

    [[gnu::flatten]] QOR_VECTOR_CLONES void compressorGains (const float* reductionDb, int count, float* gains) noexcept
    {
        // Reductions are 0 or positive, hence the sign: 6 dB of reduction is a gain of -6 dB.
        powersOf ([reductionDb] (int i) { return -reductionDb[i]; }, count, gains);
    }
} // namespace

void dynamicsGains (const float* gateGainDb, const float* reductionDb, int count, float* gains) noexcept
{
    // Chosen once per chunk, so that no loop tests for a missing stage at each sample.
    if (gateGainDb != nullptr && reductionDb != nullptr)
        gateAndCompressorGains (gateGainDb, reductionDb, count, gains);
    else if (gateGainDb != nullptr)
        gateGains (gateGainDb, count, gains);
    else if (reductionDb != nullptr)
        compressorGains (reductionDb, count, gains);
    else
        std::fill (gains, gains + count, 1.0f);
}

namespace
{
    // Where a ramp's value for sample i comes from: its values over the chunk, or its one
    // value while it rests. Either way the arithmetic is the same.
    struct PerSample
    {
        const float* values;
        float at (int i) const noexcept { return values[i]; }
    };

    struct Steady
    {
        float value;
        float at (int) const noexcept { return value; }
    };

    template <typename Ramp>
    inline void applyWith (float* const* channels, int numChannels, int offset, int count, const float* dynamics,
                           Ramp makeup, Ramp mix, Ramp output, PeakLanes& inputPeaks, PeakLanes& outputPeaks) noexcept
    {
        // Worked out once ahead of the channel loop, since every channel takes the same gains.
        float wet[chunkSize];

        for (int i = 0; i < count; ++i)
            wet[i] = dynamics[i] * makeup.at (i);

        for (int j = 0; j < numChannels; ++j)
        {
            float* x = channels[j] + offset;

            for (int i = 0; i < count; ++i)
            {
                const float in = x[i];
                // Mix 0 leaves the dry signal and mix 1 the wet one, both times output. With in
                // 0.5, wet 0.5, mix 0.5 and output 2: (0.25 - 0.5) * 0.5 + 0.5 = 0.375, doubled to
                // 0.75.
                const float out = ((in * wet[i] - in) * mix.at (i) + in) * output.at (i);
                x[i] = out;
                // in was read before x[i] was overwritten, so this still sees the input. All
                // channels raise the same lanes, which makes the peaks joint ones.
                inputPeaks.raiseToMagnitudeAt (i, in);
                outputPeaks.raiseToMagnitudeAt (i, out);
            }
        }
    }

    [[gnu::flatten]] QOR_VECTOR_CLONES void applyToChannels (float* const* channels, int numChannels, int offset,
                                                             int count, const Gains& gains, PeakLanes& inputPeaks,
                                                             PeakLanes& outputPeaks) noexcept
    {
        // The gain arrays are indexed from 0 within the chunk; offset moves only the channel
        // pointers.
        applyWith (channels, numChannels, offset, count, gains.dynamics, PerSample { gains.makeup },
                   PerSample { gains.mix }, PerSample { gains.output }, inputPeaks, outputPeaks);
    }

    [[gnu::flatten]] QOR_VECTOR_CLONES void applySteadyToChannels (float* const* channels, int numChannels, int offset,
                                                                   int count, const SteadyGains& gains,
                                                                   PeakLanes& inputPeaks,
                                                                   PeakLanes& outputPeaks) noexcept
    {
        applyWith (channels, numChannels, offset, count, gains.dynamics, Steady { gains.makeup }, Steady { gains.mix },
                   Steady { gains.output }, inputPeaks, outputPeaks);
    }
} // namespace

void apply (float* const* channels, int numChannels, int offset, int count, const Gains& gains, PeakLanes& inputPeaks,
            PeakLanes& outputPeaks) noexcept
{
    inputPeaks.markUsed (count);
    outputPeaks.markUsed (count);
    applyToChannels (channels, numChannels, offset, count, gains, inputPeaks, outputPeaks);
}

void applySteady (float* const* channels, int numChannels, int offset, int count, const SteadyGains& gains,
                  PeakLanes& inputPeaks, PeakLanes& outputPeaks) noexcept
{
    inputPeaks.markUsed (count);
    outputPeaks.markUsed (count);
    applySteadyToChannels (channels, numChannels, offset, count, gains, inputPeaks, outputPeaks);
}
} // namespace qor::gainStage
