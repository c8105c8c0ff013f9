#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace snapshot
{
/** A voice-like test signal: a buzzy tone at about 190 Hz with a slow vibrato, shaped into
    syllables that swell to about -6 dBFS and fall back to a quiet floor between them. */
class VocalTone
{
public:
    explicit VocalTone (double sampleRate);

    /** Writes the next samples into every channel of the block. */
    void render (juce::AudioBuffer<float>& block, int channels);

private:
    float nextSample();

    double sampleRate;
    double phase = 0.0;
    juce::int64 position = 0;
};
} // namespace snapshot
