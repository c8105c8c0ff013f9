#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace qor::windows
{
inline constexpr double sampleRate = 48000.0;
inline constexpr int blockSize = 512;

/** A path of the build machine as this program sees it under Wine, whose drive Z: is
    the build machine's root folder. */
juce::File buildMachineFile (const juce::String& path);

/** The DLL inside the built VST3 bundle, or inside the installed one that the
    environment variable QOR_VST3_BUNDLE names (a Windows path): JUCE's Windows VST3
    hosting opens the DLL, not the bundle folder. */
juce::File builtModule();

/** What the host's plug-in scan reports for the built module. */
juce::OwnedArray<juce::PluginDescription> scanModule();

/** A new hosted instance of the module at 48 kHz and 512-sample blocks; nullptr (with a
    test failure) when the host cannot open it. */
std::unique_ptr<juce::AudioPluginInstance> createInstance();

/** The parameter with this display name, or nullptr. */
juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& processor, const juce::String& name);

/** Main buses in and out with `channels` channels each, the sidechain bus off. */
juce::AudioProcessor::BusesLayout mainOnlyLayout (int channels);
} // namespace qor::windows
