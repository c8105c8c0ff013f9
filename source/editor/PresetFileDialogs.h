#pragma once

#include "processor/PresetBank.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qor
{
/** What the rename dialog does once closed: on RENAME (1) the preset file takes the typed
    name (renameUserPreset) and onPresetChanged runs if it did and target still exists. */
void completeRenameDialog (int result, const juce::String& typedName, PresetBank* bank, const juce::File& preset,
                           const juce::Component::SafePointer<juce::Component>& target,
                           const std::function<void()>& onPresetChanged);

/** What the delete confirmation does once closed: on DELETE (1) the preset file goes
    (deleteUserPreset), the current preset becoming the one the host shows, and onPresetChanged runs if it did and
   target still exists. */
void completeDeleteDialog (int result, PresetBank* bank, const juce::File& preset,
                           const juce::Component::SafePointer<juce::Component>& target,
                           const std::function<void()>& onPresetChanged);

/** "Rename preset" with the preset's name to edit, RENAME on Return, CANCEL on Escape. */
void showRenameDialog (PresetBank& bank, const juce::File& preset, juce::Component& target,
                       std::function<void()> onPresetChanged);

/** "Delete preset", asking to confirm, DELETE on Return, CANCEL on Escape. */
void showDeleteDialog (PresetBank& bank, const juce::File& preset, juce::Component& target,
                       std::function<void()> onPresetChanged);
} // namespace qor
