/*
 * Puts the fixture's editor into a desktop window and feeds mouse and key events through that
 * window's peer. Keys nobody inside takes end up in the window's received list, which
 * keyReachesHost reads. The helpers pump the message queue after their events, so callers see the
 * finished result.
 */
#include "HostWindow.h"

namespace qor::test
{
HostWindow::HostWindow (juce::Component& editor)
{
    addAndMakeVisible (editor);
    setBounds (editor.getLocalBounds());
    addToDesktop (0);
    setVisible (true);
}

// The editor belongs to the fixture, so it is only detached here.
HostWindow::~HostWindow() { removeAllChildren(); }

bool HostWindow::keyPressed (const juce::KeyPress& key)
{
    received.add (key);
    // False marks the key as unused, although it has been recorded.
    return false;
}

void HostWindowHandling::SetUp()
{
    EditorHandling::SetUp();

    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "needs a display";

    window = std::make_unique<HostWindow> (*editor);

    // As the window system does when the window comes to the front: the framework gives
    // the focus to the first component in the window that wants it.
    window->grabKeyboardFocus();

    if (! window->hasKeyboardFocus (true))
        GTEST_SKIP() << "the display gives the window no keyboard focus";
}

void HostWindowHandling::TearDown()
{
    // TearDown also runs after a skipped SetUp, when window may still be null; neither step needs
    // it.
    closeMenus();
    window.reset();
}

void HostWindowHandling::clickInWindow (juce::Component& component, juce::Point<float> position, int clicks)
{
    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr);
    // The peer expects positions relative to the window, not to the component.
    const auto where = window->getLocalPoint (&component, position);
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    // Well apart from the last click, so that only the presses asked for count as one.
    eventTime += 2000;

    for (int i = 0; i < clicks; ++i)
    {
        // Two clicks press at 2050 and 2150 ms after the previous event time and release 50 ms
        // after each press.
        eventTime += 50;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, left,
                                juce::MouseInputSource::defaultPressure, 0.0f, eventTime);
        eventTime += 50;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, {},
                                juce::MouseInputSource::defaultPressure, 0.0f, eventTime);
    }

    endOfEvent();
}

bool HostWindowHandling::keyReachesHost (const juce::KeyPress& key)
{
    const auto before = window->received.size();
    window->getPeer()->handleKeyPress (key);
    endOfEvent();
    // The count must grow as well, or an equal key left from an earlier call would pass for this
    // one.
    return window->received.size() > before && window->received.getLast() == key;
}

bool HostWindowHandling::tabTo (juce::Component& control)
{
    // The limit of 40 ends the search when the control never gets the focus.
    for (int i = 0; i < 40 && ! control.hasKeyboardFocus (false); ++i)
        keyReachesHost (juce::KeyPress (juce::KeyPress::tabKey));

    return control.hasKeyboardFocus (false);
}

void HostWindowHandling::closeMenus()
{
    juce::PopupMenu::dismissAllActiveMenus();
    endOfEvent();
}
} // namespace qor::test
