#pragma once

#include "processor/PresetBank.h"

#include <juce_core/juce_core.h>

namespace qor
{
/** Documents/OSKAVO/QOR-NARVE/Presets, created with its parents on every call. Without
    a Documents folder it is an empty File and nothing is created. */
juce::File presetsFolder();

/** Every "*.qorp" file (any case) directly in the presets folder, in the order of their
    full paths compared case-insensitively. Read afresh on every call. */
juce::Array<juce::File> listUserPresets();

/** Orders preset files by full path, case-insensitively: upper-cased characters compared
    one by one, a prefix first, no natural number order (Vox 10 before Vox 2). */
void sortUserPresets (juce::Array<juce::File>& files);

/** Saves the current values as a user preset under a typed name: cleaned as every preset
    name is (cleanPresetName), trimmed, made a legal file name, stored as "<name>.qorp" in
    the presets folder (replacing a file of that name), and recorded as the current preset
    name. False, with nothing saved or
    changed, when the name comes out empty or the file cannot be written. */
bool saveUserPreset (PresetBank& bank, const juce::String& typedName);

/** Gives a user preset file a typed name, made legal as for saving. Refuses (false, nothing
    changed) an empty name and a name another preset file has; a change of case only is
    allowed. The current preset name follows when it was the old name. */
bool renameUserPreset (PresetBank& bank, const juce::File& preset, const juce::String& typedName);

/** Removes a user preset file: into the system's trash where there is one, otherwise for
    good. When it was the current preset, the current preset becomes the one the host shows
    as the current program (the factory preset last applied); the sound stays as it is.
    False, with nothing changed, when the file is still there. */
bool deleteUserPreset (PresetBank& bank, const juce::File& preset);
} // namespace qor
