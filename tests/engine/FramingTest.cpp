/*
 * Pins down which part of a call the engine handles and when its state changes. The channel and
 * sample tests keep the gate shut, so a processed sample comes out about 32 times smaller while a
 * skipped one keeps its value. The last two tests push several signals through one engine, whose
 * envelopes carry over between calls, so the order of their runs matters.
 */
#include "EngineRig.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qor;
using namespace qor::test;

namespace
{
struct PrepareCase
{
    double rate;
    int channels, maxBlock;
    double expectedRate;
    int expectedChannels, expectedMaxBlock;
};

class Prepare : public testing::TestWithParam<PrepareCase>
{
};

TEST_P (Prepare, LimitsTheConfiguration)
{
    const auto c = GetParam();
    DynamicsEngine engine;
    engine.prepare (c.rate, c.channels, c.maxBlock);
    EXPECT_EQ (engine.getSampleRate(), c.expectedRate);
    EXPECT_EQ (engine.getNumChannels(), c.expectedChannels);
    EXPECT_EQ (engine.getMaxBlockSize(), c.expectedMaxBlock);
}

// A rate of zero or less falls back to 48 kHz, the channel count is held between 1 and 2, and the
// block size is at least 16: 5 channels with blocks of 8 become 2 and 16.
INSTANTIATE_TEST_SUITE_P (Engine, Prepare,
                          testing::Values (PrepareCase { 0.0, 0, 0, 48000.0, 1, 16 },
                                           PrepareCase { -44100.0, -2, -5, 48000.0, 1, 16 },
                                           PrepareCase { 96000.0, 5, 8, 96000.0, 2, 16 },
                                           PrepareCase { 44100.0, 1, 1024, 44100.0, 1, 1024 }));

/** GATE mode with the gate shut: every processed sample is scaled by -30 dB. */
EngineSettings shutGate()
{
    auto s = unfiltered (Mode::gate);
    // The quiet test levels, 0.01 (-40 dB) and 0.02 (-34 dB), stay below this threshold; the 0.9
    // in the parts to be skipped lies far above it.
    s.gateThresholdDb = -30.0f;
    return s;
}

const float shutGain = dbToGain (-30.0);

struct ChannelCase
{
    int preparedChannels, passedChannels, processedChannels;
};

class ProcessedChannels : public testing::TestWithParam<ChannelCase>
{
};

// Channels beyond the prepared count stay untouched and are neither metered nor detected.
TEST_P (ProcessedChannels, AreTheFirstPreparedOnes)
{
    const auto c = GetParam();
    EngineRig rig (shutGate(), rate48k, c.preparedChannels);

    std::vector<Signal> channels;
    for (int j = 0; j < c.passedChannels; ++j)
        channels.push_back (constant (j < c.processedChannels ? 0.01f * (float) (j + 1) : 0.9f, 64));

    const auto dry = channels;
    rig.run (channels);

    for (int j = 0; j < c.passedChannels; ++j)
    {
        const auto& in = dry[(size_t) j];
        const auto& out = channels[(size_t) j];

        if (j < c.processedChannels)
        {
            EXPECT_NEAR (out.back(), in.back() * shutGain, 1.0e-7f) << "channel " << j;
        }
        else
        {
            EXPECT_EQ (out, in) << "channel " << j;
        }
    }

    EXPECT_FALSE (rig.engine.gateOpen.load());
    // The loudest processed channel sets the peak, 0.02 for two channels; 0.9 would mean that a
    // skipped channel was metered.
    EXPECT_EQ (rig.engine.inputPeak.load(), 0.01f * (float) c.processedChannels);
}

INSTANTIATE_TEST_SUITE_P (Engine, ProcessedChannels,
                          testing::Values (ChannelCase { 2, 3, 2 }, ChannelCase { 1, 2, 1 }, ChannelCase { 2, 1, 1 },
                                           ChannelCase { 0, 2, 1 }));

struct BlockCase
{
    int maxBlock, passedSamples, processedSamples;
};

class ProcessedSamples : public testing::TestWithParam<BlockCase>
{
};

TEST_P (ProcessedSamples, StopAtThePreparedMaximum)
{
    const auto c = GetParam();
    EngineRig rig (shutGate(), rate48k, 1, c.maxBlock);

    auto in = constant (0.01f, c.passedSamples);
    std::fill (in.begin() + c.processedSamples, in.end(), 0.9f);
    auto buffer = in;
    float* channels[] = { buffer.data() };
    // Calls process directly, since run would split the signal at the prepared maximum and the
    // engine would never see an oversized call.
    rig.engine.process (channels, 1, nullptr, 0, c.passedSamples);

    for (int i = 0; i < c.passedSamples; ++i)
    {
        const auto expected = i < c.processedSamples ? in[(size_t) i] * shutGain : in[(size_t) i];
        ASSERT_NEAR (buffer[(size_t) i], expected, 1.0e-7f) << "sample " << i;
    }

    EXPECT_EQ (rig.engine.inputPeak.load(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P (Engine, ProcessedSamples,
                          testing::Values (BlockCase { 16, 32, 16 }, BlockCase { 0, 20, 16 },
                                           BlockCase { 512, 1000, 512 }, BlockCase { 512, 100, 100 }));

// Coefficients are made once per call from the settings of that call.
TEST (Framing, AttackChangeTakesEffectAtTheNextCall)
{
    auto s = unfiltered (Mode::comp);
    s.thresholdDb = 20.0f;
    s.kneeDb = 0.0f;
    s.autoRelease = false;
    EngineRig rig (s, rate48k, 1, 240);
    rig.runMono (constant (0.5f, samplesFor (0.5)));

    const float reductionDb = 12.0f;
    // Ratio 4 has a slope of 1 - 1/4 = 0.75, so a threshold 16 dB under the settled level asks for
    // 12 dB.
    rig.engine.settings.thresholdDb = rig.engine.detectorLevelDb.load() - reductionDb / 0.75f;
    rig.runMono (constant (0.5f, 240));
    const double first = rig.engine.gainReductionPeakDb.load();
    // A block of 240 samples is 5 ms, one attack time constant, so about 7.59 dB is reached.
    EXPECT_NEAR (first, reductionDb * (1.0 - std::exp (-1.0)), 0.01);

    rig.engine.settings.attackMs = 50.0f;
    rig.runMono (constant (0.5f, 240));
    // With 50 ms (2400 samples) the remaining 4.41 dB shrinks by exp (-0.1), giving about 8.0 dB.
    // The peak needs no reset in between because the reduction keeps rising.
    const double expected = reductionDb - (reductionDb - first) * std::exp (-240.0 / 2400.0);
    EXPECT_NEAR (rig.engine.gainReductionPeakDb.load(), expected, 0.01);
}

TEST (Framing, PrepareStartsAFreshStream)
{
    auto s = unfiltered (Mode::compGate);
    EngineRig rig (s);
    rig.runMono (constant (0.5f, samplesFor (0.2)));
    ASSERT_TRUE (rig.engine.gateOpen.load());

    rig.engine.prepare (rate48k, 1, 512);
    // Empties the meter by hand, so the peak read below comes from the one silent sample.
    rig.takeReductionPeak();
    rig.runMono (silence (1));
    EXPECT_FALSE (rig.engine.gateOpen.load());
    EXPECT_NEAR (rig.engine.gateGainDb.load(), -30.0f, 1.0e-4f);
    EXPECT_EQ (rig.engine.detectorLevelDb.load(), -120.0f) << "the peak envelope was not cleared";
    EXPECT_EQ (rig.engine.gainReductionPeakDb.load(), 0.0f) << "the reduction envelopes were not cleared";
}
} // namespace
