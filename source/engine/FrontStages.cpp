#include "engine/FrontStages.h"

#include "engine/DetectorInput.h"

namespace qor
{
namespace
{
    enum class Detector
    {
        none,
        peak,
        meanSquare
    };

    // The loop, one instance per combination of channel count, filter switch, gate and
    // compressor detector, so that it carries no branches for them. Everything the loop
    // reads or updates is copied into locals first: the compiler can then keep it in
    // registers instead of reloading it after every store of a result.
    template <int numChannels, bool highPass, bool withGate, Detector detector>
    [[gnu::flatten]] float runLoop (const FrontChunk& c, SidechainFilter* filters, Gate::State& gate,
                                    Compressor::State& compressor) noexcept
    {
        DetectorInput<numChannels, highPass> input (c.sources, c.offset, filters);
        Gate::State g = gate;
        Compressor::State comp = compressor;
        const auto gateSetup = withGate ? *c.gate : Gate::Setup {};
        const auto compressorSetup = detector != Detector::none ? *c.compressor : Compressor::Setup {};
        float level = 0.0f;
        float* const gateGainDb = c.gateGainDb;
        float* const compressorDetector = c.compressorDetector;

        for (int i = 0, end = c.count; i < end; ++i)
        {
            level = input.levelAt (i);

            if constexpr (withGate)
                gateGainDb[i] = Gate::next (g, level, gateSetup);

            if constexpr (detector == Detector::peak)
                compressorDetector[i] = Compressor::nextPeak (comp, level, compressorSetup);
            else if constexpr (detector == Detector::meanSquare)
                compressorDetector[i] = Compressor::nextMeanSquare (comp, level, compressorSetup);
        }

        input.storeFilters (filters);
        gate = g;
        compressor = comp;
        return level;
    }

    // Turn the run-time choices into template arguments, one choice at a time.

    struct Work
    {
        const FrontChunk& chunk;
        SidechainFilter* filters;
        Gate::State& gate;
        Compressor::State& compressor;
    };

    template <int numChannels, bool highPass, bool withGate>
    float withDetector (const Work& w) noexcept
    {
        if (w.chunk.compressor == nullptr)
            return runLoop<numChannels, highPass, withGate, Detector::none> (w.chunk, w.filters, w.gate, w.compressor);

        if (w.chunk.compressor->style == Style::clean)
            return runLoop<numChannels, highPass, withGate, Detector::peak> (w.chunk, w.filters, w.gate, w.compressor);

        return runLoop<numChannels, highPass, withGate, Detector::meanSquare> (w.chunk, w.filters, w.gate,
                                                                               w.compressor);
    }

    template <int numChannels, bool highPass>
    float withGate (const Work& w) noexcept
    {
        return w.chunk.gate != nullptr ? withDetector<numChannels, highPass, true> (w)
                                       : withDetector<numChannels, highPass, false> (w);
    }

    template <int numChannels>
    float withFilter (const Work& w) noexcept
    {
        return w.chunk.highPass ? withGate<numChannels, true> (w) : withGate<numChannels, false> (w);
    }
} // namespace

float runFrontStages (const FrontChunk& chunk, SidechainFilter* filters, Gate::State& gate,
                      Compressor::State& compressor) noexcept
{
    const Work work { chunk, filters, gate, compressor };

    if (chunk.numChannels >= 2)
        return withFilter<2> (work);

    if (chunk.numChannels == 1)
        return withFilter<1> (work);

    return withGate<0, false> (work);
}
} // namespace qor
