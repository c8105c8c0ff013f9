#pragma once

#include "OutputFormat.h"

#include <juce_core/juce_core.h>

namespace render
{
/** Writes an uncompressed WAV or AIFF file to a seekable stream: integers as they come
    from a Quantiser, floats as they are. WAV is written with room for an RF64 header, which
    it takes when the data outgrow 4 GB; float WAV has the extensible header and the fact
    chunk its readers expect. Float AIFF is written as AIFC, as is any .aifc file. */
class PcmWriter
{
public:
    /** A RIFF chunk holds at most 4 GB: a WAV file whose RIFF size would pass largestRiffSize
        (lowered by the tests) is written as RF64. */
    PcmWriter (juce::OutputStream& stream, Container container, SampleFormat format, double sampleRate, int numChannels,
               juce::int64 largestRiffSize = 0xffffffff);

    bool writeHeader();
    bool writeIntegers (const int* const* channels, int numSamples);
    bool writeFloats (const float* const* channels, int numSamples);

    /** Pads the data and fills in the sizes; false when they do not fit the container. */
    bool finish();

private:
    bool writeWavHeader();
    bool writeAiffHeader();
    bool finishWav();
    bool finishAiff();
    void putInteger (juce::uint8* destination, juce::uint32 value) const noexcept;
    void putFloat (juce::uint8* destination, float value) const noexcept;
    bool writeFrames (int numSamples);
    bool isAifc() const noexcept
    {
        return container == Container::aifc || (container == Container::aiff && format.floatingPoint);
    }
    bool isExtensibleWav() const noexcept { return container == Container::wav && format.floatingPoint; }

    juce::OutputStream& stream;
    Container container;
    SampleFormat format;
    double sampleRate;
    int numChannels;
    int bytesPerSample;
    juce::int64 largestRiffSize;
    juce::int64 dataStart = 0, dataBytes = 0, commFramesAt = 0, factFramesAt = 0;
    juce::HeapBlock<juce::uint8> frames;
    int framesCapacity = 0;
};
} // namespace render
