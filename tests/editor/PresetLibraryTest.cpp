/*
 * Tests the user's preset folder: where it lies, which files are listed and in what order, how a
 * typed name becomes a file, and how the bank steps through factory and user presets. Index and
 * step rest on the sorted listing, with user presets placed after the factory ones. Several tests
 * build the folder's contents first, then set the current name, then act, because the position in
 * the list is found from that name. Tables that need a fresh folder delete the documents folder at
 * the start of each case.
 */
#include "support/FileTestSupport.h"

#include "editor/PresetFile.h"
#include "editor/PresetLibrary.h"
#include "editor/files/FileReplace.h"
#include "processor/NarveProcessor.h"

namespace qor::test
{
namespace
{
    // Puts the path together without calling presetsFolder(), so it gives an independent value to
    // compare with and leaves the disk alone.
    juce::File expectedPresetsFolder()
    {
        return documents().getChildFile ("OSKAVO").getChildFile ("QOR-NARVE").getChildFile ("Presets");
    }

    juce::StringArray namesOf (const juce::Array<juce::File>& files)
    {
        juce::StringArray names;

        for (const auto& file : files)
            names.add (file.getFileName());

        return names;
    }

    // The bare root element is enough for a file that loads and changes the current name. The
    // order of the names given here does not matter, since the listing sorts them.
    void addUserPresets (const juce::StringArray& names)
    {
        for (const auto& name : names)
            writeBytes (presetsFolder().getChildFile (name + ".qorp"), "<QORPRESET/>");
    }

    class PresetLibrary : public CleanDocuments
    {
    protected:
        NarveProcessor processor;
        PresetBank& bank = processor.getPresetBank();
    };
} // namespace

TEST_F (PresetLibrary, FolderIsCreatedWithItsParentsApartFromTheSettingsFolder)
{
    // Has to come first: this call of presetsFolder() is what the next two checks look at on disk.
    EXPECT_EQ (presetsFolder(), expectedPresetsFolder());
    EXPECT_TRUE (expectedPresetsFolder().isDirectory());
    EXPECT_EQ (entriesOf (documents().getChildFile ("OSKAVO")), juce::StringArray ("QOR-NARVE"));
}

// The extension is matched without regard to case, so "c.QORP" counts. Left out are "qorp", which
// has no dot, the file in "sub", and a folder whose name ends in ".qorp".
TEST_F (PresetLibrary, ListsPresetFilesDirectlyInTheFolderOnly)
{
    for (const auto* name : { "b.qorp", "A.qorp", "c.QORP", "notes.txt", "qorp", "sub/d.qorp" })
        writeBytes (presetsFolder().getChildFile (name), "<QORPRESET/>");

    ASSERT_TRUE (presetsFolder().getChildFile ("folder.qorp").createDirectory());

    EXPECT_EQ (namesOf (listUserPresets()), juce::StringArray ("A.qorp", "b.qorp", "c.QORP"));
}

TEST_F (PresetLibrary, AFileBeingWrittenIsNotListed)
{
    // Starts with one dummy entry, so the list can be empty afterwards only if the callback ran
    // and the listing found nothing.
    juce::Array<juce::File> seenDuringWrite { juce::File() };
    const auto target = presetsFolder().getChildFile ("New.qorp");

    ASSERT_TRUE (replaceFileWith (target,
                                  [&] (juce::OutputStream& out)
                                  {
                                      seenDuringWrite = listUserPresets();
                                      out << "<QORPRESET/>";
                                  }));
    EXPECT_TRUE (seenDuringWrite.isEmpty());
    EXPECT_EQ (namesOf (listUserPresets()), juce::StringArray ("New.qorp"));
}

// A plain file stands where the parent folder would be, so the presets folder cannot be created.
// The listing then comes back empty.
TEST_F (PresetLibrary, NoFolderMeansNoUserPresets)
{
    writeBytes (documents().getChildFile ("OSKAVO").getChildFile ("QOR-NARVE"), "a file where the folder belongs");

    EXPECT_TRUE (listUserPresets().isEmpty());
}

// Characters are compared one by one. "Vox 2.qorp" precedes "Vox.qorp" because a space sorts
// before a dot, and "Vox 10" precedes "Vox 2" because '1' sorts before '2'. All files share one
// folder, so the names decide; they need not exist.
TEST_F (PresetLibrary, SortsWholePathsIgnoringCaseWithoutNaturalNumbers)
{
    const struct
    {
        juce::StringArray given, sorted;
    } cases[] = {
        { { "b.qorp", "A.qorp", "c.qorp" }, { "A.qorp", "b.qorp", "c.qorp" } },
        { { "Vox.qorp", "Vox 2.qorp" }, { "Vox 2.qorp", "Vox.qorp" } },
        { { "Vox 2.qorp", "Vox 10.qorp" }, { "Vox 10.qorp", "Vox 2.qorp" } },
        { { "a_.qorp", "aB.qorp" }, { "aB.qorp", "a_.qorp" } }, // compared in upper case: 'B' < '_' < 'b'
        { { "Vox.qorp", "Vox" }, { "Vox", "Vox.qorp" } },       // a prefix first
    };

    for (const auto& c : cases)
    {
        juce::Array<juce::File> files;

        for (const auto& name : c.given)
            files.add (expectedPresetsFolder().getChildFile (name));

        sortUserPresets (files);
        EXPECT_EQ (namesOf (files), c.sorted) << c.given.joinIntoString (", ");
    }
}

// Outer spaces are trimmed first and illegal characters removed after that. " Vox : " is trimmed
// to "Vox :" and then loses the colon, which leaves "Vox " with its space. If nothing is left, no
// file is written and saving returns false.
TEST_F (PresetLibrary, SavesUnderTheTypedNameMadeLegal)
{
    const struct
    {
        const char* typed;
        const char* name; // nullptr: nothing saved
    } cases[] = {
        { "Warm Vox", "Warm Vox" },  { "  Warm: Vox?  ", "Warm Vox" },
        { "Lead.Vox", "Lead.Vox" },  { " Vox : ", "Vox " }, // trimmed before the characters go
        { "\"Air\" <#1>", "Air 1" }, { "", nullptr },
        { "   ", nullptr },          { " :?*/ ", nullptr },
        { "Bell\aVox", "BellVox" },  { "A\r\nB", "AB" }, // control characters go
        { " \x0cVox ", "Vox" },      { "\x01\x1b", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // Clears the file saved by the previous case, so the listing below shows what this one
        // did.
        documents().deleteRecursively();
        // A name that no case produces, which makes it visible whether saving renamed the current
        // preset.
        bank.setCurrentPresetName ("Before");

        EXPECT_EQ (saveUserPreset (bank, c.typed), c.name != nullptr);
        EXPECT_EQ (bank.getCurrentPresetName(), c.name != nullptr ? c.name : "Before");
        EXPECT_EQ (namesOf (listUserPresets()),
                   c.name != nullptr ? juce::StringArray (juce::String (c.name) + ".qorp") : juce::StringArray());
    }
}

TEST_F (PresetLibrary, SavingOverAnExistingPresetReplacesIt)
{
    writeBytes (presetsFolder().getChildFile ("Mine.qorp"), "old");
    // Lies beside the presets folder and not in it. The parent already exists, because writing
    // "Mine.qorp" went through presetsFolder() before.
    const auto reference = expectedPresetsFolder().getSiblingFile ("reference.qorp");
    ASSERT_TRUE (writePresetFile (bank, reference));

    ASSERT_TRUE (saveUserPreset (bank, "Mine"));
    // Equal bytes show that nothing of the old content remains. The reference comes from the same
    // bank with unchanged values.
    EXPECT_EQ (readBytes (presetsFolder().getChildFile ("Mine.qorp")), readBytes (reference));
}

// The current name changes only with a successful save, so a failed one must leave the starting
// name.
TEST_F (PresetLibrary, SavingWithoutAFolderChangesNothing)
{
    writeBytes (documents().getChildFile ("OSKAVO").getChildFile ("QOR-NARVE"), "a file where the folder belongs");

    EXPECT_FALSE (saveUserPreset (bank, "Mine"));
    EXPECT_EQ (bank.getCurrentPresetName(), "Default");
}

// The factory presets take 0 to 11, then the sorted user files follow: "A" is 12 and "b" is 13.
// The user's "Default" would be 14, but the factory preset of that name is met first and gives 0.
// Names must match in case, so "default" and "a" give -1.
TEST_F (PresetLibrary, CurrentIndexIsFactoryFirstThenUserListOrder)
{
    addUserPresets ({ "b", "A", "Default" });
    const auto users = listUserPresets(); // A, b, Default

    const struct
    {
        const char* current;
        int index;
    } cases[] = {
        { "Default", 0 }, { "Kill The Room", 11 }, { "A", 12 }, { "b", 13 }, { "default", -1 }, { "a", -1 },
        { "", -1 },       { "Deleted Since", -1 },
    };

    for (const auto& c : cases)
    {
        bank.setCurrentPresetName (c.current);
        EXPECT_EQ (bank.findCurrentPresetIndex (users), c.index) << c.current;
    }
}

// With "A" and "b" there are 14 entries: from "b" at 13 a step forward wraps to 0, and from
// "Default" at 0 a step back lands on 13. A current name that is not in the list leads to
// "Default" in both directions. With a user file also called "Default", the step starts from the
// factory position 0 and so reaches "Record Safe".
TEST_F (PresetLibrary, StepWrapsBothWaysThroughFactoryThenUserPresets)
{
    const struct
    {
        juce::StringArray users;
        const char* from;
        int delta;
        const char* to;
    } cases[] = {
        { {}, "Default", +1, "Record Safe" },
        { {}, "Default", -1, "Kill The Room" },
        { {}, "Kill The Room", +1, "Default" },
        { {}, "Deleted Since", +1, "Default" },
        { {}, "Deleted Since", -1, "Default" },
        { { "b", "A" }, "Kill The Room", +1, "A" },
        { { "b", "A" }, "A", +1, "b" },
        { { "b", "A" }, "b", +1, "Default" },
        { { "b", "A" }, "Default", -1, "b" },
        { { "b", "A" }, "A", -1, "Kill The Room" },
        { { "b", "A" }, "Deleted Since", -1, "Default" },
        { { "Default" }, "Default", +1, "Record Safe" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + (c.delta > 0 ? " +1 with " : " -1 with ") + c.users.joinIntoString (","));
        documents().deleteRecursively();
        addUserPresets (c.users);
        bank.setCurrentPresetName (c.from);

        // Receives just the direction, so the files and the current name must be in place before
        // the call.
        bank.stepPreset (c.delta);
        EXPECT_EQ (bank.getCurrentPresetName(), c.to);
    }
}

// The user file comes right after the last factory preset, so the first step loads it and sets
// "makeup" to 12. The second wraps to the factory "Default", which must put it back to 0 and not
// merely change the name.
TEST_F (PresetLibrary, StepAppliesTheReachedPreset)
{
    writeBytes (presetsFolder().getChildFile ("Loud.qorp"), "<QORPRESET><P id=\"makeup\" v=\"12\"/></QORPRESET>");
    auto& makeup = *processor.getParameterTree().getParameter ("makeup");
    bank.setCurrentPresetName ("Kill The Room");

    bank.stepPreset (+1);
    EXPECT_FLOAT_EQ (makeup.convertFrom0to1 (makeup.getValue()), 12.0f);

    bank.stepPreset (+1);
    EXPECT_EQ (bank.getCurrentPresetName(), "Default");
    EXPECT_FLOAT_EQ (makeup.convertFrom0to1 (makeup.getValue()), 0.0f);
}

// A preset that fails to load is skipped in the direction of travel, across the wrap if need be.
// From "A" at 12 with "b" and "c" damaged, 13 and 14 fail and the step ends at 0, "Default".
TEST_F (PresetLibrary, StepPassesOverPresetsThatDoNotLoad)
{
    const struct
    {
        juce::StringArray damaged;
        const char* from;
        int delta;
        const char* to;
    } cases[] = {
        { { "b" }, "A", +1, "c" },
        { { "b" }, "c", -1, "A" },
        { { "b", "c" }, "A", +1, "Default" },
        { { "A", "b", "c" }, "Kill The Room", +1, "Default" },
        { { "A", "b", "c" }, "Default", -1, "Kill The Room" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " past " + c.damaged.joinIntoString (","));
        documents().deleteRecursively();
        addUserPresets ({ "A", "b", "c" });

        // Overwrites files that were just created intact, so the damaged ones still appear in the
        // listing and keep their place.
        for (const auto& name : c.damaged)
            writeBytes (presetsFolder().getChildFile (name + ".qorp"), "<QORPRE");

        bank.setCurrentPresetName (c.from);
        bank.stepPreset (c.delta);
        EXPECT_EQ (bank.getCurrentPresetName(), c.to);
    }
}

TEST_F (PresetLibrary, SavesTheLongestNameTheFileSystemTakes)
{
    // 75 characters of three UTF-8 bytes each: with the extension 230 of the 255 bytes
    // a file name may have.
    juce::String name;

    // The characters run from 0x58f0 to 0x593a, all in the range that UTF-8 encodes in three
    // bytes: 75 times 3 plus 5 for the extension gives 230.
    for (int i = 0; i < 75; ++i)
        name += juce::String::charToString (static_cast<juce::juce_wchar> (0x58f0 + i));

    ASSERT_TRUE (saveUserPreset (bank, name));
    EXPECT_EQ (namesOf (listUserPresets()), juce::StringArray (name + ".qorp"));
    // Looks at the folder itself, since the listing above would pass over a leftover file with
    // another extension.
    EXPECT_EQ (entriesOf (presetsFolder()), juce::StringArray (name + ".qorp")) << "no temporary left";
}
} // namespace qor::test
