/*
 * Checks the meter by drawing it off screen and reading single pixels, beside plain checks of the
 * decibel mapping, the stored levels and mouse handling. The pixel tests share one path: build a
 * meter, give it the panel's 40 × 132 bounds, set its levels, render it and compare one pixel per
 * segment with the unlit, accent, red or amber colour. The expected colours of the unlit segments,
 * the accents and the marker are read from the current theme, so a ScopedTheme has to be alive
 * before they are asked for.
 */
#include "support/RenderSupport.h"
#include "support/RepaintCounter.h"
#include "support/ScopedTheme.h"

#include "panel/Meter.h"
#include "ui/Colours.h"
#include "ui/Palette.h"

namespace qor::test
{
namespace
{
    using qor_default::levelToUnit;
    using qor_default::Meter;

    // In the panel's 40 × 132 meter the bar is 110 high with 22 segments on a 5-unit pitch,
    // 16 wide from x = 12. These rows lie fully inside segment i.
    constexpr int segments = 22;
    // Level segments count up from the bottom: segment 0 covers rows 105 to 109 and is read at
    // 107, segment 21 covers rows 0 to 4 and is read at 2.
    int levelRow (int i) { return 107 - 5 * i; }
    // Reduction segments count down from the top, so this is the mirror of levelRow: reductionRow
    // (0) and levelRow (21) are both row 2.
    int reductionRow (int i) { return 2 + 5 * i; }
    constexpr int column = 20;

    // A function rather than a constant because the theme flag is read on each call; a value kept
    // from one pass of a theme loop would be wrong in the next.
    juce::Colour unlit() { return colours::meter::unlit.forTheme (lightTheme.load()); }
    juce::Colour peakMarker() { return colours::meter::peakMarker.forTheme (lightTheme.load()); }
    const juce::Colour red (colours::meter::redZone);
    const juce::Colour amber (colours::meter::gainReduction);

    // Runs from accentA at segment 0 to accentB at segment 21. The division is by 21, not 22, so
    // that the top segment gets the pure end colour; the cast keeps it from being an integer
    // division.
    juce::Colour gradientAt (int i)
    {
        const auto& accent = accents();
        return accent.accentA.interpolatedWith (accent.accentB, static_cast<float> (i) / (segments - 1));
    }

    // The meter is constructed directly in the caller's variable. That matters because a
    // juce::Component can't be copied or moved.
    Meter makeMeter (int kind) { return Meter (kind, kind == Meter::level ? "IN" : "GR"); }

    /** Which segments a rendered meter shows lit, bottom (level) or top (reduction) first. */
    std::vector<bool> litSegments (Meter& meter, bool fromTop)
    {
        // One render serves the 22 reads. A segment counts as lit once it is more than 8 away from
        // the unlit colour, whatever its own colour is, so a peak marker could count too; the
        // callers here pass a peak of -1 to keep it out.
        const auto image = render (meter);
        std::vector<bool> lit;

        for (int i = 0; i < segments; ++i)
            lit.push_back (
                channelDistance (image.getPixelAt (column, fromTop ? reductionRow (i) : levelRow (i)), unlit()) > 8);

        return lit;
    }

    // count has to stay within 0 and 22, since the fill does not check the end of the vector.
    std::vector<bool> firstLit (int count)
    {
        std::vector<bool> lit (segments, false);
        std::fill (lit.begin(), lit.begin() + count, true);
        return lit;
    }
} // namespace

// The unit value is (dB − floor) / −floor, clamped to 0 and 1. With a floor of −60 dB, 0.5 is
// −6.02 dB and gives 53.98 / 60 = 0.8997, while 0.001 is −60 dB and gives 0. Zero and negative
// input has no logarithm and must still give 0.
TEST (LevelToUnit, MapsSixtyDecibelsOntoTheUnitRange)
{
    struct Case
    {
        float linear, expected;
    };

    for (const auto& c :
         { Case { 1.0f, 1.0f }, Case { 2.0f, 1.0f }, Case { 0.5f, (20.0f * std::log10 (0.5f) + 60.0f) / 60.0f },
           Case { 0.001f, 0.0f }, Case { 0.0005f, 0.0f }, Case { 0.0f, 0.0f }, Case { -1.0f, 0.0f } })
        EXPECT_NEAR (levelToUnit (c.linear, -60.0f), c.expected, 1.0e-6f) << c.linear;

    // The floor is a parameter: 0.1 is −20 dB, halfway up a 40 dB range.
    EXPECT_NEAR (levelToUnit (0.1f, -40.0f), 0.5f, 1.0e-6f);
}

// The steps run on one meter, so each is compared with what the earlier ones left stored. Inputs
// of 0.503 and 0.497 are both 0.003 from the stored 0.5: nothing repaints and the old values stay.
// Levels are clamped to 0 and 1, but a peak may go down to -1, which stands for no marker.
TEST (Meter, StoresClampedLevelsAndRepaintsOnlyBeyondTheTolerance)
{
    struct Step
    {
        float value, peak;
        bool repaints;
        float shownValue, shownPeak;
    };

    Meter meter (Meter::level, "IN");
    RepaintCounter repaints (meter);

    for (const auto& step :
         { Step { 0.004f, -1.0f, false, 0.0f, -1.0f }, Step { 0.0f, -0.9965f, false, 0.0f, -1.0f },
           Step { 0.005f, -1.0f, true, 0.005f, -1.0f }, Step { 0.005f, -0.995f, true, 0.005f, -0.995f },
           Step { 0.5f, 0.5f, true, 0.5f, 0.5f }, Step { 0.503f, 0.497f, false, 0.5f, 0.5f },
           Step { 2.0f, 3.0f, true, 1.0f, 1.0f }, Step { -1.0f, -3.0f, true, 0.0f, -1.0f } })
    {
        // The counter keeps running over the steps, so each one is judged by its difference.
        const auto before = repaints.count();
        meter.setLevels (step.value, step.peak);
        EXPECT_EQ (repaints.count() - before, step.repaints ? 1 : 0) << step.value << ", " << step.peak;
        EXPECT_FLOAT_EQ (meter.getValue(), step.shownValue);
        EXPECT_FLOAT_EQ (meter.getPeak(), step.shownPeak);
    }
}

TEST (Meter, TakesNoMouseClicks)
{
    // Both flags start as true, so a false can only have been written by the meter.
    const auto meter = makeMeter (Meter::level);
    bool self = true, children = true;
    meter.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}

// Segment i lights when i / 21 is at or below the value. At 0.5 the limit is 10.5, so segments 0
// to 10 light, 11 in number; at 0.25 it is 5.25, which gives 6. Values near zero are the
// exception: 0.001 leaves even segment 0 dark, 0.0015 lights it.
TEST (Meter, LightsTheSegmentsAtOrBelowItsValue)
{
    struct Case
    {
        int kind;
        float value;
        int litCount;
    };

    for (const auto light : { false, true })
    {
        const ScopedTheme theme (light);

        for (const auto& c : { Case { Meter::level, 0.001f, 0 }, Case { Meter::level, 0.0015f, 1 },
                               Case { Meter::level, 0.5f, 11 }, Case { Meter::level, 0.99f, 21 },
                               Case { Meter::level, 1.0f, 22 }, Case { Meter::gainReduction, 0.001f, 0 },
                               Case { Meter::gainReduction, 0.25f, 6 }, Case { Meter::gainReduction, 1.0f, 22 } })
        {
            auto meter = makeMeter (c.kind);
            meter.setBounds (0, 0, 40, 132);
            meter.setLevels (0.5f, -1.0f); // so that a tiny value is a visible change
            meter.setLevels (c.value, -1.0f);
            EXPECT_EQ (litSegments (meter, c.kind == Meter::gainReduction), firstLit (c.litCount))
                << "kind " << c.kind << ", value " << c.value << ", light " << light;
        }
    }
}

TEST (Meter, ColoursLevelSegmentsAlongTheAccentsAndRedAboveTheTopZone)
{
    for (const auto light : { false, true })
    {
        const ScopedTheme theme (light);
        auto meter = makeMeter (Meter::level);
        meter.setBounds (0, 0, 40, 132);
        meter.setLevels (1.0f, -1.0f);
        const auto image = render (meter);

        for (int i = 0; i < segments; ++i)
        {
            // Segments 19, 20 and 21 are the red ones; the colour jumps there instead of blending.
            const auto expected = static_cast<float> (i) / (segments - 1) > 0.88f ? red : gradientAt (i);
            EXPECT_COLOUR_NEAR (image.getPixelAt (column, levelRow (i)), expected, 2) << "segment " << i;
        }

        // 18 / 21 is still below the zone, 19 / 21 above it.
        EXPECT_COLOUR_NEAR (image.getPixelAt (column, levelRow (18)), gradientAt (18), 2);
        // Checked apart from the loop so that the edge of the zone is pinned by segment number and
        // not only by the formula above.
        EXPECT_COLOUR_NEAR (image.getPixelAt (column, levelRow (19)), red, 2);
    }
}

TEST (Meter, LightsGainReductionInAmberFromTheTop)
{
    const ScopedTheme theme (false);
    auto meter = makeMeter (Meter::gainReduction);
    meter.setBounds (0, 0, 40, 132);
    // 0.25 · 21 = 5.25, so segment 5 is the last lit one. A marker for the peak of 1.0 would fall
    // on segment 21, which is why that row is checked for the unlit colour below.
    meter.setLevels (0.25f, 1.0f); // the marker is ignored on this meter
    const auto image = render (meter);

    EXPECT_COLOUR_NEAR (image.getPixelAt (column, reductionRow (0)), amber, 2);
    EXPECT_COLOUR_NEAR (image.getPixelAt (column, reductionRow (5)), amber, 2);
    EXPECT_COLOUR_NEAR (image.getPixelAt (column, reductionRow (6)), unlit(), 2);
    EXPECT_COLOUR_NEAR (image.getPixelAt (column, reductionRow (21)), unlit(), 2);
}

TEST (Meter, MarksThePeakOnItsNearestSegment)
{
    for (const auto light : { false, true })
    {
        const ScopedTheme theme (light);
        auto meter = makeMeter (Meter::level);
        meter.setBounds (0, 0, 40, 132);

        meter.setLevels (0.0f, 0.6f); // 21 · 0.6 = 12.6, so segment 13
        const auto marked = render (meter);
        // A peak of 0 is no marker either, so this picture is the empty bar, as the last loop
        // confirms.
        meter.setLevels (0.0f, 0.0f);
        const auto unmarked = render (meter);

        // The value is 0, so the marker lies over an unlit segment and its colour is blended with
        // that one.
        EXPECT_COLOUR_NEAR (marked.getPixelAt (column, levelRow (13)), unlit().overlaidWith (peakMarker()), 2);

        // The marker is 3 high from the segment's top edge: the segment's last row stays as it was.
        EXPECT_COLOUR_NEAR (marked.getPixelAt (column, levelRow (13) + 2),
                            unmarked.getPixelAt (column, levelRow (13) + 2), 2);

        // The direct neighbours show that the marker covers a single segment, the two ends that
        // nothing is drawn there.
        for (const auto i : { 0, 12, 14, 21 })
            EXPECT_COLOUR_NEAR (marked.getPixelAt (column, levelRow (i)), unlit(), 2) << "segment " << i;

        for (int i = 0; i < segments; ++i)
            EXPECT_COLOUR_NEAR (unmarked.getPixelAt (column, levelRow (i)), unlit(), 2) << "segment " << i;
    }
}
// Ties the scale's positions to the drawn bar. A level of 0.9 reaches 18.9 segments, so its mark
// has to lie on segment 18, with 19 still dark; a mark one segment off fails one of the two
// checks.
TEST (Meter, PutsEachScaleMarkOnTheLastSegmentThatLevelLights)
{
    struct Case
    {
        int kind;
        float value;
    };

    for (const auto& c : { Case { Meter::level, 1.0f }, Case { Meter::level, 0.9f }, Case { Meter::level, 0.8f },
                           Case { Meter::level, 0.6f }, Case { Meter::gainReduction, 0.25f },
                           Case { Meter::gainReduction, 0.5f }, Case { Meter::gainReduction, 1.0f } })
    {
        SCOPED_TRACE (juce::String (c.kind) + " at " + juce::String (c.value));
        auto meter = makeMeter (c.kind);
        meter.setBounds (0, 0, 40, 132);
        meter.setLevels (c.value, -1.0f);
        const auto image = render (meter);
        const auto y = juce::roundToInt (Meter::scaleMarkY (c.kind, c.value, 132.0f));
        // One segment further along the bar: above a level, below a reduction.
        const auto beyond = c.kind == Meter::level ? y - 5 : y + 5;

        EXPECT_GT (channelDistance (image.getPixelAt (column, y), unlit()), 8) << "the mark's segment is lit";

        // At a value of 1.0 the mark is on the last segment and the next row would be outside the
        // 110 rows of the bar, so there is nothing to compare.
        if (beyond >= 0 && beyond < 110)
        {
            EXPECT_LE (channelDistance (image.getPixelAt (column, beyond), unlit()), 8) << "the next one is not";
        }
    }
}
} // namespace qor::test
