#pragma once

#include "processor/PresetBank.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qor
{
/** Item IDs of the preset menu. Factory preset i is firstFactoryItem + i, user preset i
    is firstUserItem + i. */
struct PresetMenuItem
{
    enum : int
    {
        firstFactoryItem = 1,
        lastFactoryItem = 999,
        firstUserItem = 1000,
        lastUserItem = 4999,
        savePreset = 5000,
        openPresetsFolder = 5001,
        renamePreset = 5002,
        deletePreset = 5003
    };
};

/** "FACTORY" with the factory presets, "MY PRESETS" with the given user presets (only
    when there are any), then "Save preset...", "Rename preset..." and "Delete preset..."
    (only while the current preset is one of the user presets) and "Open presets folder".
    The preset whose name is the bank's current preset name is ticked, in both sections. */
juce::PopupMenu buildPresetMenu (const PresetBank& bank, const juce::Array<juce::File>& userPresets);

/** Carries out a preset menu result. userPresets is the list the menu was built from;
    target is where the save dialog opens. Applying a preset, even a user file that no
    longer loads, runs onPresetChanged; 0 and unknown results do nothing. */
void handlePresetMenuResult (int result, PresetBank& bank, const juce::Array<juce::File>& userPresets,
                             juce::Component& target, const std::function<void()>& onPresetChanged);

/** Builds the preset menu from the presets folder and shows it at target; returns at
    once. The result is handled once, on the message thread, while target still exists. */
void showPresetMenu (PresetBank& bank, juce::Component& target, std::function<void()> onPresetChanged);
} // namespace qor
