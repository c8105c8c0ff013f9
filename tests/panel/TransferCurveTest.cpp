/*
 * Checks the arithmetic behind the transfer display without drawing anything: the mapping from
 * decibels to pixels, the curve's points, the live dot, the label texts and positions, and the
 * smoothing of the detector level. Most tests share one plot of fixed size and build their
 * settings through settingsFor. Curve expectations are written in decibels and turned into pixels
 * by the same plot mapping, so that mapping is pinned with plain numbers in a test of its own.
 */
#include "panel/TransferCurve.h"

#include <gtest/gtest.h>

#include <vector>

namespace qor::test
{
namespace
{
    // The panel's display is 388 × 344, so the plot is 320 × 302.
    const auto plot = TransferGeometry::forSize (388, 344);

    EngineSettings settingsFor (int mode, float thresholdDb, float ratio, float kneeDb, float makeupDb,
                                float gateThresholdDb = -52.0f, float gateRangeDb = 30.0f)
    {
        // Fields not set below keep the defaults of EngineSettings. The gate arguments can be left
        // out where the mode runs the compressor alone.
        EngineSettings s;
        s.mode = mode;
        s.thresholdDb = thresholdDb;
        s.ratio = ratio;
        s.kneeDb = kneeDb;
        s.makeupDb = makeupDb;
        s.gateThresholdDb = gateThresholdDb;
        s.gateRangeDb = gateRangeDb;
        return s;
    }

    /** Which curve point an input level is: the curve runs from −60 dB in steps of 0.25 dB. */
    size_t pointAt (float inputDb) { return static_cast<size_t> (juce::roundToInt ((inputDb + 60.0f) * 4.0f)); }
} // namespace

TEST (TransferGeometry, MapsLevelsOntoThePlot)
{
    EXPECT_FLOAT_EQ (plot.width, 320.0f);
    EXPECT_FLOAT_EQ (plot.height, 302.0f);

    struct Case
    {
        // The plot starts at (34, 14) and spans 60 dB each way. For -30 dB, x is 34 + 320 / 2 =
        // 194 and y is 14 + 302 / 2 = 165. At +6 dB x stays at the right edge while y rises 302 ·
        // 6 / 60 = 30.2 above the top.
        float db, x, y;
    };

    // Inputs stop at 0 dB; outputs run on up to +12 dB, a fifth of the plot above its top.
    for (const auto& c :
         { Case { -60.0f, 34.0f, 316.0f }, Case { -80.0f, 34.0f, 316.0f }, Case { -30.0f, 194.0f, 165.0f },
           Case { 0.0f, 354.0f, 14.0f }, Case { 6.0f, 354.0f, 14.0f - 30.2f }, Case { 12.0f, 354.0f, 14.0f - 60.4f },
           Case { 20.0f, 354.0f, 14.0f - 60.4f } })
    {
        EXPECT_NEAR (plot.x (c.db), c.x, 1.0e-4f) << c.db;
        EXPECT_NEAR (plot.y (c.db), c.y, 1.0e-4f) << c.db;
    }

    // The margins take 68 of the width and 42 of the height. A size at or below them must give a
    // plot of zero size, never a negative one.
    for (const auto& [w, h] : { std::pair { 0, 0 }, std::pair { 60, 40 }, std::pair { 68, 42 } })
    {
        const auto empty = TransferGeometry::forSize (w, h);
        EXPECT_EQ (empty.width, 0.0f);
        EXPECT_EQ (empty.height, 0.0f);
    }
}

TEST (TransferCurve, FollowsTheModeWithinThePlotsRange)
{
    struct Case
    {
        const char* name;
        EngineSettings settings;
        std::vector<std::pair<float, float>> inToOut; // dB as drawn, before the −60 dB floor
    };

    // In the first case an input of -10 dB lies 20 dB over the threshold, which the ratio turns
    // into 5 dB, so the output is -30 + 5 + 6 = -19 dB. In the gate case an input exactly at the
    // threshold still passes unchanged, and the next point, a quarter decibel lower, already drops
    // by the full 10 dB.
    const Case cases[] = {
        // Unity below a hard knee, slope 1 / 4 above it, everything lifted by the makeup.
        { "COMP hard knee",
          settingsFor (Mode::comp, -30.0f, 4.0f, 0.0f, 6.0f),
          { { -60.0f, -54.0f }, { -50.0f, -44.0f }, { -30.0f, -24.0f }, { -10.0f, -19.0f }, { 0.0f, -16.5f } } },
        // Inside a 6 dB knee the reduction grows quadratically: 0.75 · 3² / 12 at the threshold.
        { "COMP soft knee",
          settingsFor (Mode::comp, -18.0f, 4.0f, 6.0f, 0.0f),
          { { -21.0f, -21.0f }, { -18.0f, -18.5625f }, { -15.0f, -17.25f }, { -10.0f, -16.0f } } },
        // The compressor's settings do not matter; the range drops everything below the gate.
        { "GATE",
          settingsFor (Mode::gate, -40.0f, 8.0f, 0.0f, 12.0f, -40.0f, 10.0f),
          { { 0.0f, 0.0f },
            { -20.0f, -20.0f },
            { -40.0f, -40.0f },
            { -40.25f, -50.25f },
            { -45.0f, -55.0f },
            { -52.0f, -60.0f } } },
        { "COMP + GATE",
          settingsFor (Mode::compGate, -30.0f, 2.0f, 0.0f, 0.0f, -40.0f, 10.0f),
          { { 0.0f, -15.0f }, { -20.0f, -25.0f }, { -35.0f, -35.0f }, { -45.0f, -55.0f } } },
        // Outputs below the floor sit on the −60 dB line; above 0 dB they climb to +12 dB.
        { "clamped",
          settingsFor (Mode::compGate, 0.0f, 1.0f, 0.0f, 24.0f, -40.0f, 80.0f),
          { { 0.0f, 12.0f }, { -10.0f, 12.0f }, { -20.0f, 4.0f }, { -41.0f, -60.0f }, { -60.0f, -60.0f } } },
        // A gate threshold below the plot leaves every plotted input above it: no step.
        { "gate below the plot",
          settingsFor (Mode::gate, -18.0f, 4.0f, 6.0f, 0.0f, -70.0f, 30.0f),
          { { -60.0f, -60.0f }, { -59.75f, -59.75f }, { -30.0f, -30.0f } } },
    };

    for (const auto& c : cases)
    {
        const auto points = transferCurvePoints (c.settings, plot);

        for (const auto& [in, out] : c.inToOut)
        {
            const auto point = points[pointAt (in)];
            // The tolerance is in pixels. One decibel is about 5 pixels high, so it allows roughly
            // 0.0002 dB.
            EXPECT_NEAR (point.x, plot.x (in), 1.0e-3f) << c.name << " at " << in;
            EXPECT_NEAR (point.y, plot.y (out), 1.0e-3f) << c.name << " at " << in;
        }
    }
}

TEST (TransferCurve, SpansTheInputsInQuarterDecibelSteps)
{
    const auto points = transferCurvePoints (EngineSettings {}, plot);
    // 60 dB in quarter steps makes 240 intervals and so 241 points. The assertion also guards the
    // front and back calls below.
    ASSERT_EQ (points.size(), 241u);
    EXPECT_FLOAT_EQ (points.front().x, 34.0f);
    EXPECT_FLOAT_EQ (points.back().x, 354.0f);

    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR (points[i].x - points[i - 1].x, 320.0f / 240.0f, 1.0e-3f) << i;
}

TEST (TransferCurve, SlopesAreOneBelowTheKneeAndOneOverTheRatioAboveIt)
{
    for (const auto ratio : { 1.0f, 2.0f, 4.0f, 20.0f })
    {
        // The 6 dB knee reaches from -33 to -27 dB, so both pairs of inputs below lie clear of it,
        // one on each side.
        const auto s = settingsFor (Mode::comp, -30.0f, ratio, 6.0f, 3.0f);
        EXPECT_NEAR (transferOutputDb (s, -40.0f) - transferOutputDb (s, -50.0f), 10.0f, 1.0e-4f) << ratio;
        // Differences cancel threshold and makeup and leave the slope alone: 10 dB more input
        // gives 2.5 dB more output at a ratio of 4.
        EXPECT_NEAR (transferOutputDb (s, -5.0f) - transferOutputDb (s, -15.0f), 10.0f / ratio, 1.0e-4f) << ratio;
        // Pins the absolute level, which the differences cannot see: -50 dB plus 3 dB of makeup.
        EXPECT_NEAR (transferOutputDb (s, -50.0f), -47.0f, 1.0e-4f) << ratio;
    }
}

TEST (TransferCurve, TheLiveDotLeavesOutTheMakeupWhenOnlyTheGateRuns)
{
    struct Case
    {
        int mode;
        // With the compressor running the sum is -20 - 4 + 6 - 3 = -21 dB. In gate mode the 6 dB
        // of makeup drop out and leave -27 dB.
        float expected;
    };

    // Detector −20 dB, 4 dB reduction, makeup 6 dB, gate gain −3 dB.
    for (const auto& c : { Case { Mode::comp, -21.0f }, Case { Mode::gate, -27.0f }, Case { Mode::compGate, -21.0f } })
        EXPECT_FLOAT_EQ (liveDotOutputDb (settingsFor (c.mode, -18.0f, 4.0f, 6.0f, 6.0f), -20.0f, 4.0f, -3.0f),
                         c.expected)
            << c.mode;
}

TEST (TransferLabels, TheThresholdLabelStaysInsideThePlotAndOffTheGateBadge)
{
    const juce::Rectangle<float> inside (plot.left, plot.top, plot.width, plot.height);
    const juce::Rectangle<float> badge (plot.right() - 96.0f, 22.0f, 88.0f, 20.0f);
    const auto knee = settingsFor (Mode::comp, -18.0f, 4.0f, 6.0f, 0.0f);

    // Where there is room it ends 4 left of and 12 above the knee.
    const auto usual = thresholdLabelArea (knee, plot, {}, 66.0f, 12.0f);
    // The label hangs on the curve, not on the threshold's own level. With the soft knee the curve
    // is at -18.5625 dB here, so the bottom edge is measured from there.
    EXPECT_FLOAT_EQ (usual.getRight(), plot.x (-18.0f) - 4.0f);
    EXPECT_FLOAT_EQ (usual.getBottom(), plot.y (transferOutputDb (knee, -18.0f)) - 12.0f);

    // The extremes force the label away from its usual place: at -60 dB it would end left of the
    // plot, and at 0 dB with 12 dB of makeup the curve leaves the plot at the top.
    for (const auto mode : { Mode::comp, Mode::compGate })
        for (const auto threshold : { -60.0f, -40.0f, -18.0f, -6.0f, -1.0f, 0.0f })
            for (const auto makeup : { 0.0f, 6.0f, 12.0f })
                for (const auto size : { juce::Point<float> (66.0f, 12.0f), juce::Point<float> (74.0f, 15.0f) })
                {
                    SCOPED_TRACE (juce::String (threshold) + " dB, makeup " + juce::String (makeup));
                    // Without the gate there is no badge. The empty rectangle lies at the origin,
                    // outside the plot, so it cannot meet a label that is inside.
                    const auto avoid = mode == Mode::compGate ? badge : juce::Rectangle<float>();
                    const auto area = thresholdLabelArea (settingsFor (mode, threshold, 4.0f, 6.0f, makeup), plot,
                                                          avoid, size.x, size.y);
                    EXPECT_TRUE (inside.contains (area)) << area.toString();
                    EXPECT_FALSE (area.intersects (avoid)) << area.toString();
                }
}

TEST (TransferLabels, ReadWholeDecibelsWithTheMinusSign)
{
    struct Case
    {
        juce::String actual, expected;
    };

    // The threshold keeps formatSignedDb's general form for fractions; the gate rounds.
    const auto minus = juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92"));

    // A threshold of -0.04 dB rounds to zero and must then lose its minus sign too.
    for (const auto& c :
         { Case { thresholdLabelText (0.0f), "THR 0 dB" }, Case { thresholdLabelText (-0.04f), "THR 0 dB" },
           Case { thresholdLabelText (-18.0f), "THR " + minus + "18 dB" },
           Case { thresholdLabelText (-23.6f), "THR " + minus + "23.6 dB" },
           Case { gateLabelText (-52.4f), "GATE " + minus + "52" },
           Case { gateLabelText (-52.6f), "GATE " + minus + "53" },
           Case { gateLabelText (-80.0f), "GATE " + minus + "80" }, Case { scaleNumberText (0), "0" },
           Case { scaleNumberText (-60), minus + "60" } })
        EXPECT_EQ (c.actual, c.expected);
}

TEST (DetectorSmoothing, JumpsUpAndFallsByPointEightPerTick)
{
    struct Case
    {
        float smoothed, detector, expected;
    };

    // A rise is taken over at once. On a fall 0.8 of the gap remains after one tick: from -30
    // towards -40 dB the gap shrinks from 10 to 8, giving -32 dB.
    for (const auto& c :
         { Case { -120.0f, -30.0f, -30.0f }, Case { -30.0f, -29.5f, -29.5f }, Case { -30.0f, -30.0f, -30.0f },
           Case { -30.0f, -40.0f, -32.0f }, Case { -30.0f, -120.0f, -48.0f } })
        EXPECT_FLOAT_EQ (smoothDetectorLevel (c.smoothed, c.detector), c.expected)
            << c.smoothed << " then " << c.detector;
}
} // namespace qor::test
