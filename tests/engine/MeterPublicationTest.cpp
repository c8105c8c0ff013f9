#include "EngineRig.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::test;

namespace
{
TEST (MeterPublication, StartsAtItsConstructionValues)
{
    DynamicsEngine engine;
    EXPECT_EQ (engine.inputPeak.load(), 0.0f);
    EXPECT_EQ (engine.outputPeak.load(), 0.0f);
    EXPECT_EQ (engine.gainReductionPeakDb.load(), 0.0f);
    EXPECT_EQ (engine.detectorLevelDb.load(), -120.0f);
    EXPECT_EQ (engine.gateGainDb.load(), 0.0f);
    EXPECT_TRUE (engine.gateOpen.load());
}

TEST (MeterPublication, PrepareLeavesThePublishedValues)
{
    EngineRig rig (unfiltered (Mode::gate));
    rig.runMono (constant (0.5f, 64));
    const float input = rig.engine.inputPeak, output = rig.engine.outputPeak, level = rig.engine.detectorLevelDb,
                gain = rig.engine.gateGainDb;

    rig.engine.prepare (44100.0, 2, 256);
    EXPECT_EQ (rig.engine.inputPeak.load(), input);
    EXPECT_EQ (rig.engine.outputPeak.load(), output);
    EXPECT_EQ (rig.engine.detectorLevelDb.load(), level);
    EXPECT_EQ (rig.engine.gateGainDb.load(), gain);
    EXPECT_TRUE (rig.engine.gateOpen.load());
}

// Peaks describe the last call only, taken from the input before any processing.
TEST (MeterPublication, PeaksDescribeTheLastCallOnly)
{
    EngineRig rig (unfiltered (Mode::comp));
    rig.runMono (constant (-0.8f, 64));
    EXPECT_EQ (rig.engine.inputPeak.load(), 0.8f);

    // Still compressed while the reduction releases: the output peak is the processed one.
    const auto out = rig.runMono (constant (0.1f, 64));
    EXPECT_EQ (rig.engine.inputPeak.load(), 0.1f);
    EXPECT_EQ (rig.engine.outputPeak.load(), *std::max_element (out.begin(), out.end()));
    EXPECT_LT (rig.engine.outputPeak.load(), 0.1f);

    rig.runMono (silence (64));
    EXPECT_EQ (rig.engine.inputPeak.load(), 0.0f);
    EXPECT_EQ (rig.engine.outputPeak.load(), 0.0f);
}

// The engine only raises the reduction peak; the reader lowers it by exchanging it with 0, and
// whatever happens after that exchange is still seen at the next read.
TEST (MeterPublication, ReductionPeakIsRaisedByTheEngineAndTakenByTheReader)
{
    EngineRig rig;
    rig.runMono (silence (64));
    EXPECT_EQ (rig.takeReductionPeak(), 0.0f);

    // Over several calls the reduction rises after the single loud sample, then releases.
    auto oneLoudSample = silence (samplesFor (0.3));
    oneLoudSample[10] = 1.0f;
    rig.runMono (oneLoudSample);
    const float peak = rig.engine.gainReductionPeakDb.load();
    EXPECT_GT (peak, 0.0f);

    rig.runMono (silence (64));
    EXPECT_EQ (rig.engine.gainReductionPeakDb.load(), peak) << "lowered by the engine";
    EXPECT_EQ (rig.takeReductionPeak(), peak);

    rig.runMono (silence (64));
    const float releaseTail = rig.engine.gainReductionPeakDb.load();
    EXPECT_GT (releaseTail, 0.0f);
    EXPECT_LT (releaseTail, peak);
}

struct ModeCase
{
    int mode;
    float expectedDetectorDb; // after DC 0.5 followed by one silent sample
    float expectedGateGainDb;
    bool expectedGateOpen;
};

class PublishedByMode : public testing::TestWithParam<ModeCase>
{
};

// The compressor's detector is published unless it is out of the path (GATE: the instantaneous
// level); the gate's values are neutral in COMP mode.
TEST_P (PublishedByMode, DetectorAndGateValues)
{
    const auto c = GetParam();
    auto s = unfiltered (Mode::gate);
    s.gateThresholdDb = 0.0f;
    EngineRig rig (s);
    rig.runMono (constant (0.5f, 64));
    ASSERT_FALSE (rig.engine.gateOpen.load());

    rig.engine.settings.mode = c.mode;
    rig.runMono (constant (0.5f, 480));
    rig.runMono (silence (1));

    EXPECT_NEAR (rig.engine.detectorLevelDb.load(), c.expectedDetectorDb, 1.0e-3f);
    EXPECT_NEAR (rig.engine.gateGainDb.load(), c.expectedGateGainDb, 1.0e-3f);
    EXPECT_EQ (rig.engine.gateOpen.load(), c.expectedGateOpen);
}

// CLEAN's peak envelope loses 10 ms worth of one sample: 20 log10 (0.5 exp (-1 / 480)).
constexpr float cleanAfterOneSilentSample = -6.0206f - 0.0181f;

INSTANTIATE_TEST_SUITE_P (Engine, PublishedByMode,
                          testing::Values (ModeCase { Mode::comp, cleanAfterOneSilentSample, 0.0f, true },
                                           ModeCase { Mode::compGate, cleanAfterOneSilentSample, -30.0f, false },
                                           ModeCase { Mode::gate, -120.0f, -30.0f, false }));
} // namespace
