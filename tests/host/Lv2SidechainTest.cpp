// JUCE's LV2 host playing the plug-in on a track without a sidechain.
//
// JUCE's LV2 client reads every audio input port on each run, so a host that leaves the
// sidechain ports unconnected makes it read through a null pointer. The bundle therefore
// declares those ports as required: JUCE's host keeps the sidechain bus on and connects
// it. This is a program of its own so that a regression shows as this program's crash.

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
};

class Lv2WithoutSidechain : public testing::TestWithParam<NoSidechainCase>
{
protected:
    const juce::AudioBuffer<float> voice = makeVocalTake (2, 2.0, 3);
    const juce::AudioBuffer<float> noSidechain {};
};

TEST_P (Lv2WithoutSidechain, HostKeepsTheSidechainConnectedAndPlaysLikeTheProcessor)
{
    Lv2Host host;
    auto hosted = host.createInstance();
    ASSERT_NE (hosted, nullptr);

    EXPECT_FALSE (hosted->setBusesLayout (makeLayout (Set::stereo(), Set::disabled())));
    EXPECT_FALSE (hosted->getBus (true, 1)->enable (false));
    EXPECT_EQ (hosted->getChannelCountOfBus (true, 1), 2);

    const auto prepare = [preset = GetParam().preset] (juce::AudioProcessor& plugin)
    {
        plugin.setCurrentProgram (programNamed (plugin, preset));
        plugin.prepareToPlay (sampleRate, blockSize);
    };

    NarveProcessor reference;
    prepare (*hosted);
    prepare (reference);

    EXPECT_LE (maxDifference (render (*hosted, voice, noSidechain), render (reference, voice, noSidechain)), 1.0e-6f);
    hosted->releaseResources();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Takes, Lv2WithoutSidechain, testing::Values (
    NoSidechainCase{ "Default",     "Default" },
    NoSidechainCase{ "KillTheRoom", "Kill The Room" }),
    [] (const auto& row) { return std::string (row.param.description); });
// clang-format on
} // namespace
