/*
 * Plays one input recording through the hosted plug-in once for each reference file and compares
 * the two results sample by sample. The reference's file name selects the program, render feeds
 * the input through in host-sized blocks, and maxDifference reduces the comparison to one number.
 * Each reference gets a fresh instance, so nothing left over from one preset can colour the next.
 */
#include "WindowsHost.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

using namespace qor::windows;

namespace
{
// make_audio_reference.sh writes input.wav and, for each preset it renders on Linux,
// "<preset name>.wav".
constexpr const char* inputFileName = "input.wav";

// A missing or unreadable file gives an empty buffer, not an error, so callers find out from the
// sample count or from the shape check in maxDifference.
juce::AudioBuffer<float> readWav (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};

    juce::WavAudioFormat wav;
    // The stream's ownership passes to createReaderFor; the true makes it delete the stream even
    // when it cannot make a reader.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> buffer (static_cast<int> (reader->numChannels),
                                     static_cast<int> (reader->lengthInSamples));
    reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
    return buffer;
}

/** Host blocks of blockSize samples, the last one shorter, as the renderer plays them. */
juce::AudioBuffer<float> render (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input)
{
    // Starts as a copy because processBlock works in place: each block is read from here and
    // overwritten with the result.
    juce::AudioBuffer<float> output (input);
    juce::MidiBuffer midi;

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        const int length = juce::jmin (blockSize, output.getNumSamples() - start);
        // This buffer only refers to output's memory, so nothing has to be copied back. For 1200
        // samples the blocks start at 0, 512 and 1024 and hold 512, 512 and 176 samples.
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, length);
        processor.processBlock (block, midi);
    }

    return output;
}

float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Buffers of different shape count as infinitely far apart, which fails the upper limit on the
    // difference and keeps the loops below inside both buffers.
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return std::numeric_limits<float>::infinity();

    float largest = 0.0f;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

    return largest;
}

int programNamed (juce::AudioProcessor& processor, const juce::String& name)
{
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        if (processor.getProgramName (i) == name)
            return i;

    return -1;
}
} // namespace

TEST (WindowsModuleAudio, MatchesTheLinuxRendererPresetByPreset)
{
    const auto folder = buildMachineFile (QOR_AUDIO_REFERENCE_DIR);
    const auto input = readWav (folder.getChildFile (inputFileName));
    ASSERT_GT (input.getNumSamples(), 0) << "no reference in " << folder.getFullPathName()
                                         << ": run through scripts/windows/test.sh";

    auto references = folder.findChildFiles (juce::File::findFiles, false, "*.wav");
    // The input matches *.wav as well, but it is no preset.
    references.removeIf ([] (const juce::File& f) { return f.getFileName() == inputFileName; });
    ASSERT_FALSE (references.isEmpty());

    for (const auto& file : references)
    {
        const auto preset = file.getFileNameWithoutExtension();
        SCOPED_TRACE (preset);

        auto hosted = createInstance();
        ASSERT_NE (hosted, nullptr);
        // The layout has to be set before prepareToPlay. With the sidechain off, the blocks need
        // only the input's own channels.
        ASSERT_TRUE (hosted->setBusesLayout (mainOnlyLayout (input.getNumChannels())));
        const int program = programNamed (*hosted, preset);
        ASSERT_GE (program, 0);
        hosted->setCurrentProgram (program);
        hosted->prepareToPlay (sampleRate, blockSize);

        const auto expected = readWav (file);
        const auto actual = render (*hosted, input);
        hosted->releaseResources();

        // The preset must audibly change the signal, or the comparison proves nothing.
        EXPECT_GT (maxDifference (expected, input), 0.01f);
        // The limit is an absolute sample difference, about -80 dB relative to full scale.
        EXPECT_LE (maxDifference (actual, expected), 1.0e-4f);
    }
}
