// The hosted VST3 plug-in sounds exactly like the processor run in process.

#include "HostSupport.h"
#include "PluginHosts.h"
#include "VocalSignal.h"
#include "processor/NarveProcessor.h"

#include <gtest/gtest.h>

namespace
{
using namespace qor::host;

constexpr double takeSeconds = 3.0;

struct AudioCase
{
    const char* description;
    int mainChannels, sidechainChannels;
    int program;
    bool externalSidechain;
};

/** Sets up a hosted or in-process plug-in the same way: the track's buses, the preset
    from the host's program list and, for the sidechain cases, the switch. */
void configure (juce::AudioProcessor& plugin, const AudioCase& audioCase)
{
    ASSERT_TRUE (plugin.setBusesLayout (
        makeLayout (channelSet (audioCase.mainChannels), channelSet (audioCase.sidechainChannels))));
    plugin.setCurrentProgram (audioCase.program);
    plugin.prepareToPlay (sampleRate, blockSize);

    if (audioCase.externalSidechain)
    {
        // The host plays a block before the user switches the sidechain on: until then the
        // VST3 wrapper still owes the host the preset's own values, "extsc" off among them.
        juce::AudioBuffer<float> silence (plugin.getTotalNumInputChannels(), blockSize);
        silence.clear();
        render (plugin, silence, silence);

        auto* parameter = findParameter (plugin, "External Sidechain");
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (1.0f);
    }
}

class Vst3Audio : public testing::TestWithParam<AudioCase>
{
protected:
    juce::AudioBuffer<float> renderWithSilentSidechain (const AudioCase& audioCase)
    {
        NarveProcessor reference;
        configure (reference, audioCase);
        juce::AudioBuffer<float> silence (sidechainVoice.getNumChannels(), sidechainVoice.getNumSamples());
        silence.clear();
        return render (reference, voice, silence);
    }

    const juce::AudioBuffer<float> voice = makeVocalTake (GetParam().mainChannels, takeSeconds, 1);
    const juce::AudioBuffer<float> sidechainVoice = makeVocalTake (GetParam().sidechainChannels, takeSeconds, 2);
};

TEST_P (Vst3Audio, MatchesTheInProcessProcessorSampleForSample)
{
    const auto& audioCase = GetParam();

    Vst3Host host;
    auto hosted = host.createInstance();
    ASSERT_NE (hosted, nullptr);
    configure (*hosted, audioCase);

    NarveProcessor reference;
    configure (reference, audioCase);

    const auto expected = render (reference, voice, sidechainVoice);
    const auto actual = render (*hosted, voice, sidechainVoice);

    EXPECT_LE (maxDifference (actual, expected), 1.0e-6f);

    // The preset audibly works on the take and the sidechain on the detection, so a
    // pass-through or a dropped sidechain could not match.
    EXPECT_GT (maxDifference (expected, voice), 1.0e-3f);

    if (audioCase.externalSidechain)
    {
        EXPECT_GT (maxDifference (expected, renderWithSilentSidechain (audioCase)), 1.0e-3f);
    }

    hosted->releaseResources();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Takes, Vst3Audio, testing::Values (
    AudioCase{ "StereoParallelPunch",             2, 0, 8,  false },
    AudioCase{ "StereoRnBSmooth",                 2, 0, 5,  false },
    AudioCase{ "MonoKillTheRoom",                 1, 0, 11, false },
    AudioCase{ "MonoNoiseGateOnly",               1, 0, 10, false },
    AudioCase{ "StereoStereoSidechainRecordSafe", 2, 2, 1,  true },
    AudioCase{ "MonoMonoSidechainRapVocal",       1, 1, 2,  true }),
    [] (const auto& row) { return std::string (row.param.description); });
// clang-format on
} // namespace
