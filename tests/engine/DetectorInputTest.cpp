/*
 * Checks what the detector hears, from the inside out: first the sidechain high-pass filter's
 * coefficients, response and arithmetic, then the two-channel level built on it, then the choice
 * between main input and external sidechain in a running engine. The engine tests mostly use GATE
 * mode, where the published level follows the input without smoothing and can be compared with it
 * directly. Filters carry state from sample to sample, so samples have to be fed in order, and
 * tests of settled behaviour run the signal for a while before they measure.
 */
#include "EngineRig.h"

#include "engine/DetectorInput.h"
#include "engine/SidechainFilter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qor;
using namespace qor::test;

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

struct CutoffCase
{
    double rate, expectedCutoffHz;
};

class SidechainFilterCutoff : public testing::TestWithParam<CutoffCase>
{
};

TEST_P (SidechainFilterCutoff, SetsTheTrapezoidalCoefficients)
{
    const auto c = GetParam();
    SidechainFilter f;
    // Starts from a non-zero state, so that the zero checks at the end prove that setup clears it.
    f.ic1eq = f.ic2eq = 0.5f;
    f.setup (c.rate);

    const auto g = (float) std::tan (pi * c.expectedCutoffHz / c.rate);
    EXPECT_FLOAT_EQ (f.g, g);
    EXPECT_FLOAT_EQ (f.k, 1.4142271f);
    EXPECT_FLOAT_EQ (f.a1, 1.0f / (1.0f + g * (g + 1.4142271f)));
    EXPECT_FLOAT_EQ (f.a2, g * f.a1);
    EXPECT_FLOAT_EQ (f.a3, g * f.a2);
    EXPECT_EQ (f.ic1eq, 0.0f);
    EXPECT_EQ (f.ic2eq, 0.0f);
}

// The cut-off is 120 Hz but at most 0.45 of the sample rate: 0.45 * 250 = 112.5 and 0.45 * 200 =
// 90. At 200 Hz an uncapped 120 Hz would lie above half the rate, where the tangent turns
// negative.
INSTANTIATE_TEST_SUITE_P (Engine, SidechainFilterCutoff,
                          testing::Values (CutoffCase { 48000.0, 120.0 }, CutoffCase { 44100.0, 120.0 },
                                           CutoffCase { 96000.0, 120.0 }, CutoffCase { 250.0, 112.5 },
                                           CutoffCase { 200.0, 90.0 }));

TEST (SidechainFilter, CoefficientAt48kHz)
{
    SidechainFilter f;
    f.setup (48000.0);
    // A literal value, tan (pi * 120 / 48000), backs up the test above, which computes its
    // expectation by formula.
    EXPECT_NEAR (f.g, 0.0078541f, 1.0e-7f);
}

struct ResponseCase
{
    double hz;
    // For example, at 30 Hz the squared ratio to the cut-off is (30 / 120)^2 = 0.0625, and 0.0625
    // / sqrt (1 + 0.0625^2) = 0.0624.
    float expectedGain;
};

class SidechainFilterResponse : public testing::TestWithParam<ResponseCase>
{
};

// A second-order Butterworth high-pass: -3 dB at the cut-off, -24 dB two octaves below.
TEST_P (SidechainFilterResponse, PassesHighsAndRejectsLows)
{
    const auto c = GetParam();
    SidechainFilter f;
    f.setup (48000.0);

    const auto in = sine (1.0f, c.hz, samplesFor (1.0));
    float settledPeak = 0.0f;

    for (size_t i = 0; i < in.size(); ++i)
    {
        const float y = f.processHighPass (in[i]);

        // Skips the first half second, where the filter is still settling from its zero state.
        if (i >= in.size() / 2)
            settledPeak = std::max (settledPeak, std::abs (y));
    }

    EXPECT_NEAR (settledPeak, c.expectedGain, 0.005f * c.expectedGain) << c.hz << " Hz";
}

INSTANTIATE_TEST_SUITE_P (Engine, SidechainFilterResponse,
                          testing::Values (ResponseCase { 1000.0, 1.0f }, ResponseCase { 120.0, 0.70711f },
                                           ResponseCase { 30.0, 0.0624f }));

// The filter's step as the textbook writes it: the engine's form must match it bit for bit.
float textbookStep (const SidechainFilter& f, float x, float& s1, float& s2)
{
    // Only the coefficients come from f; the state lives in s1 and s2, which the caller keeps for
    // each channel. Both band and low need the old state, so the two updates must come after them.
    const float e = x - s2;
    const float band = f.a1 * s1 + f.a2 * e;
    const float low = s2 + f.a2 * s1 + f.a3 * e;
    s1 = 2.0f * band - s1;
    s2 = 2.0f * low - s2;
    return x - f.k * band - low;
}

struct StepCase
{
    const char* what;
    double rate;
    // Both signals need the same length: the loop runs over left and indexes right with it.
    Signal left, right;
};

class SidechainFilterStep : public testing::TestWithParam<StepCase>
{
};

TEST_P (SidechainFilterStep, MatchesTheTextbookFormBitForBit)
{
    const auto& c = GetParam();
    SidechainFilter filters[2];
    filters[0].setup (c.rate);
    filters[1].setup (c.rate);
    // A copy with its own state, so that stepping it leaves the filters given to the pair alone.
    SidechainFilter single = filters[0];
    const float* sources[2] = { c.left.data(), c.right.data() };
    DetectorInput<2, true> pair (sources, 0, filters);
    float s1[2] = {}, s2[2] = {};

    for (size_t i = 0; i < c.left.size(); ++i)
    {
        const float left = textbookStep (filters[0], c.left[i], s1[0], s2[0]);
        const float right = textbookStep (filters[1], c.right[i], s1[1], s2[1]);
        const float level = std::max (std::max (0.0f, std::abs (left)), std::abs (right));

        ASSERT_EQ (single.processHighPass (c.left[i]), left) << c.what << ", sample " << i;
        // Each call advances the pair's filters, so it is made once per sample, in ascending
        // order.
        ASSERT_EQ (pair.levelAt ((int) i), level) << c.what << ", sample " << i;
    }

    pair.storeFilters (filters);
    // One state value from each filter shows that both channels are written back, and between them
    // the checks touch both integrators.
    EXPECT_EQ (filters[0].ic1eq, s1[0]) << c.what;
    EXPECT_EQ (filters[1].ic2eq, s2[1]) << c.what;
}

INSTANTIATE_TEST_SUITE_P (
    Engine, SidechainFilterStep,
    testing::Values (StepCase { "noise at full scale", 48000.0, noise (1.0f, 20000, 1), noise (1.0f, 20000, 2) },
                     StepCase { "quiet noise", 44100.0, noise (1.0e-5f, 20000, 3), noise (1.0e-3f, 20000, 4) },
                     StepCase { "far beyond full scale", 96000.0, noise (1.0e12f, 20000, 5),
                                sine (1.0e6f, 50.0, 20000) },
                     StepCase { "steps at a low rate", 200.0, constant (0.75f, 5000), constant (-0.5f, 5000) }));

struct DcCase
{
    float dc;
    bool highPass;
};

class DetectorDc : public testing::TestWithParam<DcCase>
{
};

// In GATE mode the published detector level is the instantaneous peak level L.
TEST_P (DetectorDc, DecaysWithTheFilterAndEqualsItsMagnitudeWithout)
{
    const auto c = GetParam();
    auto s = unfiltered (Mode::gate);
    s.sidechainHpf = c.highPass;
    EngineRig rig (s);
    const auto magnitudeDb = (float) gainToDb (std::abs (c.dc));

    rig.runMono (constant (c.dc, 1));
    // Even the first sample loses a little in the filter: its gain is a1, about 0.989 at 48 kHz or
    // -0.1 dB, hence the wider tolerance.
    EXPECT_NEAR (rig.engine.detectorLevelDb.load(), magnitudeDb, c.highPass ? 0.2f : 1.0e-4f);

    // 50 ms is six periods of the 120 Hz cut-off, long enough for the filter to remove the DC.
    rig.runMono (constant (c.dc, samplesFor (0.05)));

    if (c.highPass)
    {
        EXPECT_LT (rig.engine.detectorLevelDb.load(), -100.0f);
    }
    else
    {
        EXPECT_NEAR (rig.engine.detectorLevelDb.load(), magnitudeDb, 1.0e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P (Engine, DetectorDc,
                          testing::Values (DcCase { 0.5f, false }, DcCase { -0.25f, false }, DcCase { 0.5f, true },
                                           DcCase { -0.25f, true }));

struct RoutingCase
{
    const char* what;
    std::vector<float> main;      // one DC value per main channel
    std::vector<float> sidechain; // one DC value per sidechain channel, none: no sidechain passed
    bool externalSidechain;
    // Linear level; 0 stands for the detector's floor of -120 dB, as a logarithm of 0 has no
    // finite value.
    float expectedLevel;
};

class DetectorRouting : public testing::TestWithParam<RoutingCase>
{
};

TEST_P (DetectorRouting, ListensWhereTheSettingsSay)
{
    const auto& c = GetParam();
    auto s = unfiltered (Mode::gate);
    s.externalSidechain = c.externalSidechain;
    EngineRig rig (s);

    const int n = 64;
    std::vector<Signal> main, sidechain;
    float loudestMain = 0.0f;

    for (float v : c.main)
    {
        main.push_back (constant (v, n));
        loudestMain = std::max (loudestMain, std::abs (v));
    }

    for (float v : c.sidechain)
        sidechain.push_back (constant (v, n));

    rig.run (main, sidechain);

    const float expectedDb = c.expectedLevel > 0.0f ? (float) gainToDb (c.expectedLevel) : -120.0f;
    EXPECT_NEAR (rig.engine.detectorLevelDb.load(), expectedDb, 1.0e-4f) << c.what;
    EXPECT_EQ (rig.engine.inputPeak.load(), loudestMain) << c.what << ": the input meter shows the main input";
}

// The sidechain is heard only if it is both switched on and passed; otherwise the main input is. A
// silent sidechain still counts as passed, so the first case reads the floor despite a loud main.
// The main input sets the number of channels heard: a mono main never reaches a second sidechain
// channel.
INSTANTIATE_TEST_SUITE_P (
    Engine, DetectorRouting,
    testing::Values (
        RoutingCase { "silent sidechain, loud main", { 0.5f, 0.5f }, { 0.0f, 0.0f }, true, 0.0f },
        RoutingCase { "mono sidechain, silent main", { 0.0f, 0.0f }, { 0.25f }, true, 0.25f },
        RoutingCase { "mono sidechain feeds channel 1 too", { 0.0f, 0.5f }, { 0.125f }, true, 0.125f },
        RoutingCase {
            "stereo sidechain feeds channel 1 from its second", { 0.0f, 0.0f }, { 0.0f, 0.25f }, true, 0.25f },
        RoutingCase { "mono main hears only the first sidechain channel", { 0.0f }, { 0.0f, 0.25f }, true, 0.0f },
        RoutingCase { "stereo main, linked by the larger channel", { 0.5f, -0.75f }, {}, false, 0.75f },
        RoutingCase { "sidechain ignored when switched off", { 0.5f, 0.25f }, { 0.0f }, false, 0.5f },
        RoutingCase { "switched on without a sidechain", { 0.5f, 0.25f }, {}, true, 0.5f }));

TEST (DetectorRouting, SilentExternalSidechainKeepsGateShutAndCompressorIdle)
{
    auto s = unfiltered (Mode::compGate);
    s.externalSidechain = true;
    EngineRig rig (s);

    std::vector<Signal> main { sine (0.5f, 1000.0, samplesFor (0.2)), sine (0.5f, 1000.0, samplesFor (0.2)) };
    // The engine processes main in place, so the input is copied for the comparison below.
    const auto dry = main;
    std::vector<Signal> sidechain { silence (samplesFor (0.2)) };
    rig.run (main, sidechain);

    EXPECT_FALSE (rig.engine.gateOpen.load());
    EXPECT_EQ (rig.engine.gainReductionPeakDb.load(), 0.0f);
    EXPECT_FLOAT_EQ (rig.engine.inputPeak.load(), 0.5f);

    const float shut = dbToGain (-30.0);
    // A stride of 97 is two 48-sample cycles plus one, so successive checks move through every
    // phase of the sine.
    for (size_t i = 0; i < dry[0].size(); i += 97)
        EXPECT_NEAR (main[1][i], dry[1][i] * shut, 1.0e-6f);
}

class OneChannelSine : public testing::TestWithParam<bool>
{
};

// The linked level of a sine on one channel and silence on the other peaks at the sine's peak.
TEST_P (OneChannelSine, LevelPeaksAtTheSinePeak)
{
    auto s = unfiltered (Mode::gate);
    s.sidechainHpf = GetParam();
    EngineRig rig (s);

    // 0.2 s holds 200 whole cycles, so the measured cycle below continues the sine without a jump.
    std::vector<Signal> settle { sine (0.5f, 1000.0, samplesFor (0.2)), silence (samplesFor (0.2)) };
    rig.run (settle);

    float peakDb = -120.0f;
    const auto cycle = sine (0.5f, 1000.0, 48);

    for (float x : cycle)
    {
        // One-sample blocks let the published level be read after every sample instead of once per
        // block.
        std::vector<Signal> one { { x }, { 0.0f } };
        rig.run (one);
        peakDb = std::max (peakDb, rig.engine.detectorLevelDb.load());
    }

    // The filter shifts the sine's phase, so its peak can fall between samples. Half a sample is
    // 3.75 degrees, which costs about 0.02 dB and stays within the tolerance.
    EXPECT_NEAR (peakDb, gainToDb (0.5), 0.05);
}

INSTANTIATE_TEST_SUITE_P (Engine, OneChannelSine, testing::Bool());
} // namespace
