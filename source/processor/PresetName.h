#pragma once

#include <juce_core/juce_core.h>

namespace qor
{
/** The longest preset name kept, in characters: as long as a file name may be (the
    framework's legal file names stop there too) and more than the preset box shows. */
constexpr int maxPresetNameLength = 128;

/** A preset name as the program keeps it, whatever its source (a saved state, a preset
    file's name, a typed name): without control characters other than tab and without
    the characters XML cannot carry (so every save of it is well-formed), cut to
    maxPresetNameLength characters. Cleaning a cleaned name changes nothing. */
juce::String cleanPresetName (const juce::String& name);
} // namespace qor
