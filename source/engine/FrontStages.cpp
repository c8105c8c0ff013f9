#include "engine/FrontStages.h"

#include "engine/DetectorInput.h"

#include <type_traits>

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
    [[gnu::flatten]] void runLoop (const FrontChunk& c, SidechainFilter* filters, Gate::State& gate,
                                   Compressor::State& compressor) noexcept
    {
        DetectorInput<numChannels, highPass> input (c.sources, filters);
        Gate::State g = gate;
        Compressor::State comp = compressor;
        const auto gateSetup = withGate ? *c.gate : Gate::Setup{};
        const auto compressorSetup = detector != Detector::none ? *c.compressor : Compressor::Setup{};
        float* const levels = c.levels;
        float* const gateGainDb = c.gateGainDb;
        float* const compressorDetector = c.compressorDetector;

        for (int i = 0, end = c.count; i < end; ++i)
        {
            const float level = input.levelAt (c.offset + i);
            levels[i] = level;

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
    }

    // Turn run-time choices into template arguments: body (std::integral_constant<...>).
    template <typename Body>
    void withFlag (bool flag, Body&& body)
    {
        if (flag)
            body (std::true_type{});
        else
            body (std::false_type{});
    }

    template <typename Body>
    void withChannelCount (int numChannels, Body&& body)
    {
        if (numChannels >= 2)
            body (std::integral_constant<int, 2>{});
        else if (numChannels == 1)
            body (std::integral_constant<int, 1>{});
        else
            body (std::integral_constant<int, 0>{});
    }

    template <typename Body>
    void withDetector (const Compressor::Setup* setup, Body&& body)
    {
        if (setup == nullptr)
            body (std::integral_constant<Detector, Detector::none>{});
        else if (setup->style == Style::clean)
            body (std::integral_constant<Detector, Detector::peak>{});
        else
            body (std::integral_constant<Detector, Detector::meanSquare>{});
    }
} // namespace

void runFrontStages (const FrontChunk& chunk, SidechainFilter* filters, Gate::State& gate,
                     Compressor::State& compressor) noexcept
{
    withChannelCount (chunk.numChannels,
                      [&] (auto channels)
                      {
                          withFlag (chunk.highPass && channels > 0,
                                    [&] (auto highPass)
                                    {
                                        withFlag (chunk.gate != nullptr,
                                                  [&] (auto withGate)
                                                  {
                                                      withDetector (
                                                          chunk.compressor,
                                                          [&] (auto detector) {
                                                              runLoop<channels, highPass, withGate, detector> (
                                                                  chunk, filters, gate, compressor);
                                                          });
                                                  });
                                    });
                      });
}
} // namespace qor
