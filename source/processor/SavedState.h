#pragma once

#include "processor/PresetBank.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace qor
{
/** Writes the parameter tree with the preset name and the format version as the
    framework's binary XML. */
void saveState (juce::AudioProcessorValueTreeState& parameters, PresetBank& bank, juce::MemoryBlock& destination);

/** Restores a blob written by saveState: one value per parameter and the preset name,
    nothing else, so the next save is as plain as a fresh one; anything foreign or
    damaged is ignored. True when the blob was taken. */
bool restoreState (juce::AudioProcessorValueTreeState& parameters, PresetBank& bank, const void* data, int sizeInBytes);
} // namespace qor
