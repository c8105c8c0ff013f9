// Cost of one editor tick's painting, in process: the processor runs 33 ms of audio, the
// editor takes its tick, and whatever the tick asked to repaint is painted into an image
// with the software renderer, as a window would paint it. At the smallest, the design and
// the largest width, with the meters moving (the busy take), with a steady tone and with
// steady noise.
//
//     narve_editor_paint_bench [--benchmark_filter=...]
//
// Counters: painted_px is the area painted per tick, in window pixels.

#include "BenchSignals.h"
#include "editor/NarveEditor.h"
#include "processor/NarveProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int samplesPerTick = 1600; // 33.3 ms, the editor's tick
// A host's period: a tick falls among the blocks, so it sees six or seven of them.
constexpr int blockSize = 256;
constexpr int warmUpTicks = 120;
constexpr int ticksPerRun = 303; // the ten seconds of the take, once

/** Collects what the editor asks to repaint instead of handing it to a window. */
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder (juce::RectangleList<int>& regionToFill)
        : region (regionToFill)
    {
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return false; }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        region.add (area);
        return false;
    }
    void releaseResources() override {}

private:
    juce::RectangleList<int>& region;
};

/** A steady 440 Hz tone at -18 dBFS: after the warm-up nothing the editor shows moves. */
qor::bench::StereoSignal steadyTone (double seconds)
{
    qor::bench::StereoSignal tone;
    const auto frames = static_cast<size_t> (seconds * sampleRate);
    tone.left.resize (frames);

    for (size_t i = 0; i < frames; ++i)
        tone.left[i] = 0.126f
            * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * static_cast<double> (i)
                                            / sampleRate));

    tone.right = tone.left;
    return tone;
}

/** White noise at -18 dBFS RMS, as a steady level whose peaks still flicker. */
qor::bench::StereoSignal steadyNoise (double seconds)
{
    qor::bench::StereoSignal noise;
    juce::Random random (20261221);
    const auto frames = static_cast<size_t> (seconds * sampleRate);

    for (auto* channel : { &noise.left, &noise.right })
        for (size_t i = 0; i < frames; ++i)
            channel->push_back (0.218f * (2.0f * random.nextFloat() - 1.0f));

    return noise;
}

/** The processor, its editor at one width in a stand-in window, and the take it plays. */
class Session
{
public:
    Session (int width, qor::bench::StereoSignal signal)
        : take (std::move (signal))
        , buffer (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize)
    {
        processor.prepareToPlay (sampleRate, blockSize);
        editor = std::make_unique<NarveEditor> (processor);
        editor->setSize (width, NarveEditor::heightForWidth (width));
        window.setSize (editor->getWidth(), editor->getHeight());
        window.addAndMakeVisible (*editor);
        window.setVisible (true);
        window.setCachedComponentImage (new RepaintRecorder (pending));
        image = juce::Image (juce::Image::RGB, window.getWidth(), window.getHeight(), true, juce::SoftwareImageType());

        pending.add (window.getLocalBounds());
        paintPending();

        for (int i = 0; i < warmUpTicks; ++i)
            tick();
    }

    ~Session()
    {
        window.setCachedComponentImage (nullptr);
        window.removeChildComponent (editor.get());
        editor.reset();
        processor.releaseResources();
    }

    /** 33 ms of audio, then the editor's tick, then its repaints; returns how long the
        painting took, in seconds, and adds the painted area to paintedArea. */
    double tick()
    {
        playOneTick();
        editor->onEditorTick();

        const auto start = std::chrono::steady_clock::now();
        paintPending();
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }

    double paintedArea = 0.0;

private:
    void playOneTick()
    {
        juce::MidiBuffer midi;
        const auto channels = juce::jmin (processor.getMainBusNumInputChannels(), 2);

        for (owed += samplesPerTick; owed >= blockSize; owed -= blockSize)
        {
            buffer.clear();

            for (int i = 0; i < blockSize; ++i, position = (position + 1) % take.getNumFrames())
                for (int c = 0; c < channels; ++c)
                    buffer.setSample (c, i, (c == 0 ? take.left : take.right)[static_cast<size_t> (position)]);

            processor.processBlock (buffer, midi);
        }
    }

    void paintPending()
    {
        if (pending.isEmpty())
            return;

        for (const auto& r : pending)
            paintedArea += static_cast<double> (r.getWidth()) * static_cast<double> (r.getHeight());

        // A window paints each of its invalid rectangles with the rest clipped away.
        juce::Graphics g (image);
        g.reduceClipRegion (pending);
        window.paintEntireComponent (g, true);
        pending.clear();
    }

    NarveProcessor processor;
    qor::bench::StereoSignal take;
    juce::AudioBuffer<float> buffer;
    int position = 0;
    int owed = 0; // frames of the ticks so far that no block has played yet
    std::unique_ptr<NarveEditor> editor;
    juce::Component window;
    juce::RectangleList<int> pending;
    juce::Image image;
};

void runTicks (benchmark::State& state, qor::bench::StereoSignal signal)
{
    Session session (static_cast<int> (state.range (0)), std::move (signal));
    session.paintedArea = 0.0;

    for (auto _ : state)
        state.SetIterationTime (session.tick());

    state.counters["painted_px"] = benchmark::Counter (session.paintedArea / static_cast<double> (state.iterations()),
                                                       benchmark::Counter::kDefaults);
}

void moving (benchmark::State& state)
{
    runTicks (state, qor::bench::makeTake (qor::bench::Take::busy, sampleRate, 10.0, 20261221));
}

void steady (benchmark::State& state) { runTicks (state, steadyTone (10.0)); }

void noise (benchmark::State& state) { runTicks (state, steadyNoise (10.0)); }

/** Every input at the three editor widths, each run one take's worth of ticks. */
void atEditorWidths (benchmark::internal::Benchmark* b)
{
    b->Arg (660)->Arg (1100)->Arg (1760)->UseManualTime()->Iterations (ticksPerRun)->Unit (benchmark::kMillisecond);
}

BENCHMARK (moving)->Apply (atEditorWidths);
BENCHMARK (steady)->Apply (atEditorWidths);
BENCHMARK (noise)->Apply (atEditorWidths);

/** The editor reads and writes its theme and window width under HOME: here that is a
    folder of the benchmark's own, so a run never touches the user's settings. */
juce::File useOwnHome()
{
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("narve-paint-bench-home", "", false);
    home.createDirectory();
    const auto path = home.getFullPathName();

    setenv ("HOME", path.toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", (path + "/.config").toRawUTF8(), 1);
    setenv ("XDG_DATA_HOME", (path + "/.local/share").toRawUTF8(), 1);
    setenv ("XDG_DOCUMENTS_DIR", (path + "/Documents").toRawUTF8(), 1);
    return home;
}
} // namespace

int main (int argc, char** argv)
{
    const auto home = useOwnHome();
    {
        const juce::ScopedJuceInitialiser_GUI gui;

        benchmark::Initialize (&argc, argv);

        if (! benchmark::ReportUnrecognizedArguments (argc, argv))
            benchmark::RunSpecifiedBenchmarks();

        benchmark::Shutdown();
    }

    home.deleteRecursively();
    return 0;
}
