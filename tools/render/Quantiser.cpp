/*
 * Scales, dithers, rounds and limits each sample, then shifts it to the top of a 32-bit word. The
 * random generator and the clip count run on between calls, so the order of calls decides which
 * noise a sample gets.
 */
#include "Quantiser.h"

#include <cmath>

namespace render
{
// For 16 bits the legal values run from -32768 to 32767, so full scale is one step too high on the
// positive side.
Quantiser::Quantiser (int bitsPerSample)
    : bits (bitsPerSample)
    , scale (std::ldexp (1.0, bitsPerSample - 1))
    , largest (scale - 1.0)
    , smallest (-scale)
{
}

double Quantiser::triangularNoise() noexcept
{
    return static_cast<double> (random.nextFloat()) - static_cast<double> (random.nextFloat());
}

void Quantiser::quantise (const float* source, int* destination, int numSamples) noexcept
{
    const bool dithered = bits < 32;
    const int shift = 32 - bits;

    for (int i = 0; i < numSamples; ++i)
    {
        auto value = std::floor (static_cast<double> (source[i]) * scale + (dithered ? triangularNoise() : 0.0) + 0.5);

        if (! (value <= largest))
        {
            // NaN too: a sample that is no number is written as silence, and counted.
            value = std::isnan (value) ? 0.0 : largest;
            ++clipped;
        }
        else if (value < smallest)
        {
            value = smallest;
            ++clipped;
        }

        // Shifts as unsigned to avoid left-shifting a negative number; at 16 bits, 1 becomes
        // 65536.
        destination[i] = static_cast<int> (static_cast<juce::uint32> (static_cast<juce::int32> (value)) << shift);
    }
}
} // namespace render
