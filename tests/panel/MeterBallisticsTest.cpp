#include "support/RepaintCounter.h"

#include "engine/DynamicsEngine.h"
#include "panel/Meter.h"
#include "panel/MeterBallistics.h"

#include <gtest/gtest.h>
#include <vector>

namespace qor::test
{
namespace
{
    using qor_default::Meter;

    /** The panel's three meters fed from an engine whose published values the test writes,
        as the audio thread would between two ticks. */
    struct MeterBallisticsTest : testing::Test
    {
        void publish (float inputPeak, float outputPeak = 0.0f, float gainReductionDb = 0.0f)
        {
            engine.inputPeak.store (inputPeak);
            engine.outputPeak.store (outputPeak);
            engine.gainReductionPeakDb.store (gainReductionDb);
        }

        void tick() { ballistics.tick (engine, in, gr, out); }

        /** Publishes silence and ticks count times. */
        void silence (int count)
        {
            for (int i = 0; i < count; ++i)
            {
                publish (0.0f);
                tick();
            }
        }

        DynamicsEngine engine;
        MeterBallistics ballistics;
        Meter in { Meter::level, "IN" }, gr { Meter::gainReduction, "GR" }, out { Meter::level, "OUT" };
    };

    bool barIsDark (const Meter& meter) { return meter.getValue() <= 0.001f; }
} // namespace

TEST_F (MeterBallisticsTest, AFullScalePeakFadesOutOfTheBarAfter46TicksWhileTheMarkerHolds45)
{
    publish (1.0f, 1.0f);
    tick();
    EXPECT_FLOAT_EQ (in.getValue(), 1.0f);
    EXPECT_FLOAT_EQ (in.getPeak(), 1.0f);

    // 1.31 dB per tick: still above −60 dB after 45 silent ticks, below it after 46.
    for (int t = 1; t <= 46; ++t)
    {
        silence (1);
        EXPECT_EQ (barIsDark (in), t == 46) << "silent tick " << t;
        EXPECT_FLOAT_EQ (ballistics.inLevel, std::pow (0.86f, static_cast<float> (t))) << "silent tick " << t;

        // The peak tick and the 44 after it hold; from then on the hold falls by 0.9 per tick.
        const auto held = t < 45 ? 1.0f : std::pow (0.9f, static_cast<float> (t - 44));
        EXPECT_NEAR (ballistics.inHold, held, 1.0e-6f) << "silent tick " << t;
        EXPECT_NEAR (in.getPeak(), qor_default::levelToUnit (held, -60.0f), Meter::tolerance) << "silent tick " << t;
    }

    // The output side follows the same rules.
    EXPECT_FLOAT_EQ (ballistics.outLevel, ballistics.inLevel);
    EXPECT_FLOAT_EQ (ballistics.outHold, ballistics.inHold);
    EXPECT_EQ (ballistics.outHoldTicks, ballistics.inHoldTicks);
    EXPECT_TRUE (barIsDark (out));
}

TEST_F (MeterBallisticsTest, APeakAtOrAboveTheHeldOneRestartsTheHold)
{
    struct Case
    {
        float secondPeak, held;
        int ticksUntilFall; // counted from the second peak's tick
    };

    for (const auto& c : { Case { 0.5f, 0.5f, 45 }, Case { 0.6f, 0.6f, 45 }, Case { 0.4f, 0.5f, 34 } })
    {
        ballistics = {};
        publish (0.5f);
        tick();
        silence (10);
        publish (c.secondPeak);
        tick();

        silence (c.ticksUntilFall - 1);
        EXPECT_FLOAT_EQ (ballistics.inHold, c.held) << c.secondPeak;
        silence (1);
        EXPECT_FLOAT_EQ (ballistics.inHold, 0.9f * c.held) << c.secondPeak;
    }
}

TEST_F (MeterBallisticsTest, TakesTheGainReductionMaximumOnceAndSmoothsItsFall)
{
    publish (0.0f, 0.0f, 12.0f);
    tick();
    EXPECT_FLOAT_EQ (engine.gainReductionPeakDb.load(), 0.0f);
    EXPECT_FLOAT_EQ (ballistics.grDb, 12.0f);
    EXPECT_FLOAT_EQ (gr.getValue(), 0.5f);
    EXPECT_FLOAT_EQ (gr.getPeak(), -1.0f);

    // Nothing new arrives: the shown reduction falls back by 0.88 per tick, not to 0.
    auto expected = 12.0f;

    for (int t = 0; t < 5; ++t)
    {
        tick();
        expected *= 0.88f;
        EXPECT_FLOAT_EQ (ballistics.grDb, expected);
        EXPECT_NEAR (gr.getValue(), expected / 24.0f, Meter::tolerance);
    }

    // A smaller new value blends in; a larger one takes over at once.
    engine.gainReductionPeakDb.store (2.0f);
    tick();
    EXPECT_FLOAT_EQ (ballistics.grDb, 0.12f * 2.0f + 0.88f * expected);
    engine.gainReductionPeakDb.store (30.0f);
    tick();
    EXPECT_FLOAT_EQ (ballistics.grDb, 30.0f);
    EXPECT_FLOAT_EQ (gr.getValue(), 1.0f);
}

TEST_F (MeterBallisticsTest, GainReductionOfOneBlockBetweenTicksReachesTheMeter)
{
    engine.prepare (48000.0, 2, 512);
    engine.settings.thresholdDb = -30.0f;

    std::vector<float> left (512), right (512);
    float* channels[] = { left.data(), right.data() };

    // One loud block, then quiet ones, all before the next tick.
    for (int block = 0; block < 4; ++block)
    {
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = right[i] = block == 0 ? 0.9f * std::sin (0.06f * static_cast<float> (i)) : 0.0f;

        engine.process (channels, 2, nullptr, 0, 512);
    }

    const auto largest = engine.gainReductionPeakDb.load();
    ASSERT_GT (largest, 1.0f);

    tick();
    EXPECT_FLOAT_EQ (ballistics.grDb, largest);
    EXPECT_GT (gr.getValue(), 0.0f);
    EXPECT_FLOAT_EQ (engine.gainReductionPeakDb.load(), 0.0f);
}

TEST_F (MeterBallisticsTest, ReadsOutTheHeldPeaksAndHoldsTheReductionForASecond)
{
    const auto minus = juce::String::fromUTF8 ("\xe2\x88\x92");
    publish (0.5f, 0.25f, 6.0f);
    tick();
    EXPECT_EQ (in.getReadoutText(), minus + "6.0");
    EXPECT_EQ (out.getReadoutText(), minus + "12.0");
    EXPECT_EQ (gr.getReadoutText(), minus + "6.0");

    // The reduction falls back on the bar but its readout holds the largest for 30 ticks.
    silence (MeterBallistics::grReadoutHoldTicks - 1);
    EXPECT_EQ (gr.getReadoutText(), minus + "6.0");
    EXPECT_EQ (in.getReadoutText(), minus + "6.0") << "the peak holds for 45 ticks";
    silence (1);
    EXPECT_EQ (gr.getReadoutText(), Meter::readoutTextFor (Meter::gainReduction, ballistics.grDb));
    EXPECT_NE (gr.getReadoutText(), minus + "6.0") << "then it follows the bar";
}

TEST_F (MeterBallisticsTest, AClipStaysShownUntilItIsCleared)
{
    const struct
    {
        float inputPeak, outputPeak;
        bool inClipped, outClipped;
    } steps[] = {
        { 0.99f, 0.5f, false, false },
        { 1.0f, 0.5f, true, false },
        { 0.1f, 1.2f, true, true },
        { 0.0f, 0.0f, true, true },
    };

    for (const auto& step : steps)
    {
        publish (step.inputPeak, step.outputPeak);
        tick();
        EXPECT_EQ (in.showsClip(), step.inClipped) << step.inputPeak;
        EXPECT_EQ (out.showsClip(), step.outClipped) << step.outputPeak;
    }

    ballistics.inClipped = false;
    ballistics.showReadouts (in, gr, out);
    EXPECT_FALSE (in.showsClip());
    EXPECT_TRUE (out.showsClip());
}

TEST_F (MeterBallisticsTest, FeedsTheMetersOnlyWithVisibleChanges)
{
    for (auto* meter : { &in, &gr, &out })
        meter->setSize (68, 138);

    RepaintCounter inRepaints (in), grRepaints (gr), outRepaints (out);

    publish (0.5f, 0.25f, 6.0f);
    tick();
    EXPECT_FLOAT_EQ (gr.getValue(), 0.25f);
    const auto inAfterFirst = inRepaints.count(), grAfterFirst = grRepaints.count(),
               outAfterFirst = outRepaints.count();
    EXPECT_GT (inAfterFirst, 0);
    EXPECT_GT (grAfterFirst, 0);
    EXPECT_GT (outAfterFirst, 0);

    // A steady signal: the bars, markers and readouts stay as they are.
    for (int t = 0; t < 10; ++t)
    {
        publish (0.5f, 0.25f, 6.0f);
        tick();
    }

    EXPECT_EQ (inRepaints.count(), inAfterFirst);
    EXPECT_EQ (outRepaints.count(), outAfterFirst);
    EXPECT_EQ (grRepaints.count(), grAfterFirst);
}
} // namespace qor::test
