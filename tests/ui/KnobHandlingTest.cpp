/*
 * Drives the knobs of a real editor with made-up mouse, wheel and key events and checks the
 * parameter values that result. The tests put a parameter at a known value with automate, send the
 * gesture to the slider or the knob, and read the parameter back. Menus are built and their items
 * chosen directly, without being shown, with a small fake host context supplying the host's items.
 * Typed entry is followed through the text field that a knob creates as a child, including that
 * the field is gone once it is closed.
 */
#include "support/HandlingTestSupport.h"

#include "ui/JuceCompat.h"
#include "ui/ParameterControl.h"

namespace qor::test
{
namespace
{
    /** A host that offers its own items for any parameter, as a DAW's automation menu. */
    struct HostMenu : juce::HostProvidedContextMenu
    {
        juce::PopupMenu getEquivalentPopupMenu() const override
        {
            juce::PopupMenu menu;
            menu.addItem (1, "Show automation");
            menu.addItem (2, "MIDI learn");
            return menu;
        }

        // The interface demands this method. It stays empty because the tests read the host's
        // items from the equivalent popup menu.
        void showNativeMenu (juce::Point<int>) const override {}
    };

    struct Host : juce::AudioProcessorEditorHostContext
    {
        std::unique_ptr<juce::HostProvidedContextMenu>
            getContextMenuForParameter (const juce::AudioProcessorParameter* p) const override
        {
            askedFor = p;
            return std::make_unique<HostMenu>();
        }

        // Written by a const method, hence mutable. It is null until a menu is asked for, and then
        // lets a test compare which parameter the editor passed on.
        mutable const juce::AudioProcessorParameter* askedFor = nullptr;
    };

    // In the slider's own coordinates, as the events are sent to the slider.
    constexpr juce::Point<float> dialCentre { 59.0f, 59.0f };
} // namespace

TEST_F (EditorHandling, ShiftOrCtrlDragAndWheelMoveTenTimesFiner)
{
    auto& slider = panel().threshold.slider;
    auto& threshold = parameter ("threshold");

    const struct
    {
        const char* name;
        juce::ModifierKeys mods;
        float dragShare; // of the travel for 24 pixels up
    } cases[] = {
        { "plain", {}, 0.1f },
        { "shift", juce::ModifierKeys::shiftModifier, 0.01f },
        { "ctrl", juce::ModifierKeys::ctrlModifier, 0.01f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Going back to -30 keeps the movements of the cases from adding up.
        automate ("threshold", -30.0f);
        const auto before = threshold.getValue();
        // 24 pixels up are a tenth of the travel, so the whole travel takes 240 pixels. With shift
        // or ctrl the same drag gives 0.01.
        drag (slider, dialCentre, dialCentre - juce::Point<float> (0.0f, 24.0f), withLeftButton (c.mods));
        EXPECT_NEAR (threshold.getValue() - before, c.dragShare, 0.002f);
    }

    automate ("threshold", -30.0f);
    // A vertical wheel movement of 0.25, neither reversed, smooth nor inertial.
    const juce::MouseWheelDetails notch { 0.0f, 0.25f, false, false, false };
    slider.mouseWheelMove (mouseAt (slider, dialCentre), notch);
    // Has to be taken before the next automate call puts the value back to -30.
    const auto plain = threshold.getValue() - parameter ("threshold").convertTo0to1 (-30.0f);
    automate ("threshold", -30.0f);
    slider.mouseWheelMove (mouseAt (slider, dialCentre, juce::ModifierKeys::shiftModifier), notch);
    const auto fine = threshold.getValue() - parameter ("threshold").convertTo0to1 (-30.0f);

    // The lower bounds prove that both turns moved the knob. The ratio check alone would accept
    // two zeros, or a dead fine turn beside a plain one of 0.02, whose tenth is no more than the
    // tolerance.
    EXPECT_GT (plain, 0.02f);
    EXPECT_GT (fine, 0.0f);
    EXPECT_NEAR (fine, plain / 10.0f, 0.002f);
}

TEST_F (EditorHandling, AModifierPressedMidDragDoesNotMakeTheValueJump)
{
    auto& slider = panel().threshold.slider;
    auto& threshold = parameter ("threshold");
    automate ("threshold", -30.0f);
    const auto before = threshold.getValue();

    // The events are sent one by one because the modifier has to change between two moves of a
    // single drag.
    slider.mouseDown (mouseAt (slider, dialCentre, withLeftButton()));
    slider.mouseDrag (mouseAt (slider, { 59.0f, 35.0f }, withLeftButton(), 1, dialCentre)); // 24 up, plain
    slider.mouseDrag (mouseAt (slider, { 59.0f, 11.0f }, withLeftButton (juce::ModifierKeys::shiftModifier), 1,
                               dialCentre)); // 24 more, fine
    slider.mouseUp (mouseAt (slider, { 59.0f, 11.0f }, withLeftButton(), 1, dialCentre));

    // The first 24 pixels give 0.1 and the next 24, at a tenth of the speed, 0.01. If shift were
    // applied to all 48 pixels since the press, the value would jump back to 0.02 above the start.
    EXPECT_NEAR (threshold.getValue() - before, 0.11f, 0.002f);
}

TEST_F (EditorHandling, DoubleClickOnTheValueTextTakesTypedValuesAsHostsDo)
{
    auto& knob = panel().threshold;
    const auto valueText = knob.valueTextArea().getCentre().toFloat();

    // The minus of the second row is U+2212, as the editor itself writes it. It has a literal of
    // its own because the hex escape would otherwise take in the digits of 24.
    const struct
    {
        qor_default::Knob* target;
        const char* parameterId;
        const char* typed;
        float expected;
    } cases[] = {
        { &knob, "threshold", "-18", -18.0f },
        { &knob, "threshold",
          "\xe2\x88\x92"
          "24 dB",
          -24.0f },
        { &panel().ratio, "ratio", "4:1", 4.0f },
        { &panel().ratio, "ratio", "8", 8.0f },
        { &panel().mix, "mix", "50%", 50.0f },
        { &panel().attack, "attack", "12.5 ms", 12.5f },
        { &knob, "threshold", "loud", -40.0f }, // ignored, the value stays
        { &knob, "threshold", "", -40.0f },
        { &knob, "threshold", "-300", -60.0f }, // clamped into the range
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.parameterId) + " \"" + juce::String::fromUTF8 (c.typed) + "\"");
        auto& target = *c.target;
        // The starting values, -40 for the threshold and 10 for the others, differ from every
        // expected result except in the two rows where the input must be ignored. An entry that
        // does nothing therefore cannot pass the other rows.
        automate (c.parameterId, &target == &knob ? -40.0f : 10.0f);

        target.mouseDoubleClick (mouseAt (target, target.valueTextArea().getCentre().toFloat(), withLeftButton(), 2));
        // The field is looked up as the knob's second child, so this depends on the order in which
        // the knob adds its children. The SafePointer turns null if the field is deleted, so it
        // can still be examined after the return key.
        juce::Component::SafePointer<juce::TextEditor> entry =
            dynamic_cast<juce::TextEditor*> (target.getChildComponent (1));
        // Fatal, because the lines below use the pointer.
        ASSERT_NE (entry, nullptr);
        ASSERT_TRUE (entry->isVisible());
        EXPECT_EQ (entry->getText(), parameter (c.parameterId).getCurrentValueAsText()) << "opens on the value";

        typeAndPress (*entry, juce::String::fromUTF8 (c.typed), juce::KeyPress::returnKey);

        EXPECT_TRUE (isClosed (entry));
        EXPECT_NEAR (valueOf (c.parameterId), c.expected, 1.0e-3f);
    }

    // Escape closes without a change; a double-click on the dial still resets.
    automate ("threshold", -40.0f);
    knob.mouseDoubleClick (mouseAt (knob, valueText, withLeftButton(), 2));
    juce::Component::SafePointer<juce::TextEditor> entry = dynamic_cast<juce::TextEditor*> (knob.getChildComponent (1));
    ASSERT_NE (entry, nullptr);
    typeAndPress (*entry, "-10", juce::KeyPress::escapeKey);
    EXPECT_TRUE (isClosed (entry));
    EXPECT_FLOAT_EQ (valueOf ("threshold"), -40.0f);

    // Sent to the slider and not to the knob, whose own double-click opens the entry. The
    // threshold goes from -40 to its default of -18.
    knob.slider.mouseDoubleClick (mouseAt (knob.slider, dialCentre, withLeftButton(), 2));
    EXPECT_FLOAT_EQ (valueOf ("threshold"), -18.0f);
}

TEST_F (EditorHandling, RightClickMenuUndoesAndRedoesTheEditorsStepsAndGreysWhatThereIsNot)
{
    auto& knob = panel().ratio;
    auto& ratio = parameter ("ratio");
    // Finds an item by its exact text. A missing item fails the test, so it cannot pass for one
    // that is merely greyed.
    const auto enabled = [] (const juce::PopupMenu& menu, const juce::String& text)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == text)
                return it.getItem().isEnabled;

        ADD_FAILURE() << "no item " << text;
        return false;
    };

    automate ("ratio", 9.0f); // not recorded
    // The steps build on each other: the reset takes 9 to 4, Undo returns to 9 and Redo to 4
    // again. Before the first step neither is enabled, as the change to 9 left nothing to undo.
    const struct
    {
        const char* choose;
        bool undoBefore, redoBefore;
        float after;
    } steps[] = {
        { "Reset to default", false, false, 4.0f },
        { "Undo", true, false, 9.0f },
        { "Redo", false, true, 4.0f },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.choose);
        // Built anew for each step, since the enabled states are read from the menu as it was when
        // built.
        const auto menu = qor_default::buildParameterMenu (knob, ratio, {});
        EXPECT_EQ (enabled (menu, "Undo"), step.undoBefore);
        EXPECT_EQ (enabled (menu, "Redo"), step.redoBefore);
        chooseMenuItem (menu, step.choose);
        endOfEvent();
        EXPECT_FLOAT_EQ (valueOf ("ratio"), step.after);
    }
}

TEST_F (EditorHandling, RightClickMenuHasTheHostsItemsThenResetAndEnterValue)
{
    auto& knob = panel().ratio;
    auto& ratio = parameter ("ratio");

    EXPECT_EQ (menuTexts (qor_default::buildParameterMenu (knob, ratio, {})),
               juce::StringArray ({ "Reset to default", "Enter value...", "-", "Undo", "Redo" }))
        << "without a host context only ours";

    Host host;
    editor->setHostContext (&host);
    auto enterValueRuns = 0;
    const auto menu = qor_default::buildParameterMenu (knob, ratio, [&] { ++enterValueRuns; });

    // The context must be asked for this very parameter object, or the host would offer automation
    // for another one.
    EXPECT_EQ (host.askedFor, &ratio);
    EXPECT_EQ (menuTexts (menu),
               juce::StringArray ({ "Show automation", "MIDI learn", "-", "Reset to default", "Enter value...", "-",
                                    "Undo", "Redo" }));

    automate ("ratio", 9.0f);
    chooseMenuItem (menu, "Reset to default");
    EXPECT_FLOAT_EQ (valueOf ("ratio"), 4.0f);
    chooseMenuItem (menu, "Enter value...");
    EXPECT_EQ (enterValueRuns, 1);
    // The host is a local that is destroyed before the fixture's editor, so the editor must not be
    // left with its address.
    editor->setHostContext (nullptr);

    // A right-click on the dial asks for the menu and neither drags nor resets it.
    auto menuRequests = 0;
    // Takes the place of the knob's own handler, so the request is counted and no menu opens.
    knob.slider.onPopupMenu = [&] { ++menuRequests; };
    automate ("ratio", 9.0f);
    drag (knob.slider, dialCentre, dialCentre - juce::Point<float> (0.0f, 40.0f), rightButton());
    // Still 9, so the value was neither dragged away nor reset to the default of 4.
    EXPECT_FLOAT_EQ (valueOf ("ratio"), 9.0f);
    EXPECT_EQ (menuRequests, 1);
}

TEST_F (EditorHandling, EveryKnobTellsItsNameAndExactValue)
{
    auto& knob = panel().threshold;
    automate ("threshold", -23.4f);

    EXPECT_EQ (knob.slider.getTooltip(),
               juce::String::fromUTF8 ("Threshold: \xe2\x88\x92"
                                       "23.4 dB"));
    EXPECT_EQ (knob.slider.getTitle(), "Threshold");
    EXPECT_TRUE (knob.slider.getWantsKeyboardFocus());
}
// Each of the framework's text fields has the desktop poll the pointer while it exists.
TEST_F (EditorHandling, AControlHoldsATextFieldOnlyWhileAValueIsTyped)
{
    // Counts direct children only, which is where a control puts its field.
    const auto fieldsIn = [] (juce::Component& control)
    {
        return std::count_if (control.getChildren().begin(), control.getChildren().end(),
                              [] (auto* child) { return dynamic_cast<juce::TextEditor*> (child) != nullptr; });
    };

    // The two controls are handled as plain components, which have no enterValue, so each row
    // brings a function that calls it.
    struct Case
    {
        juce::Component* control;
        std::function<void()> enterValue;
    };

    const Case cases[] = {
        { &panel().threshold, [this] { panel().threshold.enterValue(); } },
        { &panel().autoRelease, [this] { panel().autoRelease.enterValue(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.control->getTitle());
        EXPECT_EQ (fieldsIn (*c.control), 0);

        c.enterValue();
        ASSERT_EQ (fieldsIn (*c.control), 1);
        // The field was only just added, so it is the last child whatever else the control holds.
        juce::Component::SafePointer<juce::TextEditor> field =
            dynamic_cast<juce::TextEditor*> (c.control->getChildren().getLast());
        ASSERT_NE (field, nullptr);
        EXPECT_TRUE (field->isVisible());

        typeAndPress (*field, "", juce::KeyPress::escapeKey);
        EXPECT_TRUE (isClosed (field));

        // Runs the queued messages until none is left, so that a field whose removal was posted
        // for later is gone before the count.
        while (juceCompat::dispatchNextMessage (true))
        {
        }

        EXPECT_EQ (fieldsIn (*c.control), 0) << "the closed field is let go";
    }
}
} // namespace qor::test
