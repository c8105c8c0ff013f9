/*
 * Decides how an output is stored: its extension picks the container, and the sample format comes
 * from --bits or else from the input. The functions keep no state; a choice that cannot be met
 * comes back empty or as a failed result.
 */
#include "OutputFormat.h"

#include <cmath>

namespace render
{
std::optional<Container> containerFor (const juce::File& output)
{
    const auto extension = output.getFileExtension().toLowerCase();

    if (extension == ".wav")
        return Container::wav;

    if (extension == ".aif" || extension == ".aiff")
        return Container::aiff;

    if (extension == ".aifc")
        return Container::aifc;

    if (extension == ".flac")
        return Container::flac;

    return {};
}

double storedSampleRate (Container container, double rate)
{
    // 44099.5 Hz becomes 44100 for WAV and FLAC, while AIFF keeps the fraction in its 80-bit
    // float.
    const bool wholeRates = container == Container::wav || container == Container::flac;
    return wholeRates ? std::round (rate) : rate;
}

std::optional<SampleFormat> sampleFormatNamed (const juce::String& name)
{
    if (name == "16" || name == "24" || name == "32")
        return SampleFormat { name.getIntValue(), false };

    if (name == "32f")
        return SampleFormat { 32, true };

    return {};
}

juce::String describe (SampleFormat format)
{
    return juce::String (format.bits) + "-bit " + (format.floatingPoint ? "float" : "integer");
}

namespace
{
    bool flacHolds (SampleFormat format) { return ! format.floatingPoint && (format.bits == 16 || format.bits == 24); }

    /** The input's format as the container can hold it. */
    SampleFormat followInput (Container container, SampleFormat input)
    {
        // Float and anything above 16 bits become 24-bit; 8 and 12-bit input becomes 16-bit.
        if (container == Container::flac)
            return { input.floatingPoint || input.bits > 16 ? 24 : 16, false };

        if (input.floatingPoint)
            return { 32, true };

        // Rounds up to whole bytes so that no input bit is lost: 20 bits give 27 / 8 = 3 bytes, so
        // 24; 12 bits give 16.
        return { juce::jlimit (8, 32, (input.bits + 7) / 8 * 8), false };
    }
} // namespace

juce::Result chooseSampleFormat (Container container, std::optional<SampleFormat> asked, SampleFormat input,
                                 SampleFormat& chosen)
{
    if (! asked.has_value())
    {
        chosen = followInput (container, input);
        return juce::Result::ok();
    }

    // An explicit request is refused rather than altered, and chosen is left untouched.
    if (container == Container::flac && ! flacHolds (*asked))
        return juce::Result::fail ("FLAC holds 16 or 24-bit integers, not " + describe (*asked)
                                   + "; use --bits 16 or --bits 24, or write a .wav or .aiff file");

    chosen = *asked;
    return juce::Result::ok();
}
} // namespace render
