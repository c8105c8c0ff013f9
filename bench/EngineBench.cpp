// Cost of the dynamics engine per stereo frame, for every mode and style, at 48 kHz with
// 512- and 16-sample blocks, on a vocal-like take. The plain reference evaluation runs
// alongside as the baseline.

#include "ReferenceEngine.h"
#include "VocalSignal.h"

#include "engine/DynamicsEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using qor::bench::StereoSignal;

constexpr double sampleRate = 48000.0;

const StereoSignal& vocalTake()
{
    static const auto take = qor::bench::makeVocalSignal (sampleRate, 6.0, 1234);
    return take;
}

/** One iteration runs the whole take through the engine in blocks of the given size, as
    a host would; the fresh copy of the take before each pass is not timed. The "frame"
    counter reads as time per stereo frame. */
template <typename Engine>
void runEngine (benchmark::State& state, int mode, int style, int blockSize)
{
    juce::ScopedNoDenormals noDenormals;
    const auto& take = vocalTake();
    StereoSignal work = take;
    const int frames = take.getNumFrames();

    Engine engine;
    engine.settings.mode = mode;
    engine.settings.style = style;
    engine.prepare (sampleRate, 2, blockSize);

    for (auto _ : state)
    {
        state.PauseTiming();
        work = take;
        state.ResumeTiming();

        for (int offset = 0; offset < frames; offset += blockSize)
        {
            float* channels[] = { work.left.data() + offset, work.right.data() + offset };
            engine.process (channels, 2, nullptr, 0, std::min (blockSize, frames - offset));
        }

        benchmark::DoNotOptimize (work.left.data());
        benchmark::ClobberMemory();
    }

    state.counters["frame"] = benchmark::Counter (
        static_cast<double> (frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/** On a shared machine the fastest repetition is the one least disturbed by others. */
double fastest (const std::vector<double>& values) { return *std::min_element (values.begin(), values.end()); }

template <typename Engine>
void registerAll (const std::string& engineName)
{
    const char* modeNames[] = { "COMP", "GATE", "COMP+GATE" };
    const char* styleNames[] = { "CLEAN", "PUNCH", "OPTO" };

    for (int blockSize : { 512, 16 })
        for (int mode = 0; mode < 3; ++mode)
            for (int style = 0; style < 3; ++style)
            {
                const auto name =
                    engineName + "/" + modeNames[mode] + "/" + styleNames[style] + "/" + std::to_string (blockSize);
                benchmark::RegisterBenchmark (name.c_str(), runEngine<Engine>, mode, style, blockSize)
                    ->Unit (benchmark::kMillisecond)
                    ->UseRealTime()
                    ->ComputeStatistics ("min", fastest);
            }
}
} // namespace

int main (int argc, char** argv)
{
    registerAll<qor::DynamicsEngine> ("engine");
    registerAll<qor::bench::ReferenceEngine> ("reference");

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
