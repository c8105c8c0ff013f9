#include "support/HandlingTestSupport.h"
#include "support/HeaderTestSupport.h"

#include "editor/NarveEditor.h"
#include "panel/NarveContent.h"

#include <algorithm>

namespace qor::test
{
namespace
{
    /** The window the framework shows tips in, found among the editor's children. */
    bool hasTooltipWindow (const NarveEditor& editor)
    {
        return std::any_of (editor.getChildren().begin(), editor.getChildren().end(),
                            [] (auto* child) { return dynamic_cast<juce::TooltipWindow*> (child) != nullptr; });
    }
} // namespace

// The first tick dims the gate's controls in the default COMP mode, so whether they are
// dimmed tells whether a tick reached the panel. Out of sight the editor ticks only to see
// whether it shows again, and its tooltip window, which polls the pointer, is gone.
TEST_F (PresetFixture, HiddenEditorInstanceTicksNothingUntilItShowsAgain)
{
    if (! canOpenWindows())
        GTEST_SKIP() << "needs a display";

    NarveEditor editor (processor);
    editor.addToDesktop (0);
    auto& gateThreshold = editor.getContent().gateThreshold;

    editor.mouseEnter (mouseAt (gateThreshold, { 5.0f, 5.0f }));
    ASSERT_TRUE (hasTooltipWindow (editor));

    editor.setVisible (false);
    editor.timerCallback();
    EXPECT_EQ (gateThreshold.getAlpha(), 1.0f) << "a hidden window took a tick";
    EXPECT_EQ (editor.getTimerInterval(), NarveEditor::outOfSightIntervalMs) << "a hidden window ticks as often";
    EXPECT_FALSE (hasTooltipWindow (editor)) << "a hidden window polls for tooltips";

    editor.setVisible (true);
    editor.timerCallback();
    EXPECT_LT (gateThreshold.getAlpha(), 1.0f) << "the window shown again took no tick";
    EXPECT_EQ (editor.getTimerInterval(), NarveEditor::timerIntervalMs);
}

TEST_F (PresetFixture, TheTooltipWindowIsThereOnlyWhileThePointerIsOverTheEditor)
{
    NarveEditor editor (processor);
    auto& threshold = editor.getContent().threshold;
    EXPECT_FALSE (hasTooltipWindow (editor));

    editor.mouseEnter (mouseAt (threshold, { 5.0f, 5.0f }));
    EXPECT_TRUE (hasTooltipWindow (editor));

    // From one control to the next, and out of the editor.
    editor.mouseExit (mouseAt (threshold, { static_cast<float> (threshold.getWidth()) + 4.0f, 5.0f }));
    EXPECT_TRUE (hasTooltipWindow (editor));
    editor.mouseExit (mouseAt (editor, { -4.0f, 5.0f }));
    EXPECT_FALSE (hasTooltipWindow (editor));
}

TEST_F (PresetFixture, EditorInNoWindowStillTicks)
{
    NarveEditor editor (processor);
    editor.timerCallback();
    EXPECT_LT (editor.getContent().gateThreshold.getAlpha(), 1.0f);
}
} // namespace qor::test
