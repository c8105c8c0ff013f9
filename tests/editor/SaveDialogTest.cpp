#include "support/HeaderTestSupport.h"

#include "editor/PresetBox.h"
#include "editor/PresetFile.h"
#include "editor/PresetLibrary.h"
#include "editor/PresetMenu.h"
#include "editor/SaveDialog.h"
#include "ui/FallbackText.h"
#include "ui/JuceCompat.h"
#include "ui/LookAndFeel.h"

namespace qor::test
{
namespace
{
    // Lists the folder afresh on each call, so the tests compare what is really on disk, in the
    // order of listUserPresets.
    juce::StringArray userPresetNames()
    {
        juce::StringArray names;

        for (const auto& file : listUserPresets())
            names.add (presetNameOf (file));

        return names;
    }

    class SaveDialog : public PresetFixture
    {
    protected:
        // Turns null by itself once box is destroyed, which is how completeSaveDialog can tell
        // that the editor has gone.
        juce::Component::SafePointer<juce::Component> safeBox() { return box.get(); }

        // Stands in for the editor. It is held by pointer so that a test can destroy it while a
        // dialog is open or before a save completes.
        std::unique_ptr<juce::Component> box = std::make_unique<juce::Component>();
        int changes = 0;
        std::function<void()> countChange = [this] { ++changes; };
    };

    /** The one dialog on screen, or null. */
    juce::AlertWindow* openDialog()
    {
        // Two modal components at once give null just as none does, so a dialog left over from an
        // earlier step makes the next lookup fail.
        auto* modal = juce::ModalComponentManager::getInstance();
        return modal->getNumModalComponents() == 1 ? dynamic_cast<juce::AlertWindow*> (modal->getModalComponent (0))
                                                   : nullptr;
    }

    // Looks at direct children only, which is where AlertWindow keeps its buttons. The text must
    // match in case too; null means there is no such button.
    juce::TextButton* buttonOf (juce::AlertWindow& dialog, const juce::String& text)
    {
        for (auto* child : dialog.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child);
                button != nullptr && button->getButtonText() == text)
                return button;

        return nullptr;
    }

    /** The characters of text that draw as a missing-glyph box: those for which neither
        the font (as pick gives it for the character) nor the face JUCE falls back to has a
        glyph. */
    template <typename Pick>
    juce::String missingIn (const juce::String& text, Pick pick)
    {
        juce::String missing;

        for (auto t = text.getCharPointer(); ! t.isEmpty();)
        {
            const auto c = t.getAndAdvance();
            const auto character = juce::String::charToString (c);

            // pick is asked for each character, so a caller can change faces within a name, as the
            // box and the menu do, or return one font throughout, as for the dialog's field.
            // Spaces are left out, as they draw nothing.
            if (c != ' ' && ! juceCompat::hasGlyphFor (juceCompat::systemFontFor (pick (c), character), c))
                missing += character;
        }

        return missing;
    }

    /** Clicks a button of the dialog, then delivers the messages that close it. JUCE offers
        no public way to run its loop for a while without modal loops, so this calls the
        step its own dispatch loop is made of. */
    void click (juce::TextButton& button)
    {
        // Runs the button's handler at once, without a mouse event. The dialog is closed and
        // deleted by later messages, so neither it nor the button may be used after the loop
        // below.
        button.onClick();

        // With true the step does not wait when the queue is empty, and the loop ends there. The
        // limit of 100 stops a queue that keeps refilling itself from hanging the test.
        for (int i = 0; i < 100 && juceCompat::dispatchNextMessage (true); ++i)
        {
        }
    }
} // namespace

// Only the exact text "Default" is replaced. Another case or a trailing space makes it a different
// name, which is offered unchanged.
TEST (SaveDialogName, SuggestsMyPresetInsteadOfTheStartingName)
{
    for (const auto& [current, suggested] : { std::pair<const char*, const char*> { "Default", "My preset" },
                                              { "Record Safe", "Record Safe" },
                                              { "default", "default" },
                                              { "Default ", "Default " },
                                              { "Vox 2", "Vox 2" } })
        EXPECT_EQ (suggestedPresetName (current), suggested) << current;
}

TEST_F (SaveDialog, SavesOnlyOnSaveWithANameLeftAfterCleaning)
{
    // Only result 1 saves; 0, 2 and -1 change nothing even with a good name. Cleaning drops the
    // colon and question mark and trims the ends, so "  Lead: Vox?  " becomes "Lead Vox", while "
    // :? " has nothing left and is refused like blank text.
    const struct
    {
        int result;
        const char* typed;
        const char* saved; // nullptr: nothing saved, the name stays
    } cases[] = {
        { 1, "Take 2", "Take 2" }, { 1, "  Lead: Vox?  ", "Lead Vox" },
        { 1, "", nullptr },        { 1, "   ", nullptr },
        { 1, " :? ", nullptr },    { 0, "Take 2", nullptr },
        { 2, "Take 2", nullptr },  { -1, "Take 2", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.result) + " \"" + c.typed + "\"");
        // Each case starts without preset files. Otherwise "Take 2" from the first case would
        // still be there when later ones expect an empty list.
        documents().deleteRecursively();
        bank.setCurrentPresetName ("Before");
        changes = 0;

        completeSaveDialog (c.result, c.typed, &bank, safeBox(), countChange);

        EXPECT_EQ (userPresetNames(), c.saved != nullptr ? juce::StringArray (c.saved) : juce::StringArray());
        EXPECT_EQ (bank.getCurrentPresetName(), c.saved != nullptr ? c.saved : "Before");
        EXPECT_EQ (changes, c.saved != nullptr ? 1 : 0);
    }
}

TEST_F (SaveDialog, ReplacesAPresetOfTheSameName)
{
    // The file in the way holds no preset, so the load at the end can succeed only if saving
    // replaced its content.
    ASSERT_TRUE (presetsFolder().getChildFile ("Mine.qorp").replaceWithText ("old"));
    bank.applyFactoryPreset (5);

    completeSaveDialog (1, "Mine", &bank, safeBox(), countChange);
    // Moves away from the saved values, so that the release checked below has to come from the
    // loaded file.
    bank.applyFactoryPreset (0);

    EXPECT_EQ (userPresetNames(), juce::StringArray ("Mine"));
    EXPECT_TRUE (bank.loadPresetFile (presetsFolder().getChildFile ("Mine.qorp")));
    EXPECT_EQ (processor.getParameterTree().getRawParameterValue ("release")->load(), 150.0f); // R&B Smooth
}

TEST_F (SaveDialog, AClosedEditorStillGetsItsPresetSavedButIsNotCalled)
{
    // Taken while the box is alive and null after the reset, as when the editor closes before the
    // dialog is answered. The bank is still there, so the preset is saved, but the callback
    // belongs to the closed editor and must not run.
    const auto target = safeBox();
    box.reset();

    completeSaveDialog (1, "After Close", &bank, target, countChange);

    EXPECT_EQ (userPresetNames(), juce::StringArray ("After Close"));
    EXPECT_EQ (bank.getCurrentPresetName(), "After Close");
    EXPECT_EQ (changes, 0);
}

TEST_F (SaveDialog, ShowsTheSuggestionWithSaveOnReturnAndCancelOnEscape)
{
    if (! canOpenWindows())
        GTEST_SKIP() << "needs a display";

    for (const auto& [current, suggested] :
         { std::pair<const char*, const char*> { "Default", "My preset" }, { "Record Safe", "Record Safe" } })
    {
        SCOPED_TRACE (current);
        bank.setCurrentPresetName (current);
        // An empty list is enough here, since saving does not look up a user preset.
        handlePresetMenuResult (5000, bank, {}, *box, countChange);
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr);

        EXPECT_EQ (dialog->getName(), "Save preset");
        EXPECT_EQ (dialog->getTextEditorContents ("name"), suggested);
        EXPECT_EQ (dialog->getNumButtons(), 2);
        auto* save = buttonOf (*dialog, "SAVE");
        auto* cancel = buttonOf (*dialog, "CANCEL");
        ASSERT_NE (save, nullptr);
        ASSERT_NE (cancel, nullptr);
        EXPECT_TRUE (save->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::returnKey)));
        EXPECT_TRUE (cancel->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey)));

        // The dialog has to be gone before the next pass, because openDialog finds nothing while
        // two are open.
        click (*cancel);
        EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), 0);
    }

    EXPECT_EQ (userPresetNames(), juce::StringArray());
    EXPECT_EQ (changes, 0);
}

TEST_F (SaveDialog, SavingFromTheDialogStoresTheTypedName)
{
    if (! canOpenWindows())
        GTEST_SKIP() << "needs a display";

    showSaveDialog (bank, *box, countChange);
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    // The text needs cleaning, which shows that a name typed into the real dialog goes through the
    // same steps as one given to completeSaveDialog.
    dialog->getTextEditor ("name")->setText ("  Late: Night?  ");

    click (*buttonOf (*dialog, "SAVE"));

    EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), 0);
    EXPECT_EQ (userPresetNames(), juce::StringArray ("Late Night"));
    EXPECT_EQ (bank.getCurrentPresetName(), "Late Night");
    EXPECT_EQ (changes, 1);
}

TEST_F (SaveDialog, ADialogOutlivingItsEditorStillSaves)
{
    if (! canOpenWindows())
        GTEST_SKIP() << "needs a display";

    auto editorLook = std::make_unique<qor_default::LookAndFeel>();
    // The dialog takes its look from the component it is opened for, here a look the test can
    // destroy.
    box->setLookAndFeel (editorLook.get());
    showSaveDialog (bank, *box, countChange);
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (&dialog->getLookAndFeel(), editorLook.get());

    // The editor goes, and its look-and-feel right after it, while the dialog stays open.
    box.reset();
    editorLook.reset();
    // The open dialog will be painted again, so it must not hold on to the destroyed look and has
    // to be back at the default one.
    EXPECT_EQ (&dialog->getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());

    // Nothing was typed, so the suggestion for "Default" becomes the name. The bank outlived the
    // box: the preset is stored, and the callback stays silent.
    click (*buttonOf (*dialog, "SAVE"));

    EXPECT_EQ (userPresetNames(), juce::StringArray ("My preset"));
    EXPECT_EQ (bank.getCurrentPresetName(), "My preset");
    EXPECT_EQ (changes, 0);
}
TEST_F (SaveDialog, ADialogOutlivingItsProcessorSavesNothing)
{
    if (! canOpenWindows())
        GTEST_SKIP() << "needs a display";

    const struct
    {
        bool clickSave; // false: wait for the dialog to notice on its own
    } cases[] = { { true }, { false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.clickSave ? "SAVE clicked" : "left alone");
        // The dialog gets the bank of this processor instead of the fixture's, so the bank is
        // destroyed with it while the dialog is open. SAVE must then not reach it.
        auto doomed = std::make_unique<NarveProcessor>();
        showSaveDialog (doomed->getPresetBank(), *box, countChange);
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr);

        doomed.reset();

        if (c.clickSave)
            click (*buttonOf (*dialog, "SAVE"));

        // A dialog left alone closes only after some messages have run, so it gets up to five
        // seconds. If the click has already closed it, the loop below ends at once.
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;

        while (openDialog() != nullptr && juce::Time::getMillisecondCounter() < deadline)
            juceCompat::dispatchNextMessage (false);

        EXPECT_EQ (openDialog(), nullptr);
        EXPECT_EQ (userPresetNames(), juce::StringArray());
        EXPECT_EQ (changes, 0);
    }
}

TEST_F (SaveDialog, RenamesTheCurrentUserPresetFromTheMenu)
{
    if (! canOpenWindows())
        GTEST_SKIP() << "needs a display";

    ASSERT_TRUE (saveUserPreset (bank, "Old Name"));
    ASSERT_TRUE (saveUserPreset (bank, "Taken"));
    // Saving makes a preset current, so after the two saves "Taken" is. Rename works on the
    // current preset, hence the step back.
    bank.setCurrentPresetName ("Old Name");

    // The cases build on each other. The first two must leave both files alone, and the last one
    // renames for good, so it has to stay last. The typed "New: Name" is cleaned to "New Name".
    const struct
    {
        const char* typed;
        const char* button;
        juce::StringArray presets;
        const char* current;
    } cases[] = {
        { "Taken", "RENAME", { "Old Name", "Taken" }, "Old Name" }, // another preset has it
        { "New: Name", "CANCEL", { "Old Name", "Taken" }, "Old Name" },
        { "New: Name", "RENAME", { "New Name", "Taken" }, "New Name" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.typed) + " " + c.button);
        handlePresetMenuResult (5002, bank, listUserPresets(), *box, countChange);
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getName(), "Rename preset");
        EXPECT_EQ (dialog->getTextEditorContents ("name"), bank.getCurrentPresetName());

        dialog->getTextEditor ("name")->setText (c.typed);
        click (*buttonOf (*dialog, c.button));

        EXPECT_EQ (openDialog(), nullptr);
        EXPECT_EQ (userPresetNames(), c.presets);
        EXPECT_EQ (bank.getCurrentPresetName(), c.current);
    }

    // The count runs over the three cases: only the completed rename reports, the refused and the
    // cancelled one do not.
    EXPECT_EQ (changes, 1);
}

TEST_F (SaveDialog, NamesInKoreanChineseAndJapaneseDrawWithFacesThatHaveThemInTheBoxTheMenuAndTheDialogs)
{
    if (! canOpenWindows())
        GTEST_SKIP() << "needs a display";

    qor_default::LookAndFeel look;
    box->setLookAndFeel (&look);
    qor_default::PresetBox presetBox;
    presetBox.setBounds (0, 0, 150, 34);

    for (const auto* utf8 : { "\xeb\xb3\xb4\xec\xbb\xac \xeb\xa6\xac\xeb\x93\x9c",      // 보컬 리드
                              "\xe4\xba\xba\xe5\xa3\xb0 \xe4\xb8\xbb\xe5\x94\xb1",      // 人声 主唱
                              "\xe3\x83\x9c\xe3\x83\xbc\xe3\x82\xab\xe3\x83\xab Vox" }) // ボーカル Vox
    {
        // fromUTF8 is needed because juce::String's plain char constructor expects ASCII and would
        // garble these names.
        const auto name = juce::String::fromUTF8 (utf8);
        SCOPED_TRACE (name);
        const auto layout = qor_default::PresetBoxLayout::of (presetBox);
        const auto boxFont = layout.nameFont (presetBox, name), menuFont = look.getPopupMenuFont();
        EXPECT_EQ (missingIn (name, [&] (juce::juce_wchar c) { return fontForCharacter (c, boxFont); }), "") << "box";
        EXPECT_EQ (missingIn (name, [&] (juce::juce_wchar c) { return fontForCharacter (c, menuFont); }), "") << "menu";

        // Saving makes the name current. That puts it into the field of both dialogs and is what
        // lets item 5002 open one at all.
        ASSERT_TRUE (saveUserPreset (bank, name));

        for (const auto item : { 5000, 5002 }) // save, rename
        {
            handlePresetMenuResult (item, bank, listUserPresets(), *box, countChange);
            auto* dialog = openDialog();
            ASSERT_NE (dialog, nullptr);
            // A field has one font for its whole text, so pick ignores the character here, and a
            // glyph that font lacks must come from the fallback face.
            const auto fieldFont = dialog->getTextEditor ("name")->getFont();
            const auto messageFont = dialog->getLookAndFeel().getAlertWindowMessageFont();
            EXPECT_EQ (missingIn (name, [&] (juce::juce_wchar) { return fieldFont; }), "") << "field";
            EXPECT_EQ (missingIn (name, [&] (juce::juce_wchar) { return messageFont; }), "") << "message";
            click (*buttonOf (*dialog, "CANCEL"));
        }
    }

    // look is a local and goes before the fixture's box, so the box has to let go of it first.
    box->setLookAndFeel (nullptr);
}

TEST_F (SaveDialog, DeletesTheCurrentUserPresetIntoTheTrashAfterConfirming)
{
    if (! canOpenWindows())
        GTEST_SKIP() << "needs a display";

    const auto trash = temporaryHome().getChildFile (".local/share/Trash/files");

    for (const auto withTrash : { true, false })
    {
        SCOPED_TRACE (withTrash ? "with a trash" : "without a trash");
        // JUCE looks for the trash in either of these folders on Linux. Both are removed, so the
        // second pass really runs without one and the first starts with an empty one.
        temporaryHome().getChildFile (".local/share/Trash").deleteRecursively();
        temporaryHome().getChildFile (".Trash").deleteRecursively();

        if (withTrash)
        {
            ASSERT_TRUE (trash.createDirectory());
        }

        // Saved anew in each pass, as the pass before deleted it. Saving also makes it current,
        // which item 5003 requires.
        ASSERT_TRUE (saveUserPreset (bank, "Gone Soon"));

        // CANCEL comes first and must leave the preset in place: were it gone, item 5003 would
        // open no dialog for DELETE and the assertion below would fail.
        for (const auto* button : { "CANCEL", "DELETE" })
        {
            handlePresetMenuResult (5003, bank, listUserPresets(), *box, countChange);
            auto* dialog = openDialog();
            ASSERT_NE (dialog, nullptr);
            EXPECT_EQ (dialog->getName(), "Delete preset");
            click (*buttonOf (*dialog, button));
            EXPECT_EQ (openDialog(), nullptr);
        }

        EXPECT_EQ (userPresetNames(), juce::StringArray());
        EXPECT_EQ (bank.getCurrentPresetName(), "Default") << "the preset the host shows as current";
        // Without a trash folder the preset still leaves the list, but no copy may turn up in the
        // trash.
        EXPECT_EQ (trash.getChildFile ("Gone Soon.qorp").existsAsFile(), withTrash);
    }

    // One report for each confirmed deletion, with and without a trash; the two cancelled dialogs
    // add none.
    EXPECT_EQ (changes, 2);
}
} // namespace qor::test
