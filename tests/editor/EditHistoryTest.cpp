/*
 * Checks what the edit history records as one step and which keys undo and redo it. Edits are made
 * with simulated mouse events, host automation or a preset, and the outcome is read back as
 * parameter values. The key tests send keys to both the panel and the editor around it; a false
 * return from keyPressed() means the key is left for the host.
 */
#include "support/HandlingTestSupport.h"

namespace qor::test
{
namespace
{
    // The command modifier is Cmd on macOS and Ctrl elsewhere.
    juce::KeyPress commandKey (char letter, bool shift = false)
    {
        return { letter, juce::ModifierKeys::commandModifier | (shift ? juce::ModifierKeys::shiftModifier : 0), 0 };
    }

    constexpr juce::Point<float> dialCentre { 35.0f, 35.0f };
} // namespace

TEST_F (EditorHandling, UndoAndRedoTakeWholeGesturesWithTheKeys)
{
    auto& content = panel();
    auto& slider = content.attack.slider;
    const auto start = valueOf ("attack");

    // One drag in three movements is one step; a click on a toggle another.
    slider.mouseDown (mouseAt (slider, dialCentre, withLeftButton()));
    endOfEvent();

    for (const auto y : { 30.0f, 20.0f, 10.0f })
    {
        // The press position stays at dialCentre while y falls from 35 to 10, so the three
        // movements belong to one upward drag, which raises the value.
        slider.mouseDrag (mouseAt (slider, { 35.0f, y }, withLeftButton(), 1, dialCentre));
        endOfEvent();
    }

    slider.mouseUp (mouseAt (slider, { 35.0f, 10.0f }, withLeftButton(), 1, dialCentre));
    endOfEvent();
    const auto dragged = valueOf ("attack");
    ASSERT_GT (dragged, start);

    click (content.autoRelease, { 10.0f, 11.0f });
    endOfEvent();
    ASSERT_FLOAT_EQ (valueOf ("autorel"), 0.0f);

    EXPECT_TRUE (content.keyPressed (commandKey ('z')));
    EXPECT_FLOAT_EQ (valueOf ("autorel"), 1.0f);
    EXPECT_FLOAT_EQ (valueOf ("attack"), dragged);

    // The second undo has to jump from the dragged value straight to the start. If each movement
    // had been recorded by itself, it would stop in between and canUndo() would still be true.
    EXPECT_TRUE (editor->keyPressed (commandKey ('z')));
    EXPECT_FLOAT_EQ (valueOf ("attack"), start);
    EXPECT_FALSE (content.getEditHistory().canUndo());

    // Redo runs in the opposite order to undo: the drag was undone last, so it comes back first.
    EXPECT_TRUE (content.keyPressed (commandKey ('z', true)));
    EXPECT_FLOAT_EQ (valueOf ("attack"), dragged);
    EXPECT_TRUE (content.keyPressed (commandKey ('y')));
    EXPECT_FLOAT_EQ (valueOf ("autorel"), 0.0f);

    EXPECT_FALSE (content.keyPressed (juce::KeyPress ('z')));
}

TEST_F (EditorHandling, UndoAndRedoKeysWithNothingToUndoOrRedoAreLeftForTheHost)
{
    auto& content = panel();
    const juce::KeyPress undoKey = commandKey ('z'), redoKeys[] = { commandKey ('z', true), commandKey ('y') };

    EXPECT_FALSE (content.keyPressed (undoKey)) << "a fresh editor has nothing to undo";

    click (content.autoRelease, { 10.0f, 11.0f });
    endOfEvent();

    for (const auto& redo : redoKeys)
        EXPECT_FALSE (editor->keyPressed (redo)) << "nothing to redo: " << redo.getTextDescription();

    // The redo keys refused above must not have used up or dropped the recorded step.
    EXPECT_TRUE (content.keyPressed (undoKey));
    EXPECT_FALSE (editor->keyPressed (undoKey)) << "the one step is undone";
    EXPECT_TRUE (content.keyPressed (redoKeys[1]));
    EXPECT_FLOAT_EQ (valueOf ("autorel"), 0.0f);
}

TEST_F (EditorHandling, APresetIsOneStepAndAutomationIsNoneAtAll)
{
    auto& bank = processor.getPresetBank();
    automate ("release", 333.0f); // the host's: not recorded
    endOfEvent();
    EXPECT_FALSE (panel().getEditHistory().canUndo());

    bank.applyFactoryPreset (5); // R&B Smooth, many parameters at once
    endOfEvent();
    ASSERT_FLOAT_EQ (valueOf ("release"), 150.0f);

    EXPECT_TRUE (panel().getEditHistory().undo());
    // The undo goes back to what the preset replaced, the automated 333, although that change is
    // no step itself. The threshold returns in the same undo, so the whole preset is one step.
    EXPECT_FLOAT_EQ (valueOf ("release"), 333.0f);
    EXPECT_FLOAT_EQ (valueOf ("threshold"), -18.0f);
    EXPECT_FALSE (panel().getEditHistory().canUndo());

    EXPECT_TRUE (panel().getEditHistory().redo());
    EXPECT_FLOAT_EQ (valueOf ("release"), 150.0f);
}
} // namespace qor::test
