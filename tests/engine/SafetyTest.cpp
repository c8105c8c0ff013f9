/*
 * Runs the engine through an EngineRig with hostile signals and abrupt setting changes, then
 * inspects the output samples and the published meter values. One fixture repeats its tests for
 * each pairing of mode and style; the other takes a table of setting changes. Successive runs on
 * one rig continue from the state the previous run left behind, which the recovery and jump tests
 * depend on: the first run plants the trouble and the second shows what remains of it.
 */
#include "EngineRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qor;
using namespace qor::test;

namespace
{
/** Settings that push every stage hard: deep reduction, large gains, the fastest times. */
EngineSettings extreme (int mode, int style)
{
    EngineSettings s;
    s.mode = mode;
    s.style = style;
    s.thresholdDb = -60.0f;
    s.ratio = 20.0f;
    s.kneeDb = 0.0f;
    s.attackMs = 0.0f;
    s.releaseMs = 0.0f;
    s.makeupDb = 24.0f;
    s.outputDb = 12.0f;
    s.gateThresholdDb = -80.0f;
    s.gateRangeDb = 90.0f;
    s.gateHoldMs = 0.0f;
    return s;
}

// The tuple holds the mode first and the style second, in the order Combine receives its ranges
// below.
class EveryModeAndStyle : public testing::TestWithParam<std::tuple<int, int>>
{
protected:
    EngineSettings settings() const { return extreme (std::get<0> (GetParam()), std::get<1> (GetParam())); }
};

// A loud external sidechain keeps the detector busy while the main input is silent.
TEST_P (EveryModeAndStyle, SilenceStaysSilence)
{
    auto s = settings();
    s.externalSidechain = true;
    EngineRig rig (s);

    // The rig writes its result over main, so these buffers are both the input and the output
    // compared below.
    std::vector<Signal> main { silence (samplesFor (0.5)), silence (samplesFor (0.5)) };
    const std::vector<Signal> sidechain { noise (1.0f, samplesFor (0.5)) };
    rig.run (main, sidechain);

    // The comparison is exact: even a tiny residue, such as a denormal or a dither-sized offset,
    // fails.
    EXPECT_EQ (main[0], silence (samplesFor (0.5)));
    EXPECT_EQ (main[1], silence (samplesFor (0.5)));
    EXPECT_EQ (rig.engine.outputPeak.load(), 0.0f);
}

TEST_P (EveryModeAndStyle, LoudInputGivesFiniteOutput)
{
    EngineRig rig (settings());
    auto loud = noise (1000.0f, samplesFor (0.5));
    // Mutes the first 2400 of every 4800 samples, so bursts at 60 dB over full scale alternate
    // with silence and the envelopes keep attacking and releasing. The signal needs at least 2400
    // samples after each multiple of 4800, or the fill would run past its end.
    for (size_t i = 0; i < loud.size(); i += 4800)
        std::fill_n (loud.begin() + (long) i, 2400, 0.0f);

    const auto out = rig.runMono (loud);

    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_TRUE (std::isfinite (out[i])) << "sample " << i;

    EXPECT_TRUE (std::isfinite (rig.engine.outputPeak.load()));
    EXPECT_TRUE (std::isfinite (rig.engine.gainReductionPeakDb.load()));
    EXPECT_TRUE (std::isfinite (rig.engine.detectorLevelDb.load()));
    EXPECT_TRUE (std::isfinite (rig.engine.gateGainDb.load()));
}

// A single broken sample from upstream (NaN or infinity) must not silence or poison the
// plug-in for the rest of the session: after it, the engine sounds as a fresh one does.
TEST_P (EveryModeAndStyle, RecoversFromANonFiniteSample)
{
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        EngineRig hit (settings()), fresh (settings());
        auto first = sine (0.5f, 220.0, 512);
        first[100] = bad;
        hit.runMono (first);
        // The fresh rig hears the same block without the bad sample, so the two differ by that
        // sample alone.
        fresh.runMono (sine (0.5f, 220.0, 512));

        const auto take = sine (0.5f, 220.0, samplesFor (1.0));
        const auto out = hit.runMono (take);
        const auto expected = fresh.runMono (take);

        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_TRUE (std::isfinite (out[i])) << "sample " << i;

        EXPECT_TRUE (std::isfinite (hit.engine.detectorLevelDb.load()));
        EXPECT_TRUE (std::isfinite (hit.engine.gateGainDb.load()));
        // Only the last sample is compared, which leaves the envelopes a second to settle; until
        // then the output need only be finite.
        EXPECT_NEAR (out.back(), expected.back(), 1.0e-3f) << "still sounds broken after a second";
    }
}

// The largest finite samples must not overflow the detector (a square of 3e38 is infinite):
// with no gain above unity the output, and everything after it, stays finite.
TEST_P (EveryModeAndStyle, HugeFiniteSampleKeepsEverythingFinite)
{
    for (const float huge : { 3.0e38f, -std::numeric_limits<float>::max() })
    {
        // Keeps the default gains instead of using extreme(): its 24 dB of makeup is a factor of
        // about 16, which would push 3e38 past the largest float whatever the detector did.
        EngineSettings s;
        s.mode = std::get<0> (GetParam());
        s.style = std::get<1> (GetParam());
        EngineRig hit (s);
        auto first = sine (0.5f, 220.0, 512);
        first[100] = huge;
        // Unlike after a NaN, the block holding the huge sample must itself come out finite.
        const auto hitOut = hit.runMono (first);

        for (size_t i = 0; i < hitOut.size(); ++i)
            ASSERT_TRUE (std::isfinite (hitOut[i])) << "sample " << i << " of the block with " << huge;

        const auto out = hit.runMono (sine (0.5f, 220.0, samplesFor (1.0)));

        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_TRUE (std::isfinite (out[i])) << "sample " << i << " after " << huge;

        EXPECT_TRUE (std::isfinite (hit.engine.detectorLevelDb.load()));
        EXPECT_TRUE (std::isfinite (hit.engine.gainReductionPeakDb.load()));
    }
}

// Range leaves out its upper end, so the modes and styles must be numbered without gaps from 0 to
// count - 1.
INSTANTIATE_TEST_SUITE_P (Engine, EveryModeAndStyle,
                          testing::Combine (testing::Range (0, Mode::count), testing::Range (0, Style::count)));

using SettingsChange = void (*) (EngineSettings&);

struct JumpCase
{
    const char* what;
    SettingsChange change;
    // Does nothing unless a case needs other settings before the jump, as the cases that begin
    // with a shut gate do.
    SettingsChange start = [] (EngineSettings&) {};
};

// A 0.5 sine peaks at about -6 dB, below this threshold of 0 dB, so the gate closes.
void gateShut (EngineSettings& s) { s.gateThresholdDb = 0.0f; }

class ParameterJump : public testing::TestWithParam<JumpCase>
{
};

// A 100 Hz sine moves at most 1.3 % of its peak per sample. Ramped gains and smoothed envelopes
// add little to that; an unramped jump of even 3 dB would add 40 %.
TEST_P (ParameterJump, NeverStepsTheOutput)
{
    const auto c = GetParam();
    EngineSettings s;
    s.mode = Mode::compGate;
    s.thresholdDb = -30.0f;
    c.start (s);
    EngineRig rig (s);

    const auto in = sine (0.5f, 100.0, samplesFor (0.5));
    // 0.2525 s is 25.25 cycles of 100 Hz, a quarter cycle past a zero crossing. At the peak the
    // sine itself hardly moves, and a sudden gain change makes its largest step.
    const auto jumpAtAPeak = in.begin() + samplesFor (0.2525);
    auto out = rig.runMono (Signal (in.begin(), jumpAtAPeak));

    c.change (s);
    rig.apply (s);
    const auto second = rig.runMono (Signal (jumpAtAPeak, in.end()));

    // Joining the halves lets the loop measure the step across the seam as well, where an unramped
    // change would show.
    out.insert (out.end(), second.begin(), second.end());
    float largestStep = 0.0f, largestSample = 0.0f;

    for (size_t i = 1; i < out.size(); ++i)
    {
        largestStep = std::max (largestStep, std::abs (out[i] - out[i - 1]));
        largestSample = std::max (largestSample, std::abs (out[i]));
    }

    // The limit scales with the loudest sample of the run, so one bound serves boosts and cuts
    // alike. An all-zero output fails too, since 0 is not less than 0.
    EXPECT_LT (largestStep, 0.03f * largestSample) << c.what;
}

INSTANTIATE_TEST_SUITE_P (
    Engine, ParameterJump,
    testing::Values (JumpCase { "output +12 dB", [] (EngineSettings& s) { s.outputDb = 12.0f; } },
                     JumpCase { "output -24 dB", [] (EngineSettings& s) { s.outputDb = -24.0f; } },
                     JumpCase { "makeup +24 dB", [] (EngineSettings& s) { s.makeupDb = 24.0f; } },
                     JumpCase { "mix to dry", [] (EngineSettings& s) { s.mix = 0.0f; } },
                     JumpCase { "threshold -60 dB", [] (EngineSettings& s) { s.thresholdDb = -60.0f; } },
                     JumpCase { "threshold 0 dB", [] (EngineSettings& s) { s.thresholdDb = 0.0f; } },
                     JumpCase { "ratio 20", [] (EngineSettings& s) { s.ratio = 20.0f; } },
                     JumpCase { "style OPTO", [] (EngineSettings& s) { s.style = Style::opto; } },
                     JumpCase { "gate shuts", gateShut },
                     JumpCase { "gate opens", [] (EngineSettings& s) { s.gateThresholdDb = -60.0f; }, gateShut },
                     JumpCase { "shut gate's range 90 dB", [] (EngineSettings& s) { s.gateRangeDb = 90.0f; },
                                gateShut }));
} // namespace
