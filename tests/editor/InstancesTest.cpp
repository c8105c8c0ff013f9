/*
 * Opens real editor windows to check what depends on the desktop: that closing one plugin instance
 * leaves another's popup menu and look untouched, and that a focus ring appears for keyboard
 * navigation only. Both tests are skipped where no window can be opened.
 */
#include "support/HeaderTestSupport.h"

#include "editor/NarveEditor.h"
#include "editor/PresetMenu.h"
#include "panel/NarveContent.h"
#include "ui/JuceCompat.h"

namespace qor::test
{
namespace
{
    // Counts the desktop windows of the whole process, so the menus of both editors are included.
    int desktopWindows() { return juce::Desktop::getInstance().getNumComponents(); }
} // namespace

TEST_F (PresetFixture, ClosingOneEditorLeavesAnotherInstancesMenuAndLookAlone)
{
    if (! canOpenWindows())
        GTEST_SKIP() << "needs a display";

    // Kept as a reference so that the later check compares addresses: the default look must be the
    // same object, not merely an equal one.
    auto& defaultLook = juce::LookAndFeel::getDefaultLookAndFeel();
    NarveEditor older (processor);
    auto& box = older.getContent().header.presetBox;
    showPresetMenu (bank, box, [] {});
    const auto withMenu = desktopWindows();
    ASSERT_GE (withMenu, 1);

    {
        // The newer editor closes with a menu of its own open: it closes that menu.
        NarveProcessor otherProcessor;
        auto newer = std::make_unique<NarveEditor> (otherProcessor);
        auto& otherBox = newer->getContent().header.presetBox;
        showPresetMenu (otherProcessor.getPresetBank(), otherBox, [] {});
        // Confirms that the second menu really opened beside the first; otherwise its
        // disappearance would prove nothing.
        ASSERT_EQ (desktopWindows(), withMenu + 1);
        newer.reset();

        // The menu's window may go only once messages are handled, so the loop dispatches them
        // until the count falls. The five-second limit turns a menu that stays into a failed check
        // instead of an endless loop.
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;

        while (desktopWindows() > withMenu && juce::Time::getMillisecondCounter() < deadline)
            juceCompat::dispatchNextMessage (false);
    }

    EXPECT_EQ (desktopWindows(), withMenu) << "the older instance's menu is still open, the newer's gone";
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &defaultLook);
    EXPECT_EQ (older.getLookAndFeel().getAlertWindowMessageFont().getTypefaceName(), "Poppins");
    // True only if a menu was still active, and it also clears the older editor's menu away for
    // the tests that follow.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
}

TEST_F (PresetFixture, EditorFocusRingShowsWhenTabMovesTheFocus)
{
    if (! canOpenWindows())
        GTEST_SKIP() << "needs a display";

    NarveEditor editor (processor);
    editor.addToDesktop (0);
    editor.setVisible (true);
    auto& box = editor.getContent().header.presetBox;
    // The unfocused picture is the reference for both comparisons below.
    const auto before = box.createComponentSnapshot (box.getLocalBounds());

    box.grabKeyboardFocus();

    if (! box.hasKeyboardFocus (false))
        GTEST_SKIP() << "the display gives the window no keyboard focus";

    const auto clicked = box.createComponentSnapshot (box.getLocalBounds());
    EXPECT_EQ (clicked.getPixelAt (1, 17), before.getPixelAt (1, 17)) << "focus not from Tab: no ring";

    // Tab forward to the next control, then back to the box: now the ring shows.
    box.moveKeyboardFocusToSibling (true);
    auto* next = juce::Component::getCurrentlyFocusedComponent();
    // Needed before next is dereferenced: without another focusable control there would be nothing
    // to step back from.
    ASSERT_NE (next, nullptr);
    EXPECT_NE (next, &box);
    next->moveKeyboardFocusToSibling (false);
    ASSERT_TRUE (box.hasKeyboardFocus (false));

    const auto tabbed = box.createComponentSnapshot (box.getLocalBounds());
    EXPECT_NE (tabbed.getPixelAt (1, 17), before.getPixelAt (1, 17)) << "the ring on the box's left edge";
}
} // namespace qor::test
