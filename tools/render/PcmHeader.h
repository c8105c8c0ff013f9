#pragma once

#include <juce_core/juce_core.h>

namespace render
{
/** Where and how the samples of an uncompressed WAV (RIFF, RF64) or AIFF (AIFF, AIFC)
    file lie, as its header describes them. */
struct PcmLayout
{
    int numChannels = 0;
    double sampleRate = 0.0;
    int bitsPerSample = 0; // the container size of one sample
    bool floatingPoint = false;
    bool bigEndian = false;
    bool unsignedBytes = false; // 8-bit WAV samples are offset by 128
    juce::int64 dataOffset = 0;
    juce::int64 framesClaimed = 0; // what the header says
    juce::int64 framesPresent = 0; // what the file holds, never more than claimed

    int bytesPerFrame() const noexcept { return numChannels * (bitsPerSample / 8); }
};

/** True when the first bytes are those of a WAV or AIFF file. */
bool looksLikePcmFile (const juce::MemoryBlock& firstBytes);

/** Reads the header of a WAV or AIFF file (the whole stream) and checks that the renderer
    can read its samples; the error says what is wrong (format tag, channel count, sample
    rate, bit depth, a missing or cut chunk) without naming the file. */
juce::Result readPcmHeader (juce::InputStream& stream, PcmLayout& layout);
} // namespace render
