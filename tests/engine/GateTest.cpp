/*
 * Drives the gate with levels of known size and checks when it opens, when it closes and how its
 * gain moves in between. The threshold comparison is tested by itself against the plain dB rule,
 * while the other tests run a whole engine through EngineRig and read its published gateOpen and
 * gateGainDb afterwards. Detector, hold and gain state carry over from one runMono call to the
 * next, so a test first brings the gate into a state with a loud or near-threshold signal and then
 * counts samples from there. Both values are read only between calls, so checks on an exact sample
 * split the signal at that sample.
 */
#include "EngineRig.h"

#include "engine/GateThresholdComparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace qor;
using namespace qor::test;

namespace
{
constexpr float gateThresholdDb = -40.0f;

EngineSettings gateSettings (float holdMs = 60.0f, float rangeDb = 30.0f)
{
    auto s = unfiltered (Mode::gate);
    s.gateThresholdDb = gateThresholdDb;
    s.gateHoldMs = holdMs;
    s.gateRangeDb = rangeDb;
    return s;
}

class GateLevelDecision : public testing::TestWithParam<float>
{
};

// Every decision is the one the dB rule makes, 10 log10 of the floored mean square against
// the threshold: near the threshold, where the test falls back on the logarithm, at its
// bounds and far off, for thresholds above the floor's level (-120 dB), at it and below.
TEST_P (GateLevelDecision, DecidesAsTheDbRule)
{
    const float thresholdDb = GetParam();
    GateThresholdComparison comparison;
    comparison.setThresholdDb (thresholdDb);
    const double thresholdMeanSquare = std::pow (10.0, thresholdDb / 10.0);
    // These sit at and around the floor, a mean square of 1.0e-12 or -120 dB, then far above every
    // threshold, and last at NaN.
    std::vector<float> values { 0.0f,     1.0e-13f, std::nextafter (1.0e-12f, 0.0f),
                                1.0e-12f, 1.0e30f,  std::numeric_limits<float>::quiet_NaN() };

    // The sweep spans about 0.0013 dB either side of the threshold. Its steps are several floats
    // wide, so each point also brings its two neighbouring floats.
    for (double offset = -3.0e-4; offset <= 3.0e-4; offset += 1.0e-6)
    {
        const auto v = (float) (thresholdMeanSquare * (1.0 + offset));
        values.insert (values.end(), { std::nextafter (v, 0.0f), v, std::nextafter (v, 2.0f * v) });
    }

    for (float v : values)
    {
        // With the NaN threshold both dB comparisons are false, so isBelow and isAbove must both
        // be false as well.
        EXPECT_EQ (comparison.isBelow (v), GateThresholdComparison::levelDb (v) < thresholdDb)
            << v << " against " << thresholdDb;
        EXPECT_EQ (comparison.isAbove (v), GateThresholdComparison::levelDb (v) > thresholdDb)
            << v << " against " << thresholdDb;
    }
}

INSTANTIATE_TEST_SUITE_P (Engine, GateLevelDecision,
                          testing::Values (-130.0f, -120.0f, -119.9997f, -80.0f, -48.3f, -40.0f, -3.0f, 0.0f,
                                           std::numeric_limits<float>::quiet_NaN()));

/** DC whose settled RMS level sits `dbFromThreshold` from the gate threshold. */
Signal dcAt (float dbFromThreshold, int count)
{
    // The RMS of a DC signal is its own magnitude: -2.99 gives -42.99 dB, an amplitude of about
    // 0.0071.
    return constant (dbToGain (gateThresholdDb + dbFromThreshold), count);
}

Signal loud (int count) { return constant (0.5f, count); }

struct OpeningCase
{
    float sinePeakAboveThresholdDb;
    bool opens;
};

class GateOpening : public testing::TestWithParam<OpeningCase>
{
};

// The gate's RMS detector reads a sine 3 dB below its peak.
TEST_P (GateOpening, OpensOnlyWhenTheRmsLevelExceedsTheThreshold)
{
    const auto c = GetParam();
    EngineRig rig (gateSettings());
    const auto signal = sine (dbToGain (gateThresholdDb + c.sinePeakAboveThresholdDb), 1000.0, samplesFor (0.5));
    bool everOpen = false;

    // The length must be a multiple of 64, or the last slice would run past the end; 0.5 s is
    // 24000 samples, or 375 slices. Polling this often also catches a gate that opens and shuts
    // again, since the 60 ms hold outlasts a slice.
    for (size_t offset = 0; offset < signal.size(); offset += 64)
    {
        rig.runMono (Signal (signal.begin() + (long) offset, signal.begin() + (long) offset + 64));
        everOpen = everOpen || rig.engine.gateOpen.load();
    }

    EXPECT_EQ (everOpen, c.opens);
    EXPECT_EQ (rig.engine.gateOpen.load(), c.opens);
}

// A peak 2 dB above the threshold has an RMS about 1 dB below it, and a peak 4 dB above has one
// about 1 dB above it.
INSTANTIATE_TEST_SUITE_P (Engine, GateOpening,
                          testing::Values (OpeningCase { 2.0f, false }, OpeningCase { 4.0f, true }));

struct HysteresisCase
{
    bool startOpen;
    float levelDb; // relative to the gate threshold
    bool endsOpen;
};

class GateHysteresis : public testing::TestWithParam<HysteresisCase>
{
};

TEST_P (GateHysteresis, OpensAboveTheThresholdAndClosesThreeDbBelow)
{
    const auto c = GetParam();
    EngineRig rig (gateSettings());

    if (c.startOpen)
        rig.runMono (loud (samplesFor (0.01)));

    // One second lets the detector settle and also outlasts the 60 ms hold, so a gate that is
    // going to close has done so.
    rig.runMono (dcAt (c.levelDb, samplesFor (1.0)));
    EXPECT_EQ (rig.engine.gateOpen.load(), c.endsOpen) << "level " << c.levelDb;
}

INSTANTIATE_TEST_SUITE_P (Engine, GateHysteresis,
                          testing::Values (HysteresisCase { false, -0.1f, false }, HysteresisCase { false, 0.1f, true },
                                           HysteresisCase { true, -2.9f, true },
                                           HysteresisCase { true, -3.1f, false }));

struct HoldCase
{
    float holdMs;
    double rate;
    int closingSample; // counted from the first sample below the closing level
};

class GateHold : public testing::TestWithParam<HoldCase>
{
};

// Held just above the closing level, the first silent sample already reads below it, so the
// gate must close on exactly the hold-length-th silent sample (the first one for 0 or 1).
TEST_P (GateHold, ClosesOnTheLastSampleOfTheHold)
{
    const auto c = GetParam();
    EngineRig rig (gateSettings (c.holdMs), c.rate);
    rig.runMono (loud (samplesFor (0.02, c.rate)));
    rig.runMono (dcAt (-2.99f, samplesFor (0.5, c.rate)));
    ASSERT_TRUE (rig.engine.gateOpen.load());

    if (c.closingSample > 1)
    {
        rig.runMono (silence (c.closingSample - 1));
        EXPECT_TRUE (rig.engine.gateOpen.load()) << "closed before the hold ended";
    }

    rig.runMono (silence (1));
    EXPECT_FALSE (rig.engine.gateOpen.load()) << "still open after the hold";

    // From there the gain falls toward -range with 35 ms.
    const int tauSamples = samplesFor (0.035, c.rate);
    // The closing sample already took the first step of the fall, so one fewer makes tauSamples
    // steps in all. At 48 kHz that is 1680 steps, ending near -18.96 dB.
    rig.runMono (silence (tauSamples - 1));
    const double expectedDb = -30.0 * (1.0 - std::exp (-tauSamples / (0.035 * c.rate)));
    EXPECT_NEAR (rig.engine.gateGainDb.load(), expectedDb, 0.02);
}

// The hold is rounded to whole samples and is at least one: 1 ms at 44.1 kHz is 44.1, so 44, and
// 0.03 ms at 48 kHz is 1.44, so 1. Zero and negative holds also give 1.
INSTANTIATE_TEST_SUITE_P (Engine, GateHold,
                          testing::Values (HoldCase { 60.0f, 48000.0, 2880 }, HoldCase { 1.0f, 48000.0, 48 },
                                           HoldCase { 1.0f, 44100.0, 44 }, HoldCase { 0.03f, 48000.0, 1 },
                                           HoldCase { 0.0f, 48000.0, 1 }, HoldCase { -5.0f, 48000.0, 1 }));

TEST (GateHold, RiseDuringTheHoldRestartsIt)
{
    EngineRig rig (gateSettings (60.0f));
    rig.runMono (loud (samplesFor (0.02)));
    rig.runMono (dcAt (-2.99f, samplesFor (0.5)));

    // The two silent stretches total 4000 samples, more than the 2880 of the hold, yet each is
    // shorter than it. The gate is still open after the second only if the single loud sample
    // restarted the count.
    rig.runMono (silence (2000));
    rig.runMono (loud (1));
    rig.runMono (silence (2000));
    EXPECT_TRUE (rig.engine.gateOpen.load());

    rig.runMono (silence (samplesFor (0.2)));
    EXPECT_FALSE (rig.engine.gateOpen.load());
}

struct RangeCase
{
    float rangeDb;
    float input;
    float expectedGainDb;
};

class GateRange : public testing::TestWithParam<RangeCase>
{
};

TEST_P (GateRange, ShutGateSettlesAtMinusTheRange)
{
    const auto c = GetParam();
    EngineRig rig (gateSettings (60.0f, c.rangeDb));
    // One second is more than 28 closing time constants of 35 ms, so what remains of the fall is
    // far below the tolerance.
    const auto out = rig.runMono (constant (c.input, samplesFor (1.0)));

    EXPECT_FALSE (rig.engine.gateOpen.load());
    EXPECT_NEAR (rig.engine.gateGainDb.load(), c.expectedGainDb, 0.01f);

    if (c.input > 0.0f)
    {
        EXPECT_NEAR (gainToDb (out.back() / c.input), c.expectedGainDb, 0.01);
    }
    else
    {
        // Silence has no output-to-input ratio to take in dB, so only the zero output is checked.
        EXPECT_EQ (out.back(), 0.0f);
    }
}

// The last case asks for 120 dB and gets 90, the largest range the gate applies.
INSTANTIATE_TEST_SUITE_P (Engine, GateRange,
                          testing::Values (RangeCase { 30.0f, 0.0f, -30.0f }, RangeCase { 30.0f, 1.0e-4f, -30.0f },
                                           RangeCase { 0.0f, 1.0e-4f, 0.0f }, RangeCase { 90.0f, 1.0e-4f, -90.0f },
                                           RangeCase { 120.0f, 1.0e-4f, -90.0f }));

TEST (GateRange, ZeroRangeKeepsUnityWhileTheFlagToggles)
{
    EngineRig rig (gateSettings (0.0f, 0.0f));

    rig.runMono (silence (64));
    EXPECT_FALSE (rig.engine.gateOpen.load());
    EXPECT_EQ (rig.engine.gateGainDb.load(), 0.0f);

    const auto in = loud (64);
    EXPECT_EQ (rig.runMono (in), in);
    EXPECT_TRUE (rig.engine.gateOpen.load());
    EXPECT_EQ (rig.engine.gateGainDb.load(), 0.0f);

    rig.runMono (silence (samplesFor (0.1)));
    EXPECT_FALSE (rig.engine.gateOpen.load());
    EXPECT_EQ (rig.engine.gateGainDb.load(), 0.0f);
}

// Opening from -30 dB with 0.5 ms reaches -1 dB after ln (30) * 0.5 ms = 1.70 ms (81.6 samples).
TEST (GateTiming, OpensWithinOneDbInAbout1p7Ms)
{
    EngineRig rig (gateSettings());
    // With 24 samples per time constant, the gain is -30 * exp (-81 / 24), about -1.03 dB, after
    // 81 samples and about -0.98 dB after 82. This needs the gate to start fully shut and to open
    // on the first loud sample.
    rig.runMono (loud (81));
    EXPECT_TRUE (rig.engine.gateOpen.load());
    EXPECT_LT (rig.engine.gateGainDb.load(), -1.0f);

    rig.runMono (loud (1));
    EXPECT_GE (rig.engine.gateGainDb.load(), -1.0f);
}

TEST (GateTiming, SwitchFromCompFallsFromUnityWithTheClosingTime)
{
    auto s = gateSettings();
    s.mode = Mode::comp;
    EngineRig rig (s);
    rig.runMono (silence (64));
    EXPECT_EQ (rig.engine.gateGainDb.load(), 0.0f);

    // The mode changes without a new prepare, so the gate takes over from the unity gain checked
    // above instead of starting shut.
    rig.engine.settings.mode = Mode::gate;
    rig.runMono (silence (1));
    EXPECT_NEAR (rig.engine.gateGainDb.load(), -30.0 * (1.0 - std::exp (-1.0 / 1680.0)), 1.0e-4);

    rig.runMono (silence (1679));
    EXPECT_NEAR (rig.engine.gateGainDb.load(), -30.0 * (1.0 - std::exp (-1.0)), 0.02);
}

// In GATE mode only the gate acts: an open gate passes the input bit for bit.
TEST (GateMode, LeavesTheCompressorOut)
{
    auto s = gateSettings();
    // In a compressing mode these settings would take about 51 dB off a -6 dB level, so any leak
    // into the gate's path would show.
    s.thresholdDb = -60.0f;
    s.ratio = 20.0f;
    EngineRig rig (s);
    // The long run lets the opening gain reach exactly unity, which the bitwise comparison below
    // depends on.
    rig.runMono (loud (samplesFor (1.0)));

    const auto in = sine (0.5f, 1000.0, 256);
    EXPECT_EQ (rig.runMono (in), in);
    EXPECT_EQ (rig.engine.gainReductionPeakDb.load(), 0.0f);
}
} // namespace
