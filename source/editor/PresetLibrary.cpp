/*
 * Keeps user presets as files in one folder and the bank's current preset name in step with them.
 * Typed names pass through one clean-up before they become file names, for saving and renaming
 * alike. Each operation changes the file first and the bank's name only once that has succeeded,
 * so a failure leaves the name as it was.
 */
#include "editor/PresetLibrary.h"

#include "editor/PresetFile.h"
#include "editor/PresetFormat.h"
#include "editor/UserFiles.h"
#include "processor/PluginIdentity.h"
#include "processor/PresetName.h"

#include <algorithm>

namespace qor
{
namespace
{
    /** A typed name cleaned as every preset name is, trimmed and made a legal file name. */
    juce::String legalPresetName (const juce::String& typedName)
    {
        // Trimming comes after cleaning, so spaces left at the ends by the cleaning go too. The
        // result can be empty, which callers must test.
        return juce::File::createLegalFileName (cleanPresetName (typedName).trim());
    }

    bool comesBefore (const juce::File& a, const juce::File& b)
    {
        const auto& pathA = a.getFullPathName();
        const auto& pathB = b.getFullPathName();
        // Gives 0 for "Pad.qorp" and "pad.qorp"; the exact comparison then puts the capital first.
        // Without it std::sort, which is not stable, could return them in either order.
        const auto order = pathA.compareIgnoreCase (pathB);

        // Paths equal but for case only exist where names are case-sensitive; keep them in a fixed order.
        return order != 0 ? order < 0 : pathA.compare (pathB) < 0;
    }
} // namespace

juce::File presetsFolder()
{
    const auto productFolder = vendorSubfolder (identity::productName);

    if (productFolder == juce::File())
        return {};

    const auto folder = productFolder.getChildFile ("Presets");
    folder.createDirectory();
    return folder;
}

void sortUserPresets (juce::Array<juce::File>& files) { std::sort (files.begin(), files.end(), comesBefore); }

juce::Array<juce::File> listUserPresets()
{
    const auto folder = presetsFolder();

    if (folder == juce::File())
        return {};

    auto presets = folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + presetFormat::extension);
    sortUserPresets (presets);
    return presets;
}

bool saveUserPreset (PresetBank& bank, const juce::String& typedName)
{
    const auto name = legalPresetName (typedName);
    const auto folder = presetsFolder();

    if (name.isEmpty() || folder == juce::File())
        return false;

    if (! writePresetFile (bank, folder.getChildFile (name + presetFormat::extension)))
        return false;

    bank.setCurrentPresetName (name);
    return true;
}

bool renameUserPreset (PresetBank& bank, const juce::File& preset, const juce::String& typedName)
{
    const auto name = legalPresetName (typedName);

    if (name.isEmpty() || ! preset.existsAsFile())
        return false;

    const auto oldName = presetNameOf (preset);
    const auto target = preset.getSiblingFile (name + presetFormat::extension);
    // On a file system that ignores case, renaming "vox" to "Vox" finds the preset's own file at
    // the target, so target.exists() alone would refuse it. Retyping the unchanged name counts as
    // caseOnly as well.
    const auto caseOnly = target.getFullPathName().equalsIgnoreCase (preset.getFullPathName());

    if ((target.exists() && ! caseOnly) || ! preset.moveFileTo (target))
        return false;

    // The bank knows its preset by name, not by file, so the old name decides whether it follows.
    if (bank.getCurrentPresetName() == oldName)
        bank.setCurrentPresetName (name);

    return true;
}

bool deleteUserPreset (PresetBank& bank, const juce::File& preset)
{
    // The existence test must come first, as JUCE reports deleting a missing file as success.
    // deleteFile runs only when moveToTrash fails.
    if (! preset.existsAsFile() || ! (preset.moveToTrash() || preset.deleteFile()))
        return false;

    // Only the name changes here; no parameter is touched.
    if (bank.getCurrentPresetName() == presetNameOf (preset))
        bank.setCurrentPresetName (bank.getFactoryPresetName (bank.getCurrentProgramIndex()));

    return true;
}
} // namespace qor
