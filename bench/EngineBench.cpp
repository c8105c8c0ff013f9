// Cost of the dynamics engine per stereo frame, for every mode and style, at 48 kHz with
// 512- and 16-sample blocks, on a vocal-like take. The plain reference evaluation runs
// alongside as the baseline. COMP + GATE also runs the takes of the side-by-side
// benchmark in bench/peers (busy, quiet, silence and denormals after a burst) with the
// same settings (the factory program "Trap Tight"), so the engine alone and the plug-in
// in a host can be compared.

#include "BenchSignals.h"
#include "support/CompactNames.h"
#include "support/ReferenceEngine.h"
#include "support/VocalSignal.h"

#include "engine/DynamicsEngine.h"
#include "processor/FactoryPreset.h"
#include "processor/SettingsFromParameters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using qor::test::StereoSignal;

constexpr double sampleRate = 48000.0;

const StereoSignal& vocalTake()
{
    static const auto take = qor::test::makeVocalSignal (sampleRate, 6.0, 1234);
    return take;
}

/** The peer benchmark's takes, ten seconds each. */
const StereoSignal& peerTake (qor::bench::Take which)
{
    using qor::bench::Take;
    static const StereoSignal takes[] = {
        qor::bench::makeTake (Take::busy, sampleRate, 10.0, 20261221),
        qor::bench::makeTake (Take::quiet, sampleRate, 10.0, 20261221),
        qor::bench::makeTake (Take::silenceAfterBurst, sampleRate, 10.0, 20261221),
        qor::bench::makeTake (Take::denormalAfterBurst, sampleRate, 10.0, 20261221),
    };
    return takes[static_cast<int> (which)];
}

/** One iteration runs the whole take through the engine in blocks of the given size, as
    a host would; the fresh copy of the take before each pass is not timed. The "frame"
    counter reads as time per stereo frame. */
template <typename Engine>
void runEngineOn (benchmark::State& state, const StereoSignal& take, const qor::EngineSettings& settings, int blockSize)
{
    juce::ScopedNoDenormals noDenormals;
    StereoSignal work = take;
    const int frames = take.getNumFrames();

    Engine engine;
    engine.settings = settings;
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

template <typename Engine>
void runEngine (benchmark::State& state, int mode, int style, int blockSize)
{
    qor::EngineSettings settings;
    settings.mode = mode;
    settings.style = style;
    runEngineOn<Engine> (state, vocalTake(), settings, blockSize);
}

/** What the peer benchmark runs: the factory program "Trap Tight" (COMP + GATE), in the
    given style, read from the factory presets as the plug-in applies them: every parameter
    the preset leaves out at its default. */
qor::EngineSettings trapTight (int style)
{
    const auto presets = qor::makeFactoryPresets();
    const auto preset = std::find_if (presets.begin(), presets.end(),
                                      [] (const qor::FactoryPreset& p) { return p.name == "Trap Tight"; });
    const auto valueOf = [&preset] (qor::Parameter p)
    {
        for (const auto& [id, value] : preset->values)
            if (id == qor::idOf (p))
                return value;

        return qor::rowOf (p).defaultValue;
    };

    auto s = qor::settingsFromParameters (valueOf, [] (float value) { return juce::roundToInt (value); });
    s.style = style;
    return s;
}

void runEngineOnPeerTake (benchmark::State& state, qor::bench::Take take, int style, int blockSize)
{
    runEngineOn<qor::DynamicsEngine> (state, peerTake (take), trapTight (style), blockSize);
}

/** On a shared machine the fastest repetition is the one least disturbed by others. */
double fastest (const std::vector<double>& values) { return *std::min_element (values.begin(), values.end()); }

template <typename Engine>
void registerAll (const std::string& engineName)
{
    for (int blockSize : { 512, 16 })
        for (int mode = 0; mode < qor::Mode::count; ++mode)
            for (int style = 0; style < qor::Style::count; ++style)
            {
                const auto name = engineName + "/" + qor::test::compactModeName (mode) + "/"
                    + qor::styleTraits (style).name + "/" + std::to_string (blockSize);
                benchmark::RegisterBenchmark (name.c_str(), runEngine<Engine>, mode, style, blockSize)
                    ->Unit (benchmark::kMillisecond)
                    ->UseRealTime()
                    ->ComputeStatistics ("min", fastest);
            }
}
void registerPeerTakes()
{
    using qor::bench::Take;
    for (int blockSize : { 512, 16 })
        for (auto take : { Take::busy, Take::quiet, Take::silenceAfterBurst, Take::denormalAfterBurst })
            for (int style = 0; style < qor::Style::count; ++style)
            {
                const auto name = std::string ("take/") + qor::bench::takeName (take) + "/"
                    + qor::test::compactModeName (qor::Mode::compGate) + "/" + qor::styleTraits (style).name + "/"
                    + std::to_string (blockSize);
                benchmark::RegisterBenchmark (name.c_str(), runEngineOnPeerTake, take, style, blockSize)
                    ->Unit (benchmark::kMillisecond)
                    ->UseRealTime()
                    ->ComputeStatistics ("min", fastest);
            }
}
} // namespace

int main (int argc, char** argv)
{
    registerAll<qor::DynamicsEngine> ("engine");
    registerAll<qor::test::ReferenceEngine> ("reference");
    registerPeerTakes();

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
