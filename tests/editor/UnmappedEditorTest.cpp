// The test unmaps windows the way a window manager or a host does, through the
// framework's own X11 connection. Its declarations come with the framework's header when
// asked for before the first include; the test framework goes first, as X11 defines None.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "support/HeaderTestSupport.h"

#include "editor/NarveEditor.h"
#include "editor/PlatformWindow.h"
#include "panel/NarveContent.h"

namespace qor::test
{
namespace
{
    ::Window windowOf (juce::Component& component)
    {
        return static_cast<::Window> (reinterpret_cast<juce::pointer_sized_uint> (component.getWindowHandle()));
    }

    /** Maps or unmaps a window and waits until the server has done it. */
    void setMapped (juce::Component& component, bool mapped)
    {
        auto* display = juce::XWindowSystem::getInstance()->getDisplay();
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        auto* x = juce::X11Symbols::getInstance();

        if (mapped)
            x->xMapWindow (display, windowOf (component));
        else
            x->xUnmapWindow (display, windowOf (component));

        x->xSync (display, False);
    }

    void tick (NarveEditor& editor, int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            editor.timerCallback();
    }
} // namespace

// The first tick dims the gate's controls in the default COMP mode, so whether they are
// dimmed tells whether a tick reached the panel. Either the editor's own window or the
// host's window it is embedded in is unmapped.
TEST_F (PresetFixture, UnmappedEditorInstanceTicksNothingUntilMappedAgain)
{
    if (! canOpenWindows())
        GTEST_SKIP() << "needs a display";

    for (const auto embedded : { false, true })
    {
        juce::Component host;
        host.setBounds (0, 0, 1100, 700);
        host.addToDesktop (0);
        host.setVisible (true);

        NarveEditor editor (processor);
        editor.addToDesktop (0, embedded ? host.getWindowHandle() : nullptr);
        editor.setVisible (true);
        auto& unmapped = embedded ? host : static_cast<juce::Component&> (editor);
        auto& gateThreshold = editor.getContent().gateThreshold;

        setMapped (unmapped, false);
        EXPECT_FALSE (platform::isWindowOnScreen (*editor.getPeer())) << embedded;
        tick (editor, 2 * NarveEditor::sightCheckTicks);
        EXPECT_EQ (gateThreshold.getAlpha(), 1.0f) << "an unmapped window took a tick; embedded " << embedded;

        setMapped (unmapped, true);
        EXPECT_TRUE (platform::isWindowOnScreen (*editor.getPeer())) << embedded;
        tick (editor, NarveEditor::sightCheckTicks);
        EXPECT_LT (gateThreshold.getAlpha(), 1.0f) << "the window mapped again took no tick; embedded " << embedded;

        editor.removeFromDesktop();
    }
}
} // namespace qor::test
