#pragma once

#include <juce_events/juce_events.h>

namespace qor::lv2
{
/** The framework's message loop for the LV2 editors, driven by the host: there is no
    thread of its own, so nothing runs while no editor is open. The framework's GUI
    runtime is up while any editor holds one of these (the first brings it up, the last
    takes it down), and the host's GUI thread, from which hosts make every editor call,
    is its message thread. */
class HostDrivenMessages
{
public:
    HostDrivenMessages();

    /** Makes the calling thread the message thread; every call in from the host starts so. */
    void takeCallingThread();

    /** Handles the waiting messages and window events, for about budgetMs at most so that
        the host's GUI thread is not held up; the rest waits for the next call. */
    void dispatchPending (double budgetMs);

private:
    juce::ScopedJuceInitialiser_GUI runtime;

    JUCE_DECLARE_NON_COPYABLE (HostDrivenMessages)
};
} // namespace qor::lv2
