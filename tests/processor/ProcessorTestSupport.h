#pragma once

#include "processor/NarveProcessor.h"

#include <array>

namespace qor::test
{
using ParameterValues = std::array<float, ParameterIds::count>;

/** The parameter's value in real units, as the audio thread reads it. */
float valueOf (NarveProcessor& processor, const char* id);

/** Sets a parameter in real units the way a host does. */
void setValue (NarveProcessor& processor, const char* id, float value);

/** All sixteen values in real units, in layout order. */
ParameterValues valuesOf (NarveProcessor& processor);

/** What the processor saves now, as a host gets it. */
juce::MemoryBlock saveOf (NarveProcessor& processor);

/** Gives the processor a saved state, as a host does. */
void restore (NarveProcessor& processor, const juce::MemoryBlock& block);

// Channel counts for tables of layouts (tables hold no channel sets: static ones
// outlive the framework's leak detector).
constexpr int off = 0, mono = 1, stereo = 2, surround = 6;

/** Disabled for 0 channels, else the usual set for that count (6 is 5.1). */
juce::AudioChannelSet channelSet (int channels);

/** Sets the main buses and the sidechain; a disabled set switches the sidechain off. */
bool setLayout (NarveProcessor& processor, const juce::AudioChannelSet& main, const juce::AudioChannelSet& sidechain);

/** A sine of the given amplitude on every channel. */
juce::AudioBuffer<float> makeSine (int channels, int samples, float amplitude, float hz = 1000.0f,
                                   double sampleRate = 48000.0);

/** Runs one host block. */
void process (NarveProcessor& processor, juce::AudioBuffer<float>& buffer);

/** Largest absolute sample of one channel in [start, end). */
float peakOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int end);
} // namespace qor::test
