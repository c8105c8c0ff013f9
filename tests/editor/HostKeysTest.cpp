// The editor inside a stand-in for the host's window, driven as the window system drives it:
// a click gives no control the keyboard focus, and the keys the editor has no use for reach
// the host; after Tab the controls take the keys the README lists.

#include "editor/PresetLibrary.h"
#include "support/HostWindow.h"
#include "support/ScopedTheme.h"
#include "ui/JuceCompat.h"
#include "ui/Palette.h"

#include <vector>

namespace qor::test
{
namespace
{
    const juce::KeyPress space (juce::KeyPress::spaceKey), returnKey (juce::KeyPress::returnKey);
    const juce::KeyPress undo ('z', juce::ModifierKeys::commandModifier, 0);
    const juce::KeyPress redo ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
    const juce::KeyPress redoY ('y', juce::ModifierKeys::commandModifier, 0);

    /** The one modal window (an open menu or dialog), or null. */
    juce::Component* modalWindow()
    {
        // With two or more modal windows open the answer is null as well, so a caller does not act
        // on one of several by accident.
        auto* modal = juce::ModalComponentManager::getInstance();
        return modal->getNumModalComponents() == 1 ? modal->getModalComponent (0) : nullptr;
    }

    /** The component inside root that a screen reader calls title. */
    juce::Component* findTitled (juce::Component& root, const juce::String& title)
    {
        // A component may have no accessibility handler, so that is tested before its title. The
        // search goes depth first and takes the first match, root itself included.
        if (auto* handler = root.getAccessibilityHandler(); handler != nullptr && handler->getTitle() == title)
            return &root;

        for (auto* child : root.getChildren())
            if (auto* found = findTitled (*child, title))
                return found;

        return nullptr;
    }

    /** Lets the messages run until the modal window is another than the one given: a
        window that closes may run what it was opened for only on a later message. */
    juce::Component* nextModalWindowAfter (juce::Component* window)
    {
        // The deadline is checked before each message, so a window that does not come ends in null
        // and a failed assertion in the caller.
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;

        while (juce::Time::getMillisecondCounter() < deadline)
        {
            // There may be no modal window for a moment between the old one closing and the next
            // one opening; null therefore means keep waiting. The old window is only compared by
            // address, so it may already be deleted.
            if (auto* now = modalWindow(); now != window && now != nullptr)
                return now;

            juceCompat::dispatchNextMessage (true);
        }

        return nullptr;
    }

    // A snapshot of the normalised values in the processor's parameter order; two equal snapshots
    // show that nothing moved in between.
    std::vector<float> valuesOf (juce::AudioProcessor& processor)
    {
        std::vector<float> values;

        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());

        return values;
    }
} // namespace

// Each row starts with a control that holds the focus from Tab, clicks somewhere, and then shows
// that the focus is with the editor, that Space passes through without effect, and that the undo
// key is taken just as often as the click left steps.
TEST_F (HostWindowHandling, AClickOnAnyControlLeavesSpaceAndTheUndoKeysToTheHost)
{
    const ScopedTheme theme (false);
    auto& p = panel();
    auto& h = p.header;

    // A press on a knob without movement changes nothing and leaves no step. The theme is no
    // parameter, so flipping it leaves none either, while a preset button changes many parameters
    // in one step.
    const struct
    {
        const char* name;
        juce::Component* control;
        juce::Point<float> at;
        int edits; // steps the click leaves to undo
    } clicks[] = {
        { "switch", &p.sidechainHpf, { 10.0f, 11.0f }, 1 },
        { "selector", &p.styleSelector, { 280.0f, 18.0f }, 1 },
        { "knob", &p.attack.slider, { 35.0f, 35.0f }, 0 },
        { "knob title", &p.attack, { 48.0f, 80.0f }, 0 },
        { "preset box", &h.presetBox, { 75.0f, 17.0f }, 0 },
        { "previous preset", &h.previousButton, { 17.0f, 17.0f }, 1 },
        { "next preset", &h.nextButton, { 17.0f, 17.0f }, 1 },
        { "menu button", &h.menuButton, { 17.0f, 17.0f }, 0 },
        { "theme toggle", &h.themeToggle, { 31.0f, 17.0f }, 0 },
        { "transfer display", &p.transfer, { 190.0f, 170.0f }, 0 },
        { "panel", &p, { 550.0f, 680.0f }, 0 },
    };

    for (const auto& c : clicks)
    {
        SCOPED_TRACE (c.name);
        processor.getPresetBank().setCurrentPresetName ("Default"); // which the last undo left

        // A control that Tab gave the focus loses it to the click as well.
        ASSERT_TRUE (tabTo (p.autoRelease));
        clickInWindow (*c.control, c.at);
        // A menu still open from the click would stand between the window and the keys sent next.
        closeMenus();
        EXPECT_TRUE (editor->hasKeyboardFocus (false)) << "the editor keeps the focus, no control has it";

        // Taken after the click, so that the comparison shows the effect of Space alone.
        const auto values = valuesOf (processor);
        EXPECT_TRUE (keyReachesHost (space));
        EXPECT_EQ (valuesOf (processor), values) << "Space changed nothing";

        // Ctrl+Z undoes what the click changed, and goes to the host once nothing is left.
        int undone = 0;

        // For the switch, the first undo key is taken and the second reaches the host, which ends
        // the loop at 1. The limit of 3 lies above every expected count, so a history that never
        // runs empty fails the comparison instead of looping for ever. Running until the host gets
        // the key also leaves no step over for the next row.
        while (undone < 3 && ! keyReachesHost (undo))
            ++undone;

        EXPECT_EQ (undone, c.edits);
    }
}

TEST_F (HostWindowHandling, AfterTabTheControlsTakeTheirKeys)
{
    auto& p = panel();

    // The values are in the parameter's own units. In the style selector the arrows stop at the
    // ends (right at 2 stays at 2), while Space goes round from 2 to 0. Up lowers the index there,
    // as in a list read downwards, but raises a knob. Shift makes the knob's step a tenth: 50 to
    // 50.1 instead of 51.
    const struct
    {
        juce::Component* control;
        juce::KeyPress key;
        const char* id;
        float from, to;
    } cases[] = {
        { &p.sidechainHpf, space, "schpf", 0.0f, 1.0f },
        { &p.sidechainHpf, returnKey, "schpf", 1.0f, 0.0f },
        { &p.styleSelector, juce::KeyPress (juce::KeyPress::rightKey), "style", 0.0f, 1.0f },
        { &p.styleSelector, juce::KeyPress (juce::KeyPress::rightKey), "style", 2.0f, 2.0f },
        { &p.styleSelector, juce::KeyPress (juce::KeyPress::leftKey), "style", 1.0f, 0.0f },
        { &p.styleSelector, juce::KeyPress (juce::KeyPress::upKey), "style", 1.0f, 0.0f },
        { &p.styleSelector, juce::KeyPress (juce::KeyPress::downKey), "style", 1.0f, 2.0f },
        { &p.styleSelector, space, "style", 2.0f, 0.0f },
        { &p.mix.slider, juce::KeyPress (juce::KeyPress::upKey), "mix", 50.0f, 51.0f },
        { &p.mix.slider, juce::KeyPress (juce::KeyPress::rightKey), "mix", 50.0f, 51.0f },
        { &p.mix.slider, juce::KeyPress (juce::KeyPress::downKey), "mix", 50.0f, 49.0f },
        { &p.mix.slider, juce::KeyPress (juce::KeyPress::leftKey), "mix", 50.0f, 49.0f },
        { &p.mix.slider, juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier, 0), "mix", 50.0f,
          50.1f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.control->getTitle() + " " + c.key.getTextDescription());
        // Setting the start value for each row keeps it independent of where the previous row left
        // the parameter.
        automate (c.id, c.from);
        ASSERT_TRUE (tabTo (*c.control));
        // False means that the control took the key and the host did not see it.
        EXPECT_FALSE (keyReachesHost (c.key));
        // The tolerance allows for rounding between the normalised and the real value, and is
        // still far below the smallest step tested, 0.1.
        EXPECT_NEAR (valueOf (c.id), c.to, 1.0e-3f);
        EXPECT_TRUE (keyReachesHost (juce::KeyPress ('a'))) << "a key the control has no use for";
    }

    // Space and Return open the preset menu, and the box keeps the focus for the next key.
    auto& box = p.header.presetBox;
    // Done once, before the loop: the pass with Return works only if the box still has the focus
    // after the menu opened by Space was dismissed.
    ASSERT_TRUE (tabTo (box));

    for (const auto& key : { space, returnKey })
    {
        SCOPED_TRACE (key.getTextDescription());
        EXPECT_FALSE (keyReachesHost (key));
        // The call returns true only if there was a menu to dismiss, so it checks that the key
        // opened one and clears it away in the same step.
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "the menu was open";
        endOfEvent();
    }
}

TEST_F (HostWindowHandling, AfterTabTheUndoKeysAreTakenOnlyWithSomethingToUndoOrRedo)
{
    // The start value is read, not assumed, and the flipped state is written as 1 - on, so the
    // test holds whichever way the switch starts.
    const auto on = valueOf ("schpf");
    ASSERT_TRUE (tabTo (panel().sidechainHpf));
    // Having the focus from Tab is not enough for the undo key to be taken; there must be a step
    // as well.
    EXPECT_TRUE (keyReachesHost (undo)) << "nothing to undo";

    EXPECT_FALSE (keyReachesHost (space));
    EXPECT_FLOAT_EQ (valueOf ("schpf"), 1.0f - on);
    EXPECT_TRUE (keyReachesHost (redoY)) << "nothing to redo";
    EXPECT_FALSE (keyReachesHost (undo));
    EXPECT_FLOAT_EQ (valueOf ("schpf"), on);
    EXPECT_TRUE (keyReachesHost (undo)) << "nothing left to undo";
    // The undo key that went to the host just before must not have cost the redo step.
    EXPECT_FALSE (keyReachesHost (redo));
    EXPECT_FLOAT_EQ (valueOf ("schpf"), 1.0f - on);
    EXPECT_TRUE (keyReachesHost (redo)) << "nothing left to redo";
}

// Return goes through the field's own key handling and the click through its loss of focus; both
// have to set the value once and leave the focus with the editor.
TEST_F (HostWindowHandling, ATypedValueIsSetByReturnOrAClickElsewhereAndTheFocusGoesBackToTheEditor)
{
    auto& knob = panel().release;

    for (const auto byClick : { false, true })
    {
        SCOPED_TRACE (byClick ? "a click elsewhere" : "Return");
        clickInWindow (knob, knob.valueTextArea().getCentre().toFloat(), 2);
        auto* field = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
        ASSERT_NE (field, nullptr) << "the double-click opens the field with the focus";
        // The two passes type different numbers, so the second cannot succeed on the value left by
        // the first. One of them carries a unit, which the parameter's text conversion has to
        // accept.
        field->setText (byClick ? "250 msec" : "150");

        if (byClick)
            clickInWindow (panel().transfer, { 190.0f, 170.0f });
        else
            EXPECT_FALSE (keyReachesHost (returnKey));

        EXPECT_FLOAT_EQ (valueOf ("release"), byClick ? 250.0f : 150.0f);
        EXPECT_TRUE (editor->hasKeyboardFocus (false));
        // The knob under the field must not have picked up a keyboard focus on closing, or it
        // could take keys meant for the host.
        EXPECT_TRUE (keyReachesHost (space));
    }
}
TEST_F (HostWindowHandling, TabGoesThroughTheHeaderTheCompressorTheGateAndTheBottomStripInThatOrder)
{
    auto& p = panel();
    auto& h = p.header;
    const std::vector<juce::Component*> expected {
        &h.presetBox,        &h.previousButton,       &h.nextButton,        &h.themeToggle,     &h.menuButton,
        &p.threshold.slider, &p.ratio.slider,         &p.attack.slider,     &p.release.slider,  &p.knee.slider,
        &p.makeup.slider,    &p.gateThreshold.slider, &p.gateRange.slider,  &p.gateHold.slider, &p.modeSelector,
        &p.styleSelector,    &p.sidechainHpf,         &p.externalSidechain, &p.autoRelease,     &p.mix.slider,
        &p.output.slider,
    };

    std::vector<juce::Component*> reached;

    // One Tab more than there are stops: 22 presses for 21 controls, the last of which has to land
    // on the first control again.
    for (size_t i = 0; i < expected.size() + 1; ++i)
    {
        // The return value is of no interest here; what counts is where the focus is afterwards.
        keyReachesHost (juce::KeyPress (juce::KeyPress::tabKey));
        reached.push_back (juce::Component::getCurrentlyFocusedComponent());
    }

    // The extra stop at the end is left out of this comparison and checked by itself below.
    EXPECT_EQ (std::vector<juce::Component*> (reached.begin(), reached.end() - 1), expected);
    EXPECT_EQ (reached.back(), expected.front()) << "and round again";

    for (auto* control : expected)
        EXPECT_TRUE (control->getTitle().isNotEmpty()) << "every stop has a name for screen readers";
}

TEST_F (HostWindowHandling, TheHeaderButtonsTakeSpaceAndReturnAfterTab)
{
    const ScopedTheme theme (false);
    auto& h = panel().header;
    auto& bank = processor.getPresetBank();
    // Read after the theme has been set for the test. Each pass flips the theme twice, so the
    // second pass starts from this same value.
    const auto light = lightTheme.load();

    for (const auto& key : { space, returnKey })
    {
        SCOPED_TRACE (key.getTextDescription());
        // Both passes start from "Default", the factory preset just before index 1: next has to
        // reach index 1 and previous has to come back.
        bank.setCurrentPresetName ("Default");

        ASSERT_TRUE (tabTo (h.nextButton));
        EXPECT_FALSE (keyReachesHost (key));
        EXPECT_EQ (bank.getCurrentPresetName(), bank.getFactoryPresetName (1));
        // The bank and the box are checked separately, because the box shows a name of its own
        // that has to follow the bank's.
        EXPECT_EQ (h.presetBox.getPresetName(), bank.getFactoryPresetName (1));

        ASSERT_TRUE (tabTo (h.previousButton));
        EXPECT_FALSE (keyReachesHost (key));
        EXPECT_EQ (h.presetBox.getPresetName(), "Default");

        ASSERT_TRUE (tabTo (h.themeToggle));
        EXPECT_FALSE (keyReachesHost (key));
        EXPECT_NE (lightTheme.load(), light);
        // Sent without another Tab, so it also shows that the toggle keeps the focus after acting
        // on a key.
        EXPECT_FALSE (keyReachesHost (key));
        EXPECT_EQ (lightTheme.load(), light);

        ASSERT_TRUE (tabTo (h.menuButton));
        EXPECT_FALSE (keyReachesHost (key));
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "the menu was open";
        endOfEvent();
        EXPECT_TRUE (keyReachesHost (juce::KeyPress ('a'))) << "a key the button has no use for";
    }
}
TEST_F (HostWindowHandling, AfterDeletingTheCurrentUserPresetTheBoxShowsThePresetNowCurrent)
{
    auto& box = panel().header.presetBox;
    auto& bank = processor.getPresetBank();
    ASSERT_TRUE (saveUserPreset (bank, "Gone Soon"));
    box.setName ("Gone Soon");

    // The preset menu from the keyboard, its item as a screen reader chooses it, the
    // dialog's DELETE by Return.
    ASSERT_TRUE (tabTo (box));
    EXPECT_FALSE (keyReachesHost (space));
    auto* menu = modalWindow();
    ASSERT_NE (menu, nullptr) << "the menu is open";
    auto* item = findTitled (*menu, "Delete preset...");
    ASSERT_NE (item, nullptr);
    EXPECT_TRUE (item->getAccessibilityHandler()->getActions().invoke (juce::AccessibilityActionType::press));

    // The item's action may open the dialog only on a later message, so the menu's address serves
    // to tell the two windows apart while messages run.
    auto* dialog = dynamic_cast<juce::AlertWindow*> (nextModalWindowAfter (menu));
    ASSERT_NE (dialog, nullptr) << "the dialog asks first";
    // Sent to the dialog's own peer, as the dialog is not reached through the host's window that
    // the other keys go to.
    dialog->getPeer()->handleKeyPress (returnKey);

    // At most 200 messages are run, so a dialog that stays open shows up in the expectation below
    // and does not hang the test.
    for (int i = 0; i < 200 && modalWindow() != nullptr; ++i)
        juceCompat::dispatchNextMessage (true);

    endOfEvent();

    EXPECT_EQ (modalWindow(), nullptr);
    EXPECT_EQ (listUserPresets().size(), 0);
    // With the user preset gone, the name has to be that of the factory preset at the bank's
    // current index. The box is then compared with the bank, so a stale "Gone Soon" in either one
    // fails.
    EXPECT_EQ (bank.getCurrentPresetName(), bank.getFactoryPresetName (bank.getCurrentProgramIndex()));
    EXPECT_EQ (box.getPresetName(), bank.getCurrentPresetName());
}
TEST_F (HostWindowHandling, ATypedValueIsSetByAClickAnywhereOutsideTheFieldOrWhenTheWindowLosesTheFocus)
{
    auto& p = panel();
    auto& knob = p.release;

    // The rows cover places that have no use for a click as well as other controls, and the dial
    // of the same knob, where the press must set the typed value and not move it.
    const struct
    {
        const char* where;
        juce::Component* component; // null: the window loses the keyboard focus
        juce::Point<float> at;
    } cases[] = {
        { "panel background", &p, { 550.0f, 680.0f } },
        { "transfer display", &p.transfer, { 190.0f, 170.0f } },
        { "header band", &p.header, { 300.0f, 40.0f } },
        { "meter bar", &p.grMeter, { 16.0f, 60.0f } },
        { "another knob's title", &p.attack, { 48.0f, 80.0f } },
        { "the knob's own dial", &knob.slider, { 35.0f, 35.0f } },
        { "focus loss", nullptr, {} },
    };

    float typed = 100.0f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.where);
        // Every row types a new number, 110 for the first and 170 for the last, so a value left
        // over from the row before cannot pass for this one's.
        typed += 10.0f;
        clickInWindow (knob, knob.valueTextArea().getCentre().toFloat(), 2);
        // The field is deleted by a later message once it has closed; a plain pointer would dangle
        // by the time it is checked, while this one turns null.
        juce::Component::SafePointer<juce::TextEditor> field =
            dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
        ASSERT_NE (field, nullptr) << "the double-click opens the field with the focus";
        field->setText (juce::String (typed));

        if (c.component != nullptr)
        {
            clickInWindow (*c.component, c.at);
        }
        else
        {
            window->getPeer()->handleFocusLoss();
            endOfEvent();
            // Checked before the window gets the focus back, so that it is the loss alone that
            // closed the field. The check after this block then shows that the returning focus did
            // not open it again.
            EXPECT_TRUE (isClosed (field));
            window->getPeer()->handleFocusGain();
            endOfEvent();
        }

        EXPECT_TRUE (isClosed (field)) << "the field closed";
        EXPECT_FLOAT_EQ (valueOf ("release"), typed);
    }
}

TEST_F (HostWindowHandling, EnterValueFromTheMenuPutsTheKeyboardFocusInTheField)
{
    auto& p = panel();

    // The knob's menu is opened by calling its handler and the selector's by a press of the right
    // button. The selector takes the name of a choice: typing "gate" sets the mode to index 1.
    const struct
    {
        const char* id;
        juce::Component* control;
        std::function<void()> showMenu;
        const char* typed;
        float expected;
    } cases[] = {
        { "release", &p.release.slider, [&p] { p.release.slider.onPopupMenu(); }, "150", 150.0f },
        { "mode", &p.modeSelector,
          [&p] {
              p.modeSelector.mouseDown (mouseAt (p.modeSelector, { 10.0f, 10.0f }, rightButton()));
          },
          "gate", 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        c.showMenu();
        auto* menu = modalWindow();
        ASSERT_NE (menu, nullptr) << "the menu is open";
        auto* item = findTitled (*menu, "Enter value...");
        ASSERT_NE (item, nullptr);

        // As on a desktop: the menu's window has the focus while it is open, and the
        // editor's window gets it back only after the chosen item has run.
        window->getPeer()->handleFocusLoss();
        EXPECT_TRUE (item->getAccessibilityHandler()->getActions().invoke (juce::AccessibilityActionType::press));

        // The menu may take several messages to go; the loop ends as soon as it has, and after 200
        // messages at the latest.
        for (int i = 0; i < 200 && modalWindow() != nullptr; ++i)
            juceCompat::dispatchNextMessage (true);

        endOfEvent();
        // The window gives the focus back to the editor, an ancestor of the field. The field has
        // to notice that and take the focus again, or the characters typed next would miss it.
        window->getPeer()->handleFocusGain();
        endOfEvent();

        // Typed at once, without a click into the field first.
        const juce::String typed (c.typed);

        // The loop has no step of its own because getAndAdvance() moves the pointer. Each
        // character goes in as a separate key press, and one that reached the host would show that
        // the field lacked the focus.
        for (auto t = typed.getCharPointer(); ! t.isEmpty();)
        {
            const auto character = t.getAndAdvance();
            // The character is given twice, as the key code and as the text it produces; a text
            // editor inserts the latter.
            EXPECT_FALSE (keyReachesHost (juce::KeyPress (static_cast<int> (character), {}, character)));
        }

        EXPECT_FALSE (keyReachesHost (returnKey));
        EXPECT_FLOAT_EQ (valueOf (c.id), c.expected);
        EXPECT_TRUE (editor->hasKeyboardFocus (false)) << "the focus goes back to the editor";
    }
}
} // namespace qor::test
