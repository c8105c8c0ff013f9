#pragma once

#include "OutputFormat.h"
#include "PcmWriter.h"
#include "Quantiser.h"
#include "ReplacedFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

namespace render
{
/** An audio file in the given container and sample format, written to a ReplacedFile: the
    target changes only when it is committed. Integer formats are dithered and their clipped
    samples counted. */
class AudioFileWriter
{
public:
    AudioFileWriter (const OutputTarget& target, Container container, SampleFormat format);
    ~AudioFileWriter();

    /** sampleRate is the one the file stores (a whole number for WAV and FLAC). */
    juce::Result open (double sampleRate, int numChannels);
    bool write (const float* const* channels, int numChannels, int numSamples);

    /** Completes the header; then the file is ready to be committed. */
    juce::Result finish();

    /** Why the last write failed, naming the file and the system's reason. */
    juce::Result writeFailure() const;

    ReplacedFile& file() noexcept { return replaced; }

    /** Samples beyond an integer format's full scale, over all channels so far. */
    juce::int64 clippedSamples() const noexcept;

private:
    bool writeIntegers (int numSamples);

    OutputTarget target;
    Container container;
    SampleFormat format;
    ReplacedFile replaced;
    std::unique_ptr<PcmWriter> pcm;
    std::unique_ptr<juce::AudioFormatWriter> flac; // writes through a stream that forwards to the file
    std::vector<Quantiser> quantisers;
    std::vector<std::vector<int>> integers; // the quantised block, one row per channel
    std::vector<const int*> integerRows;
};
} // namespace render
