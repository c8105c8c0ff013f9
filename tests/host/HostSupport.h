#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace qor::host
{
using Set = juce::AudioChannelSet;

/** The plug-in bundles as the build wrote them, or the installed ones that the
    environment variables QOR_VST3_BUNDLE and QOR_LV2_BUNDLE name (the package test). */
juce::File builtVst3Bundle();
juce::File builtLv2Bundle();

inline constexpr double sampleRate = 48000.0;
inline constexpr int blockSize = 512;
inline constexpr const char* lv2Uri = "https://korvi.audio/plugins/qor-narve";

/** The factory presets in their own order. */
inline constexpr const char* factoryPresetNames[] = {
    "Default",    "Record Safe",    "Rap Vocal Upfront", "Trap Tight",          "Reggaeton Punch", "R&B Smooth",
    "Pop Polish", "Gentle Leveler", "Parallel Punch",    "Backing Vocals Glue", "Noise Gate Only", "Kill The Room"
};

/** The channel set of a bus with this many channels: 0 disabled, 1 mono, 2 stereo,
    6 5.1 surround. Test tables keep counts: channel sets in static tables would outlive
    the framework's leak detector. */
Set channelSet (int channels);

/** Main buses `main` in and out, the sidechain bus as given (disabled switches it off). */
juce::AudioProcessor::BusesLayout makeLayout (const Set& main, const Set& sidechain);

/** The hosted or in-process parameter with this display name, or nullptr. */
juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& processor, const juce::String& name);

/** The index of the program with this name; -1 (with a test failure) when there is none. */
int programNamed (juce::AudioProcessor& processor, const juce::String& name);

/** Renders `input` (and the sidechain, when the layout has one) through the processor in
    host blocks of these lengths, taken in turn and over again (none longer than the
    processor was prepared for); returns the main output. */
juce::AudioBuffer<float> render (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                 const juce::AudioBuffer<float>& sidechain,
                                 const std::vector<int>& blockLengths = { blockSize });

/** Largest absolute sample difference over all channels; infinity when the shapes differ. */
float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);
} // namespace qor::host
