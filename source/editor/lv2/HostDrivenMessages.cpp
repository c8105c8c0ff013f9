#include "editor/lv2/HostDrivenMessages.h"

#include "ui/JuceCompat.h"

namespace qor::lv2
{
HostDrivenMessages::HostDrivenMessages()
{
    takeCallingThread();

    // A processor made before the runtime was up (the plug-in's own) may have made the
    // framework's timer thread, which then could not be started: JUCE 7 starts it from
    // a message. Asking for the timers posts that message again.
    juce::Timer::callPendingTimersSynchronously();
}

void HostDrivenMessages::takeCallingThread() { juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread(); }

void HostDrivenMessages::dispatchPending (double budgetMs)
{
    takeCallingThread();
    const auto end = juce::Time::getMillisecondCounterHiRes() + budgetMs;

    while (juceCompat::dispatchNextMessage (true))
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return;
}
} // namespace qor::lv2
