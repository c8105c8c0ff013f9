// JUCE's LV2 host playing the plug-in on a track without a sidechain. The sidechain ports
// are optional: the host switches the sidechain bus off and leaves them unconnected,
// and the plug-in plays as the processor does without a sidechain bus, with "External
// Sidechain" on as well. A program of its own, so that a regression (a read through a
// port left unconnected) shows as this program's crash.

#include "HostSupport.h"
#include "PluginHosts.h"
#include "VocalSignal.h"
#include "processor/NarveProcessor.h"

#include <gtest/gtest.h>

namespace
{
using namespace qor::host;

struct NoSidechainCase
{
    const char* description;
    const char* preset;
    bool externalSidechain;
};

class Lv2WithoutSidechain : public testing::TestWithParam<NoSidechainCase>
{
protected:
    /** The same set-up for the hosted and the in-process plug-in. */
    static void configure (juce::AudioProcessor& plugin, const NoSidechainCase& noSidechain)
    {
        ASSERT_TRUE (plugin.setBusesLayout (makeLayout (Set::stereo(), Set::disabled())));
        EXPECT_EQ (plugin.getChannelCountOfBus (true, 1), 0);
        plugin.setCurrentProgram (programNamed (plugin, noSidechain.preset));
        plugin.prepareToPlay (sampleRate, blockSize);

        if (noSidechain.externalSidechain)
            findParameter (plugin, "External Sidechain")->setValueNotifyingHost (1.0f);
    }

    const juce::AudioBuffer<float> voice = makeVocalTake (2, 2.0, 3);
    const juce::AudioBuffer<float> noSidechain {};
};

TEST_P (Lv2WithoutSidechain, HostLeavesTheSidechainOffAndThePluginPlaysLikeTheProcessor)
{
    Lv2Host host;
    auto hosted = host.createInstance();
    ASSERT_NE (hosted, nullptr);
    ASSERT_NO_FATAL_FAILURE (configure (*hosted, GetParam()));

    NarveProcessor reference;
    ASSERT_NO_FATAL_FAILURE (configure (reference, GetParam()));

    const auto expected = render (reference, voice, noSidechain);
    EXPECT_LE (maxDifference (render (*hosted, voice, noSidechain), expected), 1.0e-6f);
    EXPECT_GT (maxDifference (expected, voice), 1.0e-3f);
    hosted->releaseResources();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Takes, Lv2WithoutSidechain, testing::Values (
    NoSidechainCase{ "Default",                     "Default",       false },
    NoSidechainCase{ "KillTheRoom",                 "Kill The Room", false },
    NoSidechainCase{ "RecordSafeWithTheSwitchOn",   "Record Safe",   true }),
    [] (const auto& row) { return std::string (row.param.description); });
// clang-format on
} // namespace
