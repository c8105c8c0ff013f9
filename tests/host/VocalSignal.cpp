#include "VocalSignal.h"

#include <cmath>

namespace qor::host
{
namespace
{
    constexpr double twoPi = juce::MathConstants<double>::twoPi;

    struct Syllable
    {
        int start, length;
        double gain, pitchHz;
    };

    juce::Array<Syllable> planSyllables (int totalSamples, double sampleRate, juce::Random& random)
    {
        juce::Array<Syllable> syllables;
        int position = static_cast<int> (0.05 * sampleRate);

        while (position < totalSamples)
        {
            const int length = static_cast<int> ((0.12 + 0.30 * random.nextDouble()) * sampleRate);
            const double levelDb = -34.0 + 30.0 * random.nextDouble();
            syllables.add (
                { position, length, juce::Decibels::decibelsToGain (levelDb), 150.0 + 110.0 * random.nextDouble() });
            position += length + static_cast<int> ((0.06 + 0.22 * random.nextDouble()) * sampleRate);
        }

        return syllables;
    }

    // Raised-cosine attack and release of 15 ms, with a slow swell in between.
    double envelopeAt (int sampleInSyllable, int length, double sampleRate)
    {
        const double ramp = 0.015 * sampleRate;
        const double rise = juce::jmin (1.0, sampleInSyllable / ramp);
        const double fall = juce::jmin (1.0, (length - sampleInSyllable) / ramp);
        const double edge = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * juce::jmin (rise, fall));
        return edge * (0.8 + 0.2 * std::sin (twoPi * sampleInSyllable / length));
    }

    double voiceSample (double phase)
    {
        double sample = 0.0;

        for (int harmonic = 1; harmonic <= 6; ++harmonic)
            sample += std::sin (harmonic * phase) / harmonic;

        return 0.6 * sample;
    }

    void renderSyllable (juce::AudioBuffer<float>& take, const Syllable& syllable, double sampleRate)
    {
        const int end = juce::jmin (syllable.start + syllable.length, take.getNumSamples());
        double phase = 0.0;

        for (int i = syllable.start; i < end; ++i)
        {
            const int n = i - syllable.start;
            const double vibrato = 1.0 + 0.02 * std::sin (twoPi * 5.5 * n / sampleRate);
            phase += twoPi * syllable.pitchHz * vibrato / sampleRate;
            const double value = syllable.gain * envelopeAt (n, syllable.length, sampleRate) * voiceSample (phase);

            // The second channel is a slightly quieter pickup of the same voice.
            for (int ch = 0; ch < take.getNumChannels(); ++ch)
                take.addSample (ch, i, static_cast<float> (value * (1.0 - 0.2 * ch)));
        }
    }
} // namespace

juce::AudioBuffer<float> makeVocalTake (int channels, double seconds, int seed, double sampleRate)
{
    const int totalSamples = static_cast<int> (seconds * sampleRate);
    juce::AudioBuffer<float> take (channels, totalSamples);
    juce::Random random (seed);

    const float breathGain = juce::Decibels::decibelsToGain (-66.0f);

    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < totalSamples; ++i)
            take.setSample (ch, i, breathGain * (2.0f * random.nextFloat() - 1.0f));

    for (const auto& syllable : planSyllables (totalSamples, sampleRate, random))
        renderSyllable (take, syllable, sampleRate);

    return take;
}
} // namespace qor::host
