#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace qor::host
{
/** The plug-in's own state blob inside a VST3 host's session data (the component state). */
juce::MemoryBlock componentStateOf (const juce::MemoryBlock& session);

/** A session as the host writes it, carrying `state` as the component's state. */
juce::MemoryBlock sessionWithComponentState (const juce::MemoryBlock& state);

/** What a host would save for the plug-in now, parsed back: the "QORNARVE" tree, or nullptr. */
std::unique_ptr<juce::XmlElement> savedPluginState (juce::AudioProcessor& hostedPlugin);

/** The value stored for a parameter ID in a saved "QORNARVE" tree; NaN when absent. */
double savedValue (const juce::XmlElement& state, const char* id);
} // namespace qor::host
