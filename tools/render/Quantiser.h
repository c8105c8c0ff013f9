#pragma once

#include <juce_core/juce_core.h>

namespace render
{
/** Turns float samples into integers of a given width, left-justified in 32 bits as the
    framework's writers take them. Below 32 bits it adds TPDF dither (two uniform values
    of one step each, summed) before rounding, so the rounding error is no distortion of
    the signal but a steady noise floor; 32-bit integers hold every float sample exactly
    enough to need none. Samples beyond full scale are clipped and counted. The noise
    comes from a fixed seed, so a render can be repeated bit for bit. */
class Quantiser
{
public:
    explicit Quantiser (int bits);

    void quantise (const float* source, int* destination, int numSamples) noexcept;

    juce::int64 clippedSamples() const noexcept { return clipped; }

private:
    double triangularNoise() noexcept;

    int bits;
    double scale;
    double largest, smallest;
    juce::Random random { 0x5eed };
    juce::int64 clipped = 0;
};
} // namespace render
