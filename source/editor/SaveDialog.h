#pragma once

#include "processor/PresetBank.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qor
{
/** The name the save dialog offers: the current preset's, or "My preset" instead of
    the starting name "Default". */
juce::String suggestedPresetName (const juce::String& currentPresetName);

/** What the save dialog does once it closes: on SAVE (1) the typed name is saved as a
    user preset; onPresetChanged then runs only if the save succeeded and target still
    exists, so a dialog outliving its editor still saves but calls nothing into it. A
    null bank (its processor has been deleted) saves nothing. */
void completeSaveDialog (int result, const juce::String& typedName, PresetBank* bank,
                         const juce::Component::SafePointer<juce::Component>& target,
                         const std::function<void()>& onPresetChanged);

/** Opens the "Save preset" dialog over target without blocking; it deletes itself when
    dismissed, and closes without saving as soon as it finds the bank deleted. */
void showSaveDialog (PresetBank& bank, juce::Component& target, std::function<void()> onPresetChanged);
} // namespace qor
