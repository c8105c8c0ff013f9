#include "EngineRig.h"

#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qor;
using namespace qor::test;

namespace
{
constexpr int rampSamples = 1440; // 30 ms at 48 kHz

struct DryCase
{
    int mode;
    float outputDb;
};

class DryOnlyMix : public testing::TestWithParam<DryCase>
{
};

// With mix 0 nothing of the wet path is heard, yet the meters still report the reduction.
TEST_P (DryOnlyMix, GivesTheOutputGainTimesTheInput)
{
    const auto c = GetParam();
    EngineSettings s;
    s.mode = c.mode;
    s.mix = 0.0f;
    s.outputDb = c.outputDb;
    s.thresholdDb = -40.0f;
    s.makeupDb = 12.0f;
    s.gateThresholdDb = 0.0f;
    EngineRig rig (s);

    const auto in = sine (0.5f, 1000.0, samplesFor (0.25));
    const auto out = rig.runMono (in);
    const float gain = dbToGain (c.outputDb);

    for (size_t i = 0; i < in.size(); ++i)
    {
        if (exactlyEqual (c.outputDb, 0.0f))
        {
            ASSERT_EQ (out[i], in[i]) << "sample " << i;
        }
        else
        {
            ASSERT_FLOAT_EQ (out[i], in[i] * gain) << "sample " << i;
        }
    }

    if (c.mode != Mode::gate)
    {
        EXPECT_GT (rig.engine.gainReductionPeakDb.load(), 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P (Engine, DryOnlyMix,
                          testing::Values (DryCase { Mode::comp, 0.0f }, DryCase { Mode::gate, 0.0f },
                                           DryCase { Mode::compGate, 0.0f }, DryCase { Mode::compGate, 6.0f }));

// The dry half passes ungated: 0.5 * (1 + 10^-1.5), about -5.75 dB.
TEST (Mix, HalfMixWithTheGateShutPassesTheDryHalf)
{
    auto s = unfiltered (Mode::gate);
    s.mix = 0.5f;
    EngineRig rig (s);

    const float quiet = 1.0e-3f;
    const auto out = rig.runMono (constant (quiet, samplesFor (0.1)));
    EXPECT_FALSE (rig.engine.gateOpen.load());

    for (float y : out)
        ASSERT_NEAR (y / quiet, 0.5f * (1.0f + dbToGain (-30.0)), 1.0e-5f);

    EXPECT_NEAR (gainToDb (out.back() / quiet), -5.75, 0.01);
}

/** An idle compressor whose output shows the ramps alone: no reduction, gate out of the path. */
EngineSettings idleCompressor()
{
    auto s = unfiltered (Mode::comp);
    s.thresholdDb = 20.0f;
    return s;
}

TEST (Ramps, OutputGainReachesItsTargetAfter30MsAtAConstantRatio)
{
    auto s = idleCompressor();
    s.mix = 0.0f;
    EngineRig rig (s);
    rig.runMono (constant (0.25f, 64));

    s.outputDb = 6.0f;
    rig.apply (s);
    const auto out = rig.runMono (constant (0.25f, 2 * rampSamples));

    std::vector<double> gain;
    for (float y : out)
        gain.push_back (y / 0.25);

    const double target = dbToGain (6.0), perSample = std::pow (target, 1.0 / rampSamples);
    EXPECT_NEAR (gain[0], perSample, 1.0e-6);

    // The last step lands exactly on the target, absorbing the rounding of the steps before.
    for (int i = 1; i < rampSamples - 1; ++i)
        ASSERT_NEAR (gain[(size_t) i] / gain[(size_t) i - 1], perSample, 1.0e-6) << "sample " << i;

    EXPECT_NEAR (gainToDb (gain[rampSamples / 2 - 1]), 3.0, 0.01);
    EXPECT_LT (gain[rampSamples - 2], target * 0.9999);

    for (size_t i = rampSamples - 1; i < gain.size(); ++i)
        ASSERT_FLOAT_EQ ((float) gain[i], (float) target) << "sample " << i;
}

// With +6 dB makeup the wet gain is w, so y / x = 1 + mix * (w - 1) reveals the mix ramp.
TEST (Ramps, MixFromFullToDryCrossesHalfAfter15Ms)
{
    auto s = idleCompressor();
    s.makeupDb = 6.0f;
    EngineRig rig (s);
    const float wet = rig.runMono (constant (0.25f, 64)).back() / 0.25f;
    ASSERT_GT (wet, 1.9f);

    s.mix = 0.0f;
    rig.apply (s);
    const auto in = constant (0.25f, 2 * rampSamples);
    const auto out = rig.runMono (in);
    const auto mixAt = [&] (int sampleNumber)
    { return (out[(size_t) sampleNumber - 1] / 0.25f - 1.0f) / (wet - 1.0f); };

    EXPECT_NEAR (mixAt (1), 1.0f - 1.0f / rampSamples, 1.0e-5f);
    EXPECT_GT (mixAt (rampSamples / 2 - 1), 0.5f);
    EXPECT_NEAR (mixAt (rampSamples / 2), 0.5f, 1.0e-4f);
    EXPECT_LT (mixAt (rampSamples / 2 + 1), 0.5f);
    EXPECT_EQ (std::vector<float> (out.begin() + rampSamples, out.end()),
               std::vector<float> (in.begin() + rampSamples, in.end()));
}

TEST (Ramps, AdvanceEvenWithoutChannels)
{
    auto s = idleCompressor();
    EngineRig rig (s);
    s.outputDb = 6.0f;
    rig.apply (s);

    for (int i = 0; i < rampSamples; i += 480)
        rig.engine.process (nullptr, 0, nullptr, 0, 480);

    EXPECT_EQ (rig.engine.inputPeak.load(), 0.0f);
    EXPECT_FLOAT_EQ (rig.runMono (constant (0.25f, 1)).front(), 0.25f * dbToGain (6.0));
}

// prepare puts the ramps at the settings, so a stream starts at its gains instead of gliding there.
TEST (Ramps, StartAtTheSettingsAndStayThere)
{
    auto s = idleCompressor();
    s.makeupDb = 6.0f;
    s.outputDb = -6.0f;
    s.mix = 0.5f;
    EngineRig rig (s);
    const float expected = (1.0f + 0.5f * (dbToGain (6.0) - 1.0f)) * dbToGain (-6.0);

    for (float y : rig.runMono (constant (0.25f, 64)))
        ASSERT_FLOAT_EQ (y / 0.25f, expected);

    rig.apply (s);

    for (float y : rig.runMono (constant (0.25f, 2 * rampSamples)))
        ASSERT_FLOAT_EQ (y / 0.25f, expected);
}
} // namespace
