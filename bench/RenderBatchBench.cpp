// Wall-clock cost of a batch render with qor-narve-render: a session of vocal-like stereo
// takes (48 kHz, 24-bit) rendered on one job and on one job per core, as seconds per
// hour of audio and the speed-up between the two.
//
//     narve_render_batch_bench [FILES [MINUTES_PER_FILE]]   (default: 8 files of 2.5 minutes)

#include "support/VocalSignal.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdio>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;

void writeTake (const juce::File& file, double seconds, std::uint32_t seed)
{
    const auto signal = qor::test::makeVocalSignal (sampleRate, seconds, seed);
    const float* channels[] = { signal.left.data(), signal.right.data() };
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    std::unique_ptr<juce::AudioFormatWriter> writer (
        juce::WavAudioFormat().createWriterFor (stream.get(), sampleRate, 2, 24, {}, 0));

    if (writer == nullptr)
        return;

    stream.release();
    writer->writeFromFloatArrays (channels, 2, signal.getNumFrames());
}

/** Seconds of wall-clock time for one batch of every take into outDir, or a negative value on failure. */
double timeBatch (const juce::StringArray& takes, const juce::File& outDir, int jobs)
{
    juce::StringArray command { QOR_RENDER_PROGRAM };
    command.addArray (takes);
    command.addArray (
        { "--out-dir", outDir.getFullPathName(), "--jobs", juce::String (jobs), "--preset", "Trap Tight" });

    juce::ChildProcess process;
    const auto start = juce::Time::getMillisecondCounterHiRes();

    if (! process.start (command, juce::ChildProcess::wantStdErr))
        return -1.0;

    const auto errors = process.readAllProcessOutput();
    process.waitForProcessToFinish (-1);
    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;

    if (process.getExitCode() != 0)
    {
        std::fprintf (stderr, "the render failed: %s\n", errors.toRawUTF8());
        return -1.0;
    }

    return seconds;
}
} // namespace

int main (int argc, char* argv[])
{
    const int files = argc > 1 ? juce::jmax (1, juce::String (argv[1]).getIntValue()) : 8;
    const double minutes = argc > 2 ? juce::jmax (0.1, juce::String (argv[2]).getDoubleValue()) : 2.5;
    const int cores = static_cast<int> (juce::jmax (1u, std::thread::hardware_concurrency()));

    const auto folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("qor-batch-bench", "");
    folder.createDirectory();
    juce::StringArray takes;

    for (int i = 0; i < files; ++i)
    {
        const auto take = folder.getChildFile ("take-" + juce::String (i + 1) + ".wav");
        writeTake (take, minutes * 60.0, static_cast<std::uint32_t> (1000 + i));
        takes.add (take.getFullPathName());
    }

    const double hours = files * minutes / 60.0;
    std::printf ("%d takes of %.1f min, stereo 48 kHz 24-bit (%.2f h of audio), preset Trap Tight\n", files, minutes,
                 hours);

    double oneJob = 0.0;
    int status = 0;

    for (const int jobs : { 1, cores })
    {
        const auto seconds = timeBatch (takes, folder.getChildFile ("out-" + juce::String (jobs)), jobs);

        if (seconds < 0.0)
        {
            status = 1;
            break;
        }

        if (jobs == 1)
            oneJob = seconds;

        std::printf ("%3d job(s): %7.2f s, %6.2f s per hour of audio, %5.2f x one job\n", jobs, seconds,
                     seconds / hours, oneJob / seconds);
    }

    folder.deleteRecursively();
    return status;
}
