#pragma once

#include "support/HandlingTestSupport.h"

#include <memory>

namespace qor::test
{
/** A stand-in for the host's window: the editor inside it, on the desktop, and every key
    that reaches it recorded. Like a host's window it takes none of them itself. */
class HostWindow : public juce::Component
{
public:
    explicit HostWindow (juce::Component& editor);
    ~HostWindow() override;

    bool keyPressed (const juce::KeyPress& key) override;

    juce::Array<juce::KeyPress> received;
};

/** The editor open in a HostWindow that has the keyboard focus, driven by mouse and key
    events as the window system delivers them. Skips where there is no display, or where
    the display gives the window no focus. */
class HostWindowHandling : public EditorHandling
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** A press and release at position on the component, clicks times in quick succession. */
    void clickInWindow (juce::Component& component, juce::Point<float> position, int clicks = 1);

    /** Presses a key in the window; true when it went on to the host's window. */
    bool keyReachesHost (const juce::KeyPress& key);

    /** Presses Tab until the control has the focus; false when it never gets it. */
    bool tabTo (juce::Component& control);

    /** Closes any open menu and lets it go. */
    static void closeMenus();

    std::unique_ptr<HostWindow> window;

private:
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};
} // namespace qor::test
