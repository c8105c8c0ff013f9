#pragma once

#include "InterruptCleanup.h"
#include "OutputFormat.h"
#include "PcmWriter.h"
#include "Quantiser.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

namespace render
{
/** An audio file in the given container and sample format, written to a hidden temporary
    file beside its target that replaces the target only on commit; without commit the
    target is never touched. Integer formats are dithered and their clipped samples counted. */
class AudioFileWriter
{
public:
    AudioFileWriter (const juce::File& target, Container container, SampleFormat format);
    ~AudioFileWriter();

    juce::Result open (double sampleRate, int numChannels);
    bool write (const float* const* channels, int numChannels, int numSamples);
    juce::Result commit();

    /** Samples beyond an integer format's full scale, over all channels so far. */
    juce::int64 clippedSamples() const noexcept;

private:
    juce::Result failure() const;
    bool writeIntegers (int numSamples);

    Container container;
    SampleFormat format;
    juce::TemporaryFile temporary;
    RemovedOnInterrupt removedOnInterrupt { temporary.getFile() };
    std::unique_ptr<juce::FileOutputStream> stream;
    std::unique_ptr<PcmWriter> pcm;
    std::unique_ptr<juce::AudioFormatWriter> flac; // writes through a stream that forwards to stream
    std::vector<Quantiser> quantisers;
    std::vector<std::vector<int>> integers; // the quantised block, one row per channel
    std::vector<const int*> integerRows;
};
} // namespace render
