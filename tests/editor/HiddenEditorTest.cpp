#include "support/HeaderTestSupport.h"

#include "editor/NarveEditor.h"
#include "panel/NarveContent.h"

namespace qor::test
{
// The first tick dims the gate's controls in the default COMP mode, so whether they are
// dimmed tells whether a tick reached the panel.
TEST_F (PresetFixture, HiddenEditorInstanceTicksNothingUntilItShowsAgain)
{
    if (! canOpenWindows())
        GTEST_SKIP() << "needs a display";

    NarveEditor editor (processor);
    editor.addToDesktop (0);
    auto& gateThreshold = editor.getContent().gateThreshold;

    editor.setVisible (false);
    editor.timerCallback();
    EXPECT_EQ (gateThreshold.getAlpha(), 1.0f) << "a hidden window took a tick";

    editor.setVisible (true);
    editor.timerCallback();
    EXPECT_LT (gateThreshold.getAlpha(), 1.0f) << "the window shown again took no tick";
}

TEST_F (PresetFixture, EditorInNoWindowStillTicks)
{
    NarveEditor editor (processor);
    editor.timerCallback();
    EXPECT_LT (editor.getContent().gateThreshold.getAlpha(), 1.0f);
}
} // namespace qor::test
