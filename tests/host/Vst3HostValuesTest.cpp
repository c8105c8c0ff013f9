// What a VST3 host reads of every parameter after the plug-in changed many of them at
// once: the host's values must be the ones the plug-in runs.

#include "HostSupport.h"
#include "PluginHosts.h"
#include "Vst3Session.h"
#include "processor/NarveProcessor.h"
#include "processor/ParameterIds.h"
#include "ui/JuceCompat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace
{
using namespace qor::host;

/** The normalised values the plug-in runs, read from what it saves, in layout order. */
std::vector<float> valuesThePluginRuns (juce::AudioProcessor& plugin, NarveProcessor& reference)
{
    std::vector<float> values;
    const auto saved = savedPluginState (plugin);

    if (saved == nullptr)
        return values;

    for (const auto* id : qor::ParameterIds::all)
        values.push_back (reference.getParameterTree().getParameter (id)->convertTo0to1 (
            static_cast<float> (savedValue (*saved, id))));

    return values;
}

std::vector<float> valuesTheHostHolds (juce::AudioProcessor& plugin)
{
    std::vector<float> values;

    for (size_t i = 0; i < std::size (qor::ParameterIds::all); ++i)
        values.push_back (plugin.getParameters()[static_cast<int> (i)]->getValue());

    return values;
}

/** Runs the message loop until the host holds the plug-in's values; a host's idle loop
    turns it in the same way. Gives up after two seconds. */
bool hostCatchesUp (juce::AudioProcessor& plugin, NarveProcessor& reference)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (2);

    for (;;)
    {
        while (qor::juceCompat::dispatchNextMessage (true))
        {
        }

        if (valuesTheHostHolds (plugin) == valuesThePluginRuns (plugin, reference))
            return true;

        if (std::chrono::steady_clock::now() > deadline)
            return false;

        std::this_thread::yield();
    }
}

/** Makes the call on a thread of the host's own while the message loop goes on, as JUCE's
    host needs it to for some calls. */
void onHostThread (const std::function<void()>& call)
{
    std::atomic<bool> done { false };
    std::thread thread (
        [&]
        {
            call();
            done = true;
        });

    while (! done)
        if (! qor::juceCompat::dispatchNextMessage (true))
            std::this_thread::yield();

    thread.join();
}

struct Change
{
    const char* name;
    std::function<void (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& session)> make;
};

class Vst3HostValues : public testing::TestWithParam<Change>
{
protected:
    void SetUp() override
    {
        ASSERT_NE (plugin, nullptr);
        ASSERT_NE (other, nullptr);

        // Another instance's session: a preset, then the user's own touches.
        other->setCurrentProgram (programNamed (*other, "R&B Smooth"));
        findParameter (*other, "Ratio")->setValueNotifyingHost (0.61f);
        findParameter (*other, "Mix")->setValueNotifyingHost (0.4f);
        other->getStateInformation (session);

        // As a validator does: the host sets a value of its own just before the change.
        findParameter (*plugin, "Mode")->setValueNotifyingHost (0.5f);
        findParameter (*plugin, "Threshold")->setValueNotifyingHost (0.9f);
        ASSERT_TRUE (hostCatchesUp (*plugin, reference));
    }

    Vst3Host host;
    std::unique_ptr<juce::AudioPluginInstance> plugin = host.createInstance();
    std::unique_ptr<juce::AudioPluginInstance> other = host.createInstance();
    juce::MemoryBlock session;
    NarveProcessor reference;
};

TEST_P (Vst3HostValues, HostReadsEveryValueThePluginRunsAfterTheChange)
{
    GetParam().make (*plugin, session);

    EXPECT_TRUE (hostCatchesUp (*plugin, reference));
    EXPECT_EQ (valuesTheHostHolds (*plugin), valuesThePluginRuns (*plugin, reference));
}

void chooseProgram (juce::AudioPluginInstance& plugin, const char* name)
{
    findParameter (plugin, "Program")->setValueNotifyingHost (static_cast<float> (programNamed (plugin, name)) / 11.0f);
}

void restore (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& session)
{
    plugin.setStateInformation (session.getData(), static_cast<int> (session.getSize()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (
    EveryHostStartedChange, Vst3HostValues,
    testing::Values (
        Change { "ProgramParameter", [] (auto& p, auto&) { chooseProgram (p, "Parallel Punch"); } },
        Change { "ProgramParameterToTheFirst", [] (auto& p, auto&) { chooseProgram (p, "Trap Tight");
                                                                    chooseProgram (p, "Default"); } },
        Change { "SetCurrentProgram", [] (auto& p, auto&) { p.setCurrentProgram (10); } },
        Change { "SetCurrentProgramOnAHostThread",
                 [] (auto& p, auto&) { onHostThread ([&p] { p.setCurrentProgram (11); }); } },
        Change { "RestoredState", [] (auto& p, auto& s) { restore (p, s); } },
        Change { "RestoredStateOnAHostThread", [] (auto& p, auto& s) { onHostThread ([&] { restore (p, s); }); } },
        Change { "ProgramThenRestoredState", [] (auto& p, auto& s) { chooseProgram (p, "Kill The Room");
                                                                     restore (p, s); } }),
    [] (const testing::TestParamInfo<Change>& change) { return std::string (change.param.name); });
// clang-format on
} // namespace
