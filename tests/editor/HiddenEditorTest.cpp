#include "support/HeaderTestSupport.h"

#include "editor/NarveEditor.h"
#include "panel/NarveContent.h"

namespace qor::test
{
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

    const auto hasTooltipWindow = [&editor]
    {
        for (auto* child : editor.getChildren())
            if (dynamic_cast<juce::TooltipWindow*> (child) != nullptr)
                return true;

        return false;
    };

    editor.setVisible (false);
    editor.timerCallback();
    EXPECT_EQ (gateThreshold.getAlpha(), 1.0f) << "a hidden window took a tick";
    EXPECT_EQ (editor.getTimerInterval(), NarveEditor::outOfSightIntervalMs) << "a hidden window ticks as often";
    EXPECT_FALSE (hasTooltipWindow()) << "a hidden window polls for tooltips";

    editor.setVisible (true);
    editor.timerCallback();
    EXPECT_LT (gateThreshold.getAlpha(), 1.0f) << "the window shown again took no tick";
    EXPECT_EQ (editor.getTimerInterval(), NarveEditor::timerIntervalMs);
    EXPECT_TRUE (hasTooltipWindow());
}

TEST_F (PresetFixture, EditorInNoWindowStillTicks)
{
    NarveEditor editor (processor);
    editor.timerCallback();
    EXPECT_LT (editor.getContent().gateThreshold.getAlpha(), 1.0f);
}
} // namespace qor::test
