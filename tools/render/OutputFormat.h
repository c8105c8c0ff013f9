#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace render
{
/** The file type an output is written as, chosen by its extension. */
enum class Container
{
    wav,
    aiff, // AIFF, or AIFC for float samples
    aifc, // AIFC whatever the samples
    flac
};

/** How each sample is stored: an integer of bits, or a float of bits. */
struct SampleFormat
{
    int bits = 32;
    bool floatingPoint = true;

    bool operator== (const SampleFormat& other) const noexcept
    {
        return bits == other.bits && floatingPoint == other.floatingPoint;
    }
};

/** ".wav", ".aif", ".aiff", ".aifc" or ".flac" in any case; empty for any other extension. */
std::optional<Container> containerFor (const juce::File& output);

/** The sample rate the container stores for a render at rate: WAV and FLAC hold whole
    numbers of hertz, so a fractional rate is rounded to the nearest. */
double storedSampleRate (Container container, double rate);

/** "16", "24", "32" (integers) or "32f" (float), as --bits takes them. */
std::optional<SampleFormat> sampleFormatNamed (const juce::String& name);

/** "16-bit integer", "32-bit float". */
juce::String describe (SampleFormat format);

/** The sample format an output is written in: the one asked for, which must fit the
    container, or else the input's as near as the container holds it (FLAC holds 16 and
    24-bit integers; float input wider than 32 bits is written as 32-bit float, all the
    processor computes in). */
juce::Result chooseSampleFormat (Container container, std::optional<SampleFormat> asked, SampleFormat input,
                                 SampleFormat& chosen);
} // namespace render
