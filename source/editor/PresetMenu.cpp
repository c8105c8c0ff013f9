/*
 * Builds the preset menu and carries out the chosen item. An item ID encodes a position in the
 * factory list or in the user preset list, so building and handling must use the same list;
 * showPresetMenu reads the folder once and keeps that copy until the result arrives. Presets are
 * applied at once and reported through onPresetChanged, while save, rename and delete open a
 * dialog that gets the callback instead. Rename and delete act on the bank's current preset, not
 * on a position in the menu.
 */
#include "editor/PresetMenu.h"

#include "editor/PlatformShell.h"
#include "editor/PresetFile.h"
#include "editor/PresetFileDialogs.h"
#include "editor/PresetLibrary.h"
#include "editor/SaveDialog.h"

namespace qor
{
namespace
{
    void addFactoryPresets (juce::PopupMenu& menu, const PresetBank& bank, const juce::String& current)
    {
        menu.addSectionHeader ("FACTORY");

        for (int i = 0; i < bank.getNumFactoryPresets(); ++i)
        {
            const auto name = bank.getFactoryPresetName (i);
            // The zero-based position is added to the first ID, so the third factory preset gets 1
            // + 2 = 3. No item may have ID 0, which JUCE returns for a menu dismissed without a
            // choice.
            menu.addItem (PresetMenuItem::firstFactoryItem + i, name, true, name == current);
        }
    }

    void addUserPresets (juce::PopupMenu& menu, const juce::Array<juce::File>& userPresets, const juce::String& current)
    {
        if (userPresets.isEmpty())
            return;

        menu.addSectionHeader ("MY PRESETS");

        for (int i = 0; i < userPresets.size(); ++i)
        {
            const auto name = presetNameOf (userPresets.getReference (i));
            // The ID holds only the position, not the file, so the list must keep its order until
            // the result is handled.
            menu.addItem (PresetMenuItem::firstUserItem + i, name, true, name == current);
        }
    }

    void openPresetsFolder()
    {
        const auto folder = presetsFolder();

        // The folder is an empty File when there is no documents folder, and may not exist if it
        // could not be created; in both cases nothing is opened.
        if (folder.getFullPathName().isNotEmpty() && folder.isDirectory())
            platform::openFolder (folder);
    }

    bool isBetween (int value, int first, int last) noexcept { return value >= first && value <= last; }

    /** The file of the current preset when it is a user preset (not one named like a
        factory preset); an empty File otherwise. */
    juce::File currentUserPreset (const PresetBank& bank, const juce::Array<juce::File>& userPresets)
    {
        // The bank's index counts factory presets first and user presets after them. With 20
        // factory presets, index 22 gives user preset 2, while index 5 gives -15 and so no user
        // preset.
        const auto index = bank.findCurrentPresetIndex (userPresets) - bank.getNumFactoryPresets();
        return index >= 0 ? userPresets[index] : juce::File();
    }
} // namespace

juce::PopupMenu buildPresetMenu (const PresetBank& bank, const juce::Array<juce::File>& userPresets)
{
    const auto current = bank.getCurrentPresetName();
    juce::PopupMenu menu;

    addFactoryPresets (menu, bank, current);
    addUserPresets (menu, userPresets, current);
    menu.addSeparator();
    menu.addItem (PresetMenuItem::savePreset, "Save preset...", true, false);

    // Uses the same lookup as handlePresetMenuResult, so the two items are offered under the
    // condition on which they are later carried out.
    if (currentUserPreset (bank, userPresets) != juce::File())
    {
        menu.addItem (PresetMenuItem::renamePreset, "Rename preset...", true, false);
        menu.addItem (PresetMenuItem::deletePreset, "Delete preset...", true, false);
    }

    menu.addItem (PresetMenuItem::openPresetsFolder, "Open presets folder", true, false);
    return menu;
}

void handlePresetMenuResult (int result, PresetBank& bank, const juce::Array<juce::File>& userPresets,
                             juce::Component& target, const std::function<void()>& onPresetChanged)
{
    // Lets the branches below report a change without each checking for an empty callback.
    const auto presetChanged = [&onPresetChanged]
    {
        if (onPresetChanged != nullptr)
            onPresetChanged();
    };

    if (isBetween (result, PresetMenuItem::firstFactoryItem, PresetMenuItem::lastFactoryItem))
    {
        // Undoes the offset added when the menu was built: result 3 is factory preset 2, counted
        // from zero.
        bank.applyFactoryPreset (result - PresetMenuItem::firstFactoryItem);
        presetChanged();
    }
    else if (isBetween (result, PresetMenuItem::firstUserItem, PresetMenuItem::lastUserItem))
    {
        // A position past the list's end is an empty file, which simply fails to load.
        bank.loadPresetFile (userPresets[result - PresetMenuItem::firstUserItem]);
        presetChanged();
    }
    else if (result == PresetMenuItem::savePreset)
    {
        // Nothing has changed yet when this returns, so the callback is passed on for the dialog
        // to run after a successful save.
        showSaveDialog (bank, target, onPresetChanged);
    }
    else if (result == PresetMenuItem::openPresetsFolder)
    {
        openPresetsFolder();
    }
    else if (const auto preset = currentUserPreset (bank, userPresets);
             preset != juce::File() && result == PresetMenuItem::renamePreset)
    {
        showRenameDialog (bank, preset, target, onPresetChanged);
    }
    else if (preset != juce::File() && result == PresetMenuItem::deletePreset)
    {
        // preset comes from the condition of the branch above and is still in scope here. It is
        // looked up when the result arrives, so it follows the bank's current name at that moment,
        // not the one shown when the menu opened.
        showDeleteDialog (bank, preset, target, onPresetChanged);
    }
}

void showPresetMenu (PresetBank& bank, juce::Component& target, std::function<void()> onPresetChanged)
{
    const auto userPresets = listUserPresets();
    auto menu = buildPresetMenu (bank, userPresets);

    // The menu is a window of its own; give it the editor's look so it follows the theme.
    menu.setLookAndFeel (&target.getLookAndFeel());

    juce::Component::SafePointer<juce::Component> safeTarget (&target);
    // The menu is shown asynchronously, so the list is captured by value and the target weakly.
    // The bank is captured by reference and reached only while target exists, so it must live at
    // least as long as target.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target),
                        [&bank, userPresets, safeTarget, onPresetChanged = std::move (onPresetChanged)] (int result)
                        {
                            if (auto* stillThere = safeTarget.getComponent())
                                handlePresetMenuResult (result, bank, userPresets, *stillThere, onPresetChanged);
                        });
}
} // namespace qor
