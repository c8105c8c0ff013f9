/*
 * Asks for a preset name and saves the current values under it. showSaveDialog fills the field
 * with suggestedPresetName and returns after opening the dialog; on closing, the typed text and
 * the dialog's bank go to completeSaveDialog, which saves and then notifies the editor.
 */
#include "editor/SaveDialog.h"

#include "editor/PresetDialog.h"
#include "editor/PresetLibrary.h"

namespace qor
{
namespace
{
    // The text field is created and read back under this one name, so both uses must stay the
    // same.
    constexpr const char* nameField = "name";
} // namespace

juce::String suggestedPresetName (const juce::String& currentPresetName)
{
    // The comparison is exact: "default" would be offered unchanged.
    return currentPresetName == "Default" ? juce::String ("My preset") : currentPresetName;
}

void completeSaveDialog (int result, const juce::String& typedName, PresetBank* bank,
                         const juce::Component::SafePointer<juce::Component>& target,
                         const std::function<void()>& onPresetChanged)
{
    // saveUserPreset must stay last, as it writes the file: a cancelled dialog or a null bank ends
    // the test before it.
    if (result != PresetDialog::confirmResult || bank == nullptr || ! saveUserPreset (*bank, typedName))
        return;

    if (target != nullptr && onPresetChanged != nullptr)
        onPresetChanged();
}

void showSaveDialog (PresetBank& bank, juce::Component& target, std::function<void()> onPresetChanged)
{
    auto* dialog = new PresetDialog ("Save preset", "Name for your preset:", target, bank);
    dialog->addTextEditor (nameField, suggestedPresetName (bank.getCurrentPresetName()), {}, false);
    dialog->addButton ("SAVE", PresetDialog::confirmResult, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("CANCEL", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    juce::Component::SafePointer<juce::Component> safeTarget (&target);
    dialog->open (
        [safeTarget, onPresetChanged = std::move (onPresetChanged)] (int result, PresetDialog& closed)
        {
            // The text is read here because the field belongs to the dialog, which deletes itself
            // once dismissed.
            completeSaveDialog (result, closed.getTextEditorContents (nameField), closed.getBank(), safeTarget,
                                onPresetChanged);
        });
}
} // namespace qor
