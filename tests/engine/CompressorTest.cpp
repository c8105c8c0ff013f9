#include "EngineRig.h"
#include "engine/EnvelopePair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>
#include <random>

using namespace qor;
using namespace qor::test;

namespace
{
constexpr float sinePeak = 0.5f;

/** Per-sample detector levels over one cycle of a settled 1 kHz sine. */
std::vector<float> detectorOverOneCycle (int style)
{
    auto s = unfiltered (Mode::comp);
    s.style = style;
    s.thresholdDb = 0.0f;
    EngineRig rig (s);
    rig.runMono (sine (sinePeak, 1000.0, samplesFor (0.5)));
    return rig.readEachSample (sine (sinePeak, 1000.0, 48), [&] { return rig.engine.detectorLevelDb.load(); });
}

TEST (CompressorDetector, CleanFollowsThePeakWithItsRelease)
{
    const auto cycle = detectorOverOneCycle (Style::clean);
    const auto [low, high] = std::minmax_element (cycle.begin(), cycle.end());
    EXPECT_NEAR (*high, gainToDb (sinePeak), 1.0e-4);
    EXPECT_GT (*low, gainToDb (sinePeak) - 0.5);
}

class PeakDetectorForm : public testing::TestWithParam<double>
{
};

// The detector takes the larger of the level and the released envelope; that must be the
// instant-attack rule itself, bit for bit: the level above the envelope, else the release.
TEST_P (PeakDetectorForm, IsTheInstantAttackRuleBitForBit)
{
    const auto rate = GetParam();
    const auto setup = Compressor::makeSetup (unfiltered (Mode::comp), (float) rate);
    std::mt19937 random (7);
    std::uniform_real_distribution<float> exponent (-40.0f, 3.0f), nearby (0.5f, 2.0f);

    for (int i = 0; i < 200000; ++i)
    {
        Compressor::State s;
        s.peakEnvelope = std::pow (10.0f, exponent (random));
        // Levels far from the envelope and within a factor of two of it, where the
        // release's subtraction is exact.
        const float level = i % 2 == 0 ? std::pow (10.0f, exponent (random)) : s.peakEnvelope * nearby (random);
        const float rule =
            level > s.peakEnvelope ? level : s.peakEnvelope + (level - s.peakEnvelope) * setup.peakReleaseStep;

        Compressor::nextPeak (s, level, setup);
        ASSERT_EQ (s.peakEnvelope, rule) << "level " << level << " at " << rate << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P (Engine, PeakDetectorForm, testing::Values (144.0, 8000.0, 48000.0, 384000.0));

bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof a) == 0; }

class EnvelopeForm : public testing::TestWithParam<double>
{
};

// A chunk without static reduction takes the release step toward 0 with the difference
// written as a sign flip; that must be the envelope step with a target of 0, bit for
// bit, for every envelope the compressor can hold (0 or positive), in both envelope runs.
TEST_P (EnvelopeForm, ReleaseTowardZeroIsTheEnvelopeStepBitForBit)
{
    auto settings = unfiltered (Mode::comp);
    settings.releaseMs = 5.0f; // the largest step, where rounding differs most
    const auto setup = Compressor::makeSetup (settings, (float) GetParam());
    std::mt19937 random (7);
    std::uniform_real_distribution<float> exponent (-37.0f, 3.0f);

    for (int i = 0; i < 20000; ++i)
    {
        Compressor::State s;
        s.fastEnvelopeDb = i % 100 == 0 ? 0.0f : std::pow (10.0f, exponent (random));
        s.slowEnvelopeDb = i % 70 == 0 ? 0.0f : std::pow (10.0f, exponent (random));
        auto stepped = s, released = s, pairReleased = s;
        EnvelopePair pair (s, setup);

        const float byStep = Compressor::nextReduction<true> (stepped, 0.0f, setup);
        ASSERT_TRUE (sameBits (Compressor::nextRelease<true> (released, setup), byStep)) << i;
        ASSERT_TRUE (sameBits (pair.nextRelease(), byStep)) << i;
        pair.storeInto (pairReleased);

        for (const auto* state : { &released, &pairReleased })
        {
            ASSERT_TRUE (sameBits (state->fastEnvelopeDb, stepped.fastEnvelopeDb)) << i;
            ASSERT_TRUE (sameBits (state->slowEnvelopeDb, stepped.slowEnvelopeDb)) << i;
        }

        auto fastOnly = s;
        ASSERT_TRUE (sameBits (Compressor::nextRelease<false> (fastOnly, setup),
                               Compressor::nextReduction<false> (s, 0.0f, setup)))
            << i;
    }
}

INSTANTIATE_TEST_SUITE_P (Engine, EnvelopeForm, testing::Values (8000.0, 48000.0, 384000.0));

struct RmsCase
{
    int style;
    double rippleDb; // peak to peak over a cycle, set by the mean-square time constant
};

class RmsDetector : public testing::TestWithParam<RmsCase>
{
};

// The 3 dB lift makes a sine read 0.0103 dB below its peak level.
TEST_P (RmsDetector, SteadySineReadsJustBelowItsPeak)
{
    const auto c = GetParam();
    const auto cycle = detectorOverOneCycle (c.style);
    const auto mean = std::accumulate (cycle.begin(), cycle.end(), 0.0) / (double) cycle.size();
    const auto [low, high] = std::minmax_element (cycle.begin(), cycle.end());

    EXPECT_NEAR (mean, gainToDb (sinePeak) - 0.0103, 0.003);
    EXPECT_NEAR (*high - *low, c.rippleDb, 0.1 * c.rippleDb);
}

INSTANTIATE_TEST_SUITE_P (Engine, RmsDetector,
                          testing::Values (RmsCase { Style::punch, 0.2304 }, RmsCase { Style::opto, 0.0864 }));

struct FloorCase
{
    int mode, style;
    float expectedDb;
};

class DetectorFloor : public testing::TestWithParam<FloorCase>
{
};

TEST_P (DetectorFloor, SilenceReadsTheFloor)
{
    const auto c = GetParam();
    auto s = unfiltered (c.mode);
    s.style = c.style;
    EngineRig rig (s);
    rig.runMono (silence (64));
    EXPECT_FLOAT_EQ (rig.engine.detectorLevelDb.load(), c.expectedDb);
}

INSTANTIATE_TEST_SUITE_P (Engine, DetectorFloor,
                          testing::Values (FloorCase { Mode::comp, Style::clean, -120.0f },
                                           FloorCase { Mode::comp, Style::punch, -117.0f },
                                           FloorCase { Mode::compGate, Style::opto, -117.0f },
                                           FloorCase { Mode::gate, Style::punch, -120.0f }));

/** A compressor settled on DC with no reduction. Lowering the threshold then steps the static
    reduction to exactly `reductionDb` while the detector stays put, so the envelopes show alone. */
struct SteppedCompressor
{
    static constexpr float reductionDb = 12.0f;

    explicit SteppedCompressor (const EngineSettings& s)
        : rig (idle (s))
    {
        rig.runMono (constant (0.5f, samplesFor (0.5)));
        settledDetectorDb = rig.engine.detectorLevelDb.load();
    }

    static EngineSettings idle (EngineSettings s)
    {
        s.thresholdDb = 20.0f;
        s.kneeDb = 0.0f;
        s.ratio = 4.0f;
        s.sidechainHpf = false;
        return s;
    }

    void stepOn() { rig.engine.settings.thresholdDb = settledDetectorDb - reductionDb / 0.75f; }
    void stepOff() { rig.engine.settings.thresholdDb = 20.0f; }

    /** Runs `count` samples and returns the gain reduction of the last one (rising or falling). */
    float reductionAfter (int count)
    {
        if (count > 1)
            rig.runMono (constant (0.5f, count - 1));

        rig.takeReductionPeak();
        rig.runMono (constant (0.5f, 1));
        return rig.engine.gainReductionPeakDb.load();
    }

    EngineRig rig;
    float settledDetectorDb = 0.0f;
};

struct AttackCase
{
    int style;
    float attackMs;
    double expectedTauMs;
    int samples;
};

class CompressorAttack : public testing::TestWithParam<AttackCase>
{
};

TEST_P (CompressorAttack, RisesWithTheStylesTimeConstant)
{
    const auto c = GetParam();
    EngineSettings s;
    s.style = c.style;
    s.attackMs = c.attackMs;
    s.autoRelease = false;
    SteppedCompressor comp (s);

    comp.stepOn();
    const auto expected = comp.reductionDb * (1.0 - std::exp (-c.samples / (48.0 * c.expectedTauMs)));
    EXPECT_NEAR (comp.reductionAfter (c.samples), expected, 0.002 * expected);
}

INSTANTIATE_TEST_SUITE_P (Engine, CompressorAttack,
                          testing::Values (AttackCase { Style::clean, 5.0f, 5.0, 240 },
                                           AttackCase { Style::punch, 5.0f, 9.0, 240 },
                                           AttackCase { Style::opto, 5.0f, 5.0, 240 },
                                           AttackCase { Style::clean, 0.0f, 0.05, 2 },
                                           AttackCase { Style::punch, 0.0f, 0.09, 2 }));

struct ReleaseCase
{
    const char* what;
    int style;
    bool autoRelease;
    double burstMs;
};

class CompressorRelease : public testing::TestWithParam<ReleaseCase>
{
};

// Program-dependent release: the reduction falls with the release time only down to 0.6 of a
// slow envelope that rises with 250 ms and falls with six times the release time.
TEST_P (CompressorRelease, FallsWithTheReleaseOrTheSlowEnvelope)
{
    const auto c = GetParam();
    EngineSettings s;
    s.style = c.style;
    s.autoRelease = c.autoRelease;
    s.releaseMs = 80.0f;
    SteppedCompressor comp (s);

    comp.stepOn();
    comp.rig.runMono (constant (0.5f, samplesFor (c.burstMs / 1000.0)));
    comp.stepOff();

    const double releasedMs = 200.0, g = comp.reductionDb;
    const double fast = g * (1.0 - std::exp (-c.burstMs / 5.0)) * std::exp (-releasedMs / 80.0);
    const double slow = g * (1.0 - std::exp (-c.burstMs / 250.0)) * std::exp (-releasedMs / 480.0);
    const bool programDependent = c.autoRelease || c.style == Style::opto;
    const double expected = programDependent ? std::max (fast, 0.6 * slow) : fast;

    EXPECT_NEAR (comp.reductionAfter (samplesFor (releasedMs / 1000.0)), expected, 0.005 * expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P (Engine, CompressorRelease,
                          testing::Values (ReleaseCase { "plain release", Style::clean, false, 500.0 },
                                           ReleaseCase { "plain release, PUNCH", Style::punch, false, 500.0 },
                                           ReleaseCase { "long burst, auto release", Style::clean, true, 500.0 },
                                           ReleaseCase { "long burst, OPTO always program-dependent", Style::opto,
                                                         false, 500.0 },
                                           ReleaseCase { "short burst, auto release", Style::clean, true, 50.0 }));
} // namespace
