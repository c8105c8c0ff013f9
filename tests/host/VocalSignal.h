#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace qor::host
{
/** The tests' generated vocal take (support/VocalSignal.h) in a buffer of the given
    channels: the take's left channel, its right one second. The same seed gives the
    same take. */
juce::AudioBuffer<float> makeVocalTake (int channels, double seconds, int seed, double sampleRate = 48000.0);
} // namespace qor::host
