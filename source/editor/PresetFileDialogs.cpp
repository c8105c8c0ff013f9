/*
 * Asks the user before a preset file is renamed or deleted, then acts on the answer. Each show
 * function builds a dialog and gives it a callback for when it closes; that callback passes the
 * result to the matching complete function, which is where the file is touched. The bank comes
 * back from the dialog as a pointer that may be null, and the target component is held weakly,
 * because either may be gone by the time the user answers.
 */
#include "editor/PresetFileDialogs.h"

#include "editor/PresetDialog.h"
#include "editor/PresetFile.h"
#include "editor/PresetLibrary.h"

namespace qor
{
namespace
{
    // Key of the text editor: the same constant adds the field and reads it back once the dialog
    // closes, so both uses must agree.
    constexpr const char* nameField = "name";

    void reportIfStillThere (const juce::Component::SafePointer<juce::Component>& target,
                             const std::function<void()>& onPresetChanged)
    {
        if (target != nullptr && onPresetChanged != nullptr)
            onPresetChanged();
    }

    // The quotation marks are spelled as UTF-8 bytes and need fromUTF8, since a plain char literal
    // given to juce::String is expected to be ASCII.
    juce::String quoted (const juce::File& preset)
    {
        return juce::String::fromUTF8 ("\xe2\x80\x9c") + presetNameOf (preset)
            + juce::String::fromUTF8 ("\xe2\x80\x9d");
    }
} // namespace

void completeRenameDialog (int result, const juce::String& typedName, PresetBank* bank, const juce::File& preset,
                           const juce::Component::SafePointer<juce::Component>& target,
                           const std::function<void()>& onPresetChanged)
{
    // The order of the tests matters: the bank is dereferenced only after the null test, and a
    // refused rename stops before the callback. A vanished target skips the callback alone, not
    // the rename.
    if (result == PresetDialog::confirmResult && bank != nullptr && renameUserPreset (*bank, preset, typedName))
        reportIfStillThere (target, onPresetChanged);
}

void completeDeleteDialog (int result, PresetBank* bank, const juce::File& preset,
                           const juce::Component::SafePointer<juce::Component>& target,
                           const std::function<void()>& onPresetChanged)
{
    if (result == PresetDialog::confirmResult && bank != nullptr && deleteUserPreset (*bank, preset))
        reportIfStillThere (target, onPresetChanged);
}

void showRenameDialog (PresetBank& bank, const juce::File& preset, juce::Component& target,
                       std::function<void()> onPresetChanged)
{
    auto* dialog = new PresetDialog ("Rename preset", "New name for " + quoted (preset) + ":", target, bank);
    dialog->addTextEditor (nameField, presetNameOf (preset), {}, false);
    dialog->addButton ("RENAME", PresetDialog::confirmResult, juce::KeyPress (juce::KeyPress::returnKey));
    // Cancelling gives 0, which is not confirmResult, so completeRenameDialog leaves the file
    // alone.
    dialog->addButton ("CANCEL", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    juce::Component::SafePointer<juce::Component> safeTarget (&target);
    dialog->open (
        [preset, safeTarget, onPresetChanged = std::move (onPresetChanged)] (int result, PresetDialog& closed)
        {
            completeRenameDialog (result, closed.getTextEditorContents (nameField), closed.getBank(), preset,
                                  safeTarget, onPresetChanged);
        });
}

void showDeleteDialog (PresetBank& bank, const juce::File& preset, juce::Component& target,
                       std::function<void()> onPresetChanged)
{
    auto* dialog = new PresetDialog (
        "Delete preset", "Delete " + quoted (preset) + "? The file goes to the trash where the system has one.", target,
        bank);
    dialog->addButton ("DELETE", PresetDialog::confirmResult, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("CANCEL", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    juce::Component::SafePointer<juce::Component> safeTarget (&target);
    // The file and the callback are captured by value because this function's arguments are gone
    // when the dialog closes; safeTarget turns null if the component is deleted first.
    dialog->open ([preset, safeTarget, onPresetChanged = std::move (onPresetChanged)] (int result, PresetDialog& closed)
                  { completeDeleteDialog (result, closed.getBank(), preset, safeTarget, onPresetChanged); });
}
} // namespace qor
