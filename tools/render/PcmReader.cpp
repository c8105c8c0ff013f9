/*
 * Serves blocks of samples from an interleaved PCM file as separate channels. readSamples seeks
 * once, then reads up to framesPerRead frames at a time into one buffer that convert splits by
 * channel. That buffer is shared by successive calls, so one reader must not be used by two
 * threads at once.
 */
#include "PcmReader.h"

#include <cstring>

namespace render
{
// The base class takes ownership of the stream and deletes it. The layout must have passed
// readPcmHeader, as its frame size fixes the buffer size.
PcmReader::PcmReader (juce::InputStream* stream, const PcmLayout& pcmLayout)
    : juce::AudioFormatReader (stream, "PCM file")
    , layout (pcmLayout)
{
    sampleRate = layout.sampleRate;
    bitsPerSample = static_cast<unsigned int> (layout.bitsPerSample);
    lengthInSamples = layout.framesPresent;
    numChannels = static_cast<unsigned int> (layout.numChannels);
    usesFloatingPointData = layout.floatingPoint;
    frames.malloc (static_cast<size_t> (framesPerRead * layout.bytesPerFrame()));
}

bool PcmReader::readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                             juce::int64 startSampleInFile, int numSamples)
{
    // Zeroes the destination when the request runs past the end and lowers numSamples to what is
    // left, so a read wholly beyond the end succeeds with silence.
    clearSamplesBeyondAvailableLength (destChannels, numDestChannels, startOffsetInDestBuffer, startSampleInFile,
                                       numSamples, lengthInSamples);

    if (numSamples <= 0)
        return true;

    const auto bytesPerFrame = layout.bytesPerFrame();

    if (! input->setPosition (layout.dataOffset + startSampleInFile * bytesPerFrame))
        return false;

    while (numSamples > 0)
    {
        const int count = juce::jmin (numSamples, framesPerRead);
        const int bytes = count * bytesPerFrame;

        // The file was measured when it was opened; fewer bytes now means it has changed.
        if (input->read (frames.get(), bytes) != bytes)
            return false;

        convert (destChannels, numDestChannels, startOffsetInDestBuffer, count);
        startOffsetInDestBuffer += count;
        numSamples -= count;
    }

    return true;
}

void PcmReader::convert (int* const* destChannels, int numDestChannels, int offset, int numFrames) const
{
    const int bytesPerSample = layout.bitsPerSample / 8;
    const int bytesPerFrame = layout.bytesPerFrame();

    for (int ch = 0; ch < numDestChannels; ++ch)
    {
        auto* dest = destChannels[ch];

        // A null pointer marks a channel the caller does not want.
        if (dest == nullptr)
            continue;

        dest += offset;

        if (ch >= layout.numChannels)
        {
            std::memset (dest, 0, static_cast<size_t> (numFrames) * sizeof (int));
            continue;
        }

        // Samples are interleaved: in 24-bit data channel 2 starts at byte 6 of each frame.
        const auto* source = frames.get() + ch * bytesPerSample;

        for (int i = 0; i < numFrames; ++i, source += bytesPerFrame)
        {
            if (layout.floatingPoint)
            {
                const auto value = sampleAsFloat (source);
                // The int buffers carry raw float bits here; usesFloatingPointData tells callers
                // to read them as floats.
                std::memcpy (dest + i, &value, sizeof (value));
            }
            else
            {
                dest[i] = sampleAsInt (source);
            }
        }
    }
}

// Integers come back left-justified in 32 bits, as every framework reader gives them.
int PcmReader::sampleAsInt (const juce::uint8* bytes) const noexcept
{
    juce::uint32 value = 0;
    const int count = layout.bitsPerSample / 8;

    for (int i = 0; i < count; ++i)
    {
        // The most significant byte lands in bits 24 to 31 in either order. Bytes 01 02 03 of a
        // 24-bit sample become 0x03020100 when little-endian and 0x01020300 when big-endian.
        const int shift = layout.bigEndian ? 8 * (3 - i) : 8 * (4 - count + i);
        value |= static_cast<juce::uint32> (bytes[i]) << shift;
    }

    // Flipping the top bit recentres unsigned samples: 0x80 becomes 0, and 0x00 the lowest
    // negative value.
    if (layout.unsignedBytes)
        value ^= 0x80000000u;

    return static_cast<int> (value);
}

float PcmReader::sampleAsFloat (const juce::uint8* bytes) const noexcept
{
    if (layout.bitsPerSample == 64)
    {
        const auto bits =
            layout.bigEndian ? juce::ByteOrder::bigEndianInt64 (bytes) : juce::ByteOrder::littleEndianInt64 (bytes);
        double value = 0.0;
        std::memcpy (&value, &bits, sizeof (value));
        return static_cast<float> (value);
    }

    const auto bits =
        layout.bigEndian ? juce::ByteOrder::bigEndianInt (bytes) : juce::ByteOrder::littleEndianInt (bytes);
    float value = 0.0f;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}
} // namespace render
