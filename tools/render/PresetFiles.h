#pragma once

#include "processor/NarveProcessor.h"

#include <optional>

namespace render
{
/** The preset file that a --preset value names: one that names an existing file, or
    ends in ".qorp" in any case, is a path (relative to the working directory); any
    other value is a factory preset name, and the result is empty. */
std::optional<juce::File> presetFileNamedBy (const juce::String& presetArgument);

/** Loads a preset file over the processor's current values; on failure nothing has
    changed and the message says what is wrong with the file. */
juce::Result loadPresetFile (NarveProcessor& processor, const juce::File& file);

/** Writes the preset file of the processor's current values, replacing the whole file. */
juce::Result savePresetFile (NarveProcessor& processor, const juce::File& file);
} // namespace render
