/*
 * Checks the preset menu in two halves: buildPresetMenu, whose items entriesOf flattens for
 * comparison with an expected list, and handlePresetMenuResult, which gets an item id directly so
 * that only the last test needs a display. The ids link the two halves: factory presets count from
 * 1, user presets from 1000, and the actions have 5000 to 5003. A user item is found by its
 * position in a file list, so the handler must get the list the menu was built from. The last test
 * opens a real menu and compares its picture with a stored reference in both themes.
 */
#include "support/HeaderTestSupport.h"

#include "editor/PresetFile.h"
#include "editor/PresetLibrary.h"
#include "editor/PresetMenu.h"
#include "support/HandlingTestSupport.h"
#include "ui/ApplyPalette.h"
#include "ui/LookAndFeel.h"

namespace qor::test
{
namespace
{
    class PresetMenu : public PresetFixture
    {
    protected:
        /** Writes real preset files of the current values under the given names. */
        void addUserPresets (const juce::StringArray& names)
        {
            // A failed write ends only this helper and marks the test as failed; the calling test
            // still goes on. ASSERT_TRUE also requires the helper to return void.
            for (const auto& name : names)
                ASSERT_TRUE (writePresetFile (bank, presetsFolder().getChildFile (name + ".qorp")));
        }

        /** The factory section, with ticks where the names are given. */
        std::vector<MenuEntry> factorySection (const juce::StringArray& ticked = {})
        {
            std::vector<MenuEntry> entries { { MenuEntry::sectionHeader, 0, "FACTORY", false } };

            for (int i = 0; i < bank.getNumFactoryPresets(); ++i)
            {
                const auto name = bank.getFactoryPresetName (i);
                // Factory index 0 gets id 1, because PopupMenu reports 0 when it is closed without
                // a choice. The handler takes the one off again.
                entries.push_back ({ MenuEntry::item, i + 1, name, ticked.contains (name) });
            }

            return entries;
        }

        /** Rename and delete are offered while the current preset is a user preset. */
        static void appendClosingItems (std::vector<MenuEntry>& entries, bool currentIsUserPreset = false)
        {
            entries.push_back ({ MenuEntry::separator, 0, {} });
            entries.push_back ({ MenuEntry::item, 5000, "Save preset...", false });

            if (currentIsUserPreset)
            {
                entries.push_back ({ MenuEntry::item, 5002, "Rename preset...", false });
                entries.push_back ({ MenuEntry::item, 5003, "Delete preset...", false });
            }

            // The ids do not follow the display order: the folder item has 5001 but stays last,
            // after 5002 and 5003.
            entries.push_back ({ MenuEntry::item, 5001, "Open presets folder", false });
        }

        juce::Component target;
        int changes = 0;
        // Passed to the handler as its change callback. It counts, so a double report fails a test
        // just as a missing one does.
        std::function<void()> countChange = [this] { ++changes; };
    };
} // namespace

TEST_F (PresetMenu, WithoutUserPresetsListsTheFactoryPresetsAndTheTwoActions)
{
    auto expected = factorySection ({ "Default" });
    appendClosingItems (expected);

    // factorySection takes its length from the bank, so the comparison below would not notice a
    // lost or added preset. The fixed number does.
    ASSERT_EQ (bank.getNumFactoryPresets(), 12);
    EXPECT_EQ (entriesOf (buildPresetMenu (bank, listUserPresets())), expected);
}

TEST_F (PresetMenu, UserPresetsFollowInListOrderUnderTheirOwnHeader)
{
    // The files are written out of order, so the ids 1000 to 1002 below show that an item's number
    // comes from its place in the list and not from the order of writing.
    addUserPresets ({ "b", "A", "c" });
    bank.setCurrentPresetName ("b");

    auto expected = factorySection();
    expected.push_back ({ MenuEntry::sectionHeader, 0, "MY PRESETS", false });
    expected.push_back ({ MenuEntry::item, 1000, "A", false });
    expected.push_back ({ MenuEntry::item, 1001, "b", true });
    expected.push_back ({ MenuEntry::item, 1002, "c", false });
    appendClosingItems (expected, true);

    EXPECT_EQ (entriesOf (buildPresetMenu (bank, listUserPresets())), expected);
}

TEST_F (PresetMenu, TicksEveryItemNamedExactlyLikeTheCurrentPreset)
{
    // The list order is Default, default, Record Safe, giving 1000, 1001 and 1002. So "Record
    // Safe" ticks factory item 2 and user item 1002, while "default" ticks 1001 alone. The two
    // spellings need a file system that tells upper from lower case.
    addUserPresets ({ "Default", "Record Safe", "default" });

    const struct
    {
        const char* current;
        std::vector<int> ticked;
    } cases[] = {
        { "Default", { 1, 1000 } },
        { "Record Safe", { 2, 1002 } },
        { "default", { 1001 } },
        { "Gone since", {} },
        { "", {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.current);
        bank.setCurrentPresetName (c.current);
        std::vector<int> ticked;

        for (const auto& entry : entriesOf (buildPresetMenu (bank, listUserPresets())))
            if (entry.ticked)
                ticked.push_back (entry.id);

        EXPECT_EQ (ticked, c.ticked);
    }
}

TEST_F (PresetMenu, FactoryItemsApplyTheirPresetAndReport)
{
    for (int id = 1; id <= bank.getNumFactoryPresets(); ++id)
    {
        SCOPED_TRACE (id);
        // Starts each pass from another preset, so that a handler doing nothing would fail. With
        // 12 presets, id 1 starts from index 1 and must end on index 0; id 12 starts from index 0
        // and must end on index 11.
        bank.applyFactoryPreset (id % bank.getNumFactoryPresets());
        changes = 0;

        handlePresetMenuResult (id, bank, {}, target, countChange);

        EXPECT_EQ (bank.getCurrentPresetName(), bank.getFactoryPresetName (id - 1));
        EXPECT_EQ (changes, 1);
    }

    // The loop above compares only names. This checks that the values come along too: id 3 is
    // factory index 2.
    handlePresetMenuResult (3, bank, {}, target, countChange);
    EXPECT_EQ (processor.getParameterTree().getRawParameterValue ("ratio")->load(), 5.0f); // Rap Vocal Upfront
}

TEST_F (PresetMenu, UserItemsLoadFromTheListTakenWithTheMenu)
{
    auto& threshold = *processor.getParameterTree().getRawParameterValue ("threshold");
    // Mine is saved with the values of factory preset 3, then the bank goes back to Default. The
    // threshold of -22 can then only come from the file, as Default has -18.
    bank.applyFactoryPreset (3);
    addUserPresets ({ "Mine" });
    const auto list = listUserPresets();
    bank.applyFactoryPreset (0);

    handlePresetMenuResult (1000, bank, list, target, countChange);

    EXPECT_EQ (bank.getCurrentPresetName(), "Mine");
    EXPECT_EQ (threshold.load(), -22.0f);
    EXPECT_EQ (changes, 1);
}

TEST_F (PresetMenu, AUserPresetThatNoLongerLoadsKeepsTheNameButStillReports)
{
    addUserPresets ({ "Gone", "Kept" });
    const auto list = listUserPresets();
    // The list was taken before the file goes, as when a preset disappears while the menu is open.
    ASSERT_TRUE (list[0].deleteFile());
    bank.setCurrentPresetName ("Kept");

    // 1000 is the deleted file, 1002 lies just past the two entries 1000 and 1001, and 4999 is the
    // last id before the actions. They count as user items that fail to load, so the callback
    // still runs.
    for (const auto id : { 1000, 1002, 4999 })
    {
        SCOPED_TRACE (id);
        changes = 0;
        handlePresetMenuResult (id, bank, list, target, countChange);

        EXPECT_EQ (bank.getCurrentPresetName(), "Kept");
        EXPECT_EQ (changes, 1);
    }
}

TEST_F (PresetMenu, DismissalAndUnknownResultsDoNothing)
{
    addUserPresets ({ "Mine" });
    const auto list = listUserPresets();
    const auto before = bank.getCurrentPresetName();

    // 0 is a dismissed menu. 5002 is a real item, but rename does nothing while no user preset is
    // current. The count is not reset between ids, so one stray callback fails the test.
    for (const auto id : { 0, -1, 5002, 9999, 100000 })
    {
        SCOPED_TRACE (id);
        handlePresetMenuResult (id, bank, list, target, countChange);

        EXPECT_EQ (bank.getCurrentPresetName(), before);
        EXPECT_EQ (changes, 0);
        EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), 0);
    }
}

TEST_F (PresetMenu, OpeningAMissingPresetsFolderDoesNothing)
{
    // A file where the product's folder belongs: the presets folder cannot exist.
    documents().getChildFile ("OSKAVO").createDirectory();
    ASSERT_TRUE (documents().getChildFile ("OSKAVO/QOR-NARVE").replaceWithText ("not a folder"));

    // 5001 is the folder item. It concerns no preset, so the callback must not run whether or not
    // the folder opens.
    handlePresetMenuResult (5001, bank, {}, target, countChange);

    EXPECT_FALSE (presetsFolder().exists());
    EXPECT_EQ (bank.getCurrentPresetName(), "Default");
    EXPECT_EQ (changes, 0);
}

TEST_F (PresetMenu, RenameAndDeleteOnlyForAUserPresetThatIsCurrent)
{
    addUserPresets ({ "Mine", "Default" });
    const auto users = listUserPresets();

    for (const auto& [current, offered] : { std::pair<const char*, bool> { "Mine", true },
                                            { "Default", false }, // the factory preset of that name
                                            { "Record Safe", false },
                                            { "Deleted Since", false } })
    {
        bank.setCurrentPresetName (current);
        juce::StringArray texts;

        for (const auto& entry : entriesOf (buildPresetMenu (bank, users)))
            texts.add (entry.text);

        EXPECT_EQ (texts.contains ("Rename preset..."), offered) << current;
        EXPECT_EQ (texts.contains ("Delete preset..."), offered) << current;
    }

    // Without a user preset current the results do nothing.
    bank.setCurrentPresetName ("Record Safe");
    // The handler has to check the condition itself and not rely on the menu leaving these items
    // out. No dialog may open and both files must stay.
    handlePresetMenuResult (5002, bank, users, target, countChange);
    handlePresetMenuResult (5003, bank, users, target, countChange);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (listUserPresets().size(), 2);
}

// The open menu as the editor shows it, with both section headers in Poppins Bold.
TEST_F (PresetMenu, TheOpenMenuMatchesItsPictureInBothThemes)
{
    if (! canOpenWindows())
        GTEST_SKIP() << "the menu places itself on a display";

    const auto folder = juce::File (QOR_EDITOR_RENDER_FOLDER);
    ASSERT_TRUE (folder.createDirectory());
    addUserPresets ({ "Vocal Lead", "Warm Vox" });

    for (const auto light : { false, true })
    {
        // The theme is set before the look is filled by applyPalette, so that the menu is painted
        // in the colours of this pass.
        const ScopedTheme theme (light);
        qor_default::LookAndFeel laf;
        applyPalette (laf);

        // The menu opens inside the sheet instead of a window of its own, to be painted with it.
        juce::Component sheet;
        sheet.setLookAndFeel (&laf);
        sheet.setSize (180, 420);
        sheet.addAndMakeVisible (target);
        target.setBounds (10, 10, 150, 34);

        auto menu = buildPresetMenu (bank, listUserPresets());
        menu.setLookAndFeel (&laf);
        menu.showMenuAsync (juce::PopupMenu::Options().withParentComponent (&sheet).withTargetComponent (&target));

        const auto name = light ? "preset-menu-light.png" : "preset-menu-dark.png";
        // The picture is written before it is compared, so a mismatch leaves a file to hold
        // against the reference.
        savePicture (sheet, folder.getChildFile (name));
        expectMatchesReference (sheet, juce::File (QOR_EDITOR_REFERENCE_FOLDER).getChildFile (name), 2);

        // Returns true only if a menu was open. The menu's component goes with a later message, so
        // endOfEvent has to run before the children are counted; the one left is target, which
        // belongs to the fixture and not to the sheet.
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
        endOfEvent();
        EXPECT_EQ (sheet.getNumChildComponents(), 1) << "the menu is gone";
        sheet.setLookAndFeel (nullptr);
    }
}
} // namespace qor::test
