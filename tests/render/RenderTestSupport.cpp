/*
 * Gives the tests two ways to render the same audio: runRenderer starts the program and collects
 * one of its output streams, while runInProcess drives NarveProcessor block by block as a host
 * would. readAudio and writeAudio move buffers to and from files, and expectSameAudio compares the
 * results exactly. ScratchFolder holds the files of a test and removes them when it goes out of
 * scope.
 */
#include "RenderTestSupport.h"

#include "processor/NarveProcessor.h"

#include <gtest/gtest.h>

namespace render_test
{
juce::String withoutDebugBanner (const juce::String& text)
{
    // Debug builds of JUCE print their version line first. It is cut only at the very start, so
    // the tests can compare the remaining text exactly.
    const auto banner = juce::SystemStats::getJUCEVersion() + "\n";
    return text.startsWith (banner) ? text.substring (banner.length()) : text;
}

RunResult runRenderer (const juce::StringArray& arguments, bool readStdout)
{
    juce::StringArray command { QOR_RENDER_PROGRAM };
    command.addArray (arguments);

    juce::ChildProcess process;
    RunResult result;

    // One stream is captured per run, so a test sees either the messages or the listing. If the
    // program cannot be started, the result keeps its initial values.
    if (! process.start (command, readStdout ? juce::ChildProcess::wantStdOut : juce::ChildProcess::wantStdErr))
        return result;

    // A child killed by a signal reports 0 here, so callers also check the files it wrote.
    result.text = withoutDebugBanner (process.readAllProcessOutput());
    // The read above lasts until the child closes the stream, so this limit of 60 s covers just
    // the time from there to its exit.
    process.waitForProcessToFinish (60000);
    result.exitCode = static_cast<int> (process.getExitCode());
    return result;
}

juce::File fixture (const char* name) { return juce::File (QOR_RENDER_FIXTURES).getChildFile (name); }

Audio readAudio (const juce::File& file)
{
    Audio audio;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // By its content: the framework tells formats apart by extension, and knows no .aifc.
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file.createInputStream()));

    if (reader == nullptr)
    {
        // The function returns a value, so ASSERT cannot be used; the failure is recorded and the
        // caller gets an Audio without samples.
        ADD_FAILURE() << "not a readable audio file: " << file.getFullPathName();
        return audio;
    }

    audio.samples.setSize (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
    reader->read (&audio.samples, 0, audio.samples.getNumSamples(), 0, true, true);
    audio.sampleRate = reader->sampleRate;
    audio.bitsPerSample = static_cast<int> (reader->bitsPerSample);
    audio.floatingPoint = reader->usesFloatingPointData;
    return audio;
}

void writeAudio (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, int bitsPerSample)
{
    // A FileOutputStream on an existing file starts at its end, so an older file has to go first
    // or the new one would be appended to it.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    std::unique_ptr<juce::AudioFormat> format;

    if (file.hasFileExtension ("flac"))
        format = std::make_unique<juce::FlacAudioFormat>();
    else
        format = std::make_unique<juce::WavAudioFormat>();

    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (
        stream.get(), sampleRate, static_cast<unsigned int> (samples.getNumChannels()), bitsPerSample, {}, 0));
    ASSERT_NE (writer, nullptr);
    // A writer that was created owns the stream and deletes it, so the unique_ptr must let go, but
    // not before the check above.
    stream.release();
    writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
}

// Exact equality, so a NaN on either side fails even against another NaN. The sizes are checked
// first to keep the indices valid.
void expectSameAudio (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected)
{
    ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels());
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());

    for (int ch = 0; ch < expected.getNumChannels(); ++ch)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << " sample " << i;
}

namespace
{
    void setBuses (NarveProcessor& processor, int mainChannels, int sidechainChannels)
    {
        // Input bus 0 and output bus 0 carry the main signal with equal channel counts; input bus
        // 1 is the sidechain, disabled when there are no channels for it.
        auto layout = processor.getBusesLayout();
        layout.getChannelSet (true, 0) = juce::AudioChannelSet::canonicalChannelSet (mainChannels);
        layout.getChannelSet (false, 0) = juce::AudioChannelSet::canonicalChannelSet (mainChannels);
        layout.getChannelSet (true, 1) = sidechainChannels > 0
            ? juce::AudioChannelSet::canonicalChannelSet (sidechainChannels)
            : juce::AudioChannelSet::disabled();
        ASSERT_TRUE (processor.setBusesLayout (layout));
    }

    MeterRow takeMeters (qor::DynamicsEngine& engine)
    {
        // The exchange resets the gain reduction peak, so each row holds the peak since the
        // previous one; the other values are just read. The order is that of the columns in the
        // meters file.
        return { engine.inputPeak.load(),       engine.outputPeak.load(), engine.gainReductionPeakDb.exchange (0.0f),
                 engine.detectorLevelDb.load(), engine.gateGainDb.load(), engine.gateOpen.load() ? 1.0f : 0.0f };
    }
} // namespace

HostRun runInProcess (const Audio& input, const HostSetup& setup)
{
    const int mainChannels = input.samples.getNumChannels();
    const int length = input.samples.getNumSamples();
    const int sidechainChannels = setup.sidechain != nullptr ? setup.sidechain->getNumChannels() : 0;

    NarveProcessor processor;
    setBuses (processor, mainChannels, sidechainChannels);

    // The program comes before the single values, which would otherwise be overwritten by it.
    if (setup.presetIndex >= 0)
        processor.setCurrentProgram (setup.presetIndex);

    for (const auto& [id, value] : setup.values)
        qor::PresetBank::setParameterFromPreset (*processor.getParameterTree().getParameter (id), value);

    // Buses, program and values are in place by now, so processing starts from the final settings
    // with no change during the run.
    processor.prepareToPlay (input.sampleRate, setup.blockSize);

    HostRun run;
    run.output.setSize (mainChannels, length);
    juce::MidiBuffer midi;

    for (int start = 0; start < length; start += setup.blockSize)
    {
        // The last block may be shorter: 1000 frames in blocks of 512 give 512 and 488.
        const int n = juce::jmin (setup.blockSize, length - start);
        // Sidechain channels follow the main ones: with stereo input a mono sidechain is channel
        // 2. Clearing the block supplies the silence after the sidechain has ended.
        juce::AudioBuffer<float> block (mainChannels + sidechainChannels, n);
        block.clear();

        for (int ch = 0; ch < mainChannels; ++ch)
            block.copyFrom (ch, 0, input.samples, ch, start, n);

        // For a sidechain of 700 frames and blocks of 512, the block at 0 takes 512 frames, the
        // one at 512 takes 188, and the one at 1024 has -324 left, limited to 0.
        for (int ch = 0; ch < sidechainChannels; ++ch)
        {
            // Past its end the sidechain stays silent.
            const int available = juce::jlimit (0, n, setup.sidechain->getNumSamples() - start);

            if (available > 0)
                block.copyFrom (mainChannels + ch, 0, *setup.sidechain, ch, start, available);
        }

        processor.processBlock (block, midi);

        // processBlock works in place, so the main channels now hold the output; the sidechain
        // channels are left out.
        for (int ch = 0; ch < mainChannels; ++ch)
            run.output.copyFrom (ch, start, block, ch, 0, n);

        // Read before the next block runs, which makes row i belong to block i.
        run.meters.push_back (takeMeters (processor.getEngine()));
    }

    return run;
}

ScratchFolder::ScratchFolder()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getNonexistentChildFile ("qor-render-test", "", false))
{
    // The name was free when it was chosen, so tests running one after another do not see each
    // other's files.
    folder.createDirectory();
}

// Runs after a failed ASSERT as well, since that merely returns from the test.
ScratchFolder::~ScratchFolder() { folder.deleteRecursively(); }
} // namespace render_test
