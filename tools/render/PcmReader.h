#pragma once

#include "PcmHeader.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace render
{
/** Reads the samples of an uncompressed WAV or AIFF file as its header laid them out.
    Its length is the frames the file really holds, so it never reads past the file's
    end; 64-bit float samples come back rounded to float. */
class PcmReader : public juce::AudioFormatReader
{
public:
    PcmReader (juce::InputStream* stream, const PcmLayout& layout);

    bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                      juce::int64 startSampleInFile, int numSamples) override;

private:
    void convert (int* const* destChannels, int numDestChannels, int offset, int numFrames) const;
    int sampleAsInt (const juce::uint8* bytes) const noexcept;
    float sampleAsFloat (const juce::uint8* bytes) const noexcept;

    PcmLayout layout;
    juce::HeapBlock<juce::uint8> frames;
    static constexpr int framesPerRead = 4096;
};
} // namespace render
