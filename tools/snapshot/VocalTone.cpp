/*
 * Synthesises a mono harmonic tone sample by sample and copies it to several channels. The phase
 * and sample position persist between render calls, so consecutive blocks join without a click.
 */
#include "VocalTone.h"

#include <cmath>

namespace snapshot
{
namespace
{
    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    constexpr double fundamentalHz = 190.0;
    constexpr double vibratoHz = 5.5, vibratoDepth = 0.012;
    constexpr double syllableHz = 2.6;
    constexpr int harmonics = 12;
} // namespace

VocalTone::VocalTone (double rate)
    : sampleRate (rate)
{
}

float VocalTone::nextSample()
{
    const auto t = static_cast<double> (position++) / sampleRate;
    const auto frequency = fundamentalHz * (1.0 + vibratoDepth * std::sin (twoPi * vibratoHz * t));
    // Phase is accumulated so vibrato bends the pitch without jumps; wrapping by a full turn is
    // harmless because every harmonic multiplier is an integer.
    phase = std::fmod (phase + twoPi * frequency / sampleRate, twoPi);

    // Harmonics falling off at 1/k, a little brighter around the second formant.
    double voice = 0.0;

    for (int k = 1; k <= harmonics; ++k)
    {
        const auto formant = (k >= 4 && k <= 7) ? 1.8 : 1.0;
        voice += formant * std::sin (static_cast<double> (k) * phase) / static_cast<double> (k);
    }

    // Syllables: a raised-cosine swell from a -50 dB floor, starting loud.
    const auto swell = 0.5 + 0.5 * std::cos (twoPi * syllableHz * t);
    // A swell of 0 gives 0.003, 0.5 about 0.18, and 1 gives 0.503.
    const auto envelope = 0.003 + 0.5 * std::pow (swell, 1.5);
    return static_cast<float> (0.45 * envelope * voice);
}

void VocalTone::render (juce::AudioBuffer<float>& block, int channels)
{
    // The channel count must not exceed the block's own.
    for (int i = 0; i < block.getNumSamples(); ++i)
    {
        // Drawn once per frame, since each call advances the state; all channels stay identical.
        const auto sample = nextSample();

        for (int c = 0; c < channels; ++c)
            block.setSample (c, i, sample);
    }
}
} // namespace snapshot
