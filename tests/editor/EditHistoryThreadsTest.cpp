// Change gestures from host threads while the message thread records, undoes and redoes
// its own. Beside the release and sanitizer builds this program runs under
// ThreadSanitizer (scripts/test.sh), which reports any state the threads share unguarded.

#include "panel/EditHistory.h"
#include "processor/NarveProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
constexpr int gesturesPerHostThread = 5000;
constexpr float lastHostValue = 1.0f; // the top of every range, so no step snaps it
// Fewer steps of the editor's own than its undo manager keeps (about 3,000 of one change
// each), so that undoing them all leads back to the start however fast the machine is.
constexpr int maxEditorSteps = 1000;

juce::AudioProcessorParameter& parameterNamed (NarveProcessor& processor, const char* id)
{
    return *processor.getParameterTree().getParameter (id);
}

void gesture (juce::AudioProcessorParameter& parameter, float value)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (value);
    parameter.endChangeGesture();
}

/** Host threads, each moving its own parameter in gestures, all let go at once. */
class HostThreads
{
public:
    HostThreads (NarveProcessor& processor, std::initializer_list<const char*> ids)
    {
        for (const auto* id : ids)
            threads.emplace_back ([this, &parameter = parameterNamed (processor, id)] { run (parameter); });
    }

    ~HostThreads()
    {
        for (auto& thread : threads)
            thread.join();
    }

    void start() { go = true; }
    bool running() const { return finished < static_cast<int> (threads.size()); }

private:
    void run (juce::AudioProcessorParameter& parameter)
    {
        while (! go)
            std::this_thread::yield();

        for (int i = 1; i <= gesturesPerHostThread; ++i)
            gesture (parameter, i == gesturesPerHostThread ? lastHostValue : static_cast<float> (i % 7) / 7.0f);

        ++finished;
    }

    std::atomic<bool> go { false };
    std::atomic<int> finished { 0 };
    std::vector<std::thread> threads;
};
} // namespace

TEST (EditHistoryThreads, HostThreadGesturesGoUnrecordedWhileTheEditorUndoesAndRedoes)
{
    NarveProcessor processor;
    qor::EditHistory history (processor);
    auto& own = parameterNamed (processor, qor::ParameterIds::threshold);
    const auto ownStart = own.getValue();
    int steps = 0;

    {
        HostThreads hosts (processor, { qor::ParameterIds::ratio, qor::ParameterIds::attack, qor::ParameterIds::mix });
        hosts.start();

        // Each step is a gesture of the editor's own, then its undo (which replays a
        // gesture) and redo, as long as the hosts keep moving theirs, up to the limit.
        do
        {
            gesture (own, static_cast<float> (steps % 5 + 1) / 10.0f);
            ASSERT_TRUE (history.undo());
            ASSERT_TRUE (history.redo());
            ++steps;
        } while (hosts.running() && steps < maxEditorSteps);
    }

    while (history.undo())
        ;

    EXPECT_FLOAT_EQ (own.getValue(), ownStart) << "after undoing " << steps << " steps";

    for (const auto* id : { qor::ParameterIds::ratio, qor::ParameterIds::attack, qor::ParameterIds::mix })
        EXPECT_FLOAT_EQ (parameterNamed (processor, id).getValue(), lastHostValue)
            << id << ": a host's gesture was undone";
}
