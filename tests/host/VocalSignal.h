#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace qor::host
{
/** A vocal-like take: sung syllables (a vibrato tone with a few harmonics under a
    syllable envelope, at levels from quiet to loud) separated by near-silent gaps
    that hold only a faint breath noise. The same seed gives the same take. */
juce::AudioBuffer<float> makeVocalTake (int channels, double seconds, int seed, double sampleRate = 48000.0);
} // namespace qor::host
