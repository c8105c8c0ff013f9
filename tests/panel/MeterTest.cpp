/*
 * Checks the meter by its stored values, by its repaint count and by the pixels it draws. Most
 * tests make a meter of the panel's size, set levels or a readout, render it to an image and
 * sample one column at the rows of the segments. Those rows come from the same layout type the
 * tests use for the readout and the scale marks, so geometry and expectations move together.
 * Colours that depend on the theme are looked up when asked for, so a test that samples them first
 * puts a ScopedTheme in place and keeps it until its last comparison.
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
    using qor_default::MeterLayout;

    // The panel's meters are 68 × 138: 19 segments on a 5-unit pitch, 16 wide from x = 8.
    constexpr float meterWidth = 68.0f, meterHeight = 138.0f;
    // It has to stand before segments, which is initialised from it: within one source file, such
    // constants are set up in the order they are written.
    const auto shape = qor_default::MeterLayout::forSize (meterWidth, meterHeight);
    const int segments = shape.segments;
    // Gives the pixel row 1.5 units below a segment's top edge, which is inside the segment and
    // also inside the 3-unit peak marker. Level segments count from the bottom, reduction segments
    // from the top.
    int levelRow (int i) { return juce::roundToInt (shape.segmentTop (0, i) + 1.5f); }
    int reductionRow (int i) { return juce::roundToInt (shape.segmentTop (1, i) + 1.5f); }
    constexpr int column = 16;

    // Builds the release of a single click without a drag, with the meter as both the event's
    // component and its original one. The position is in the meter's own coordinates, and no
    // window is needed because the test passes the event to mouseUp itself.
    juce::MouseEvent releaseAt (Meter& meter, juce::Point<float> position)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys(),
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &meter, &meter, now,
                                 position, now, 1, false);
    }

    /** A meter of the panel's size. */
    struct SizedMeter : Meter
    {
        explicit SizedMeter (int meterKind)
            : Meter (meterKind, meterKind == Meter::level ? "IN" : "GR")
        {
            setBounds (0, 0, static_cast<int> (meterWidth), static_cast<int> (meterHeight));
        }
    };

    // The meter is built directly in the caller's variable; a JUCE component cannot be copied.
    SizedMeter makeMeter (int kind) { return SizedMeter (kind); }

    // Reads the theme at each call, unlike the fixed red and amber below, so it must be called
    // under the same theme as the render it is compared with.
    juce::Colour unlit() { return colours::meter::unlit.forTheme (lightTheme.load()); }
    juce::Colour peakMarker() { return colours::meter::peakMarker.forTheme (lightTheme.load()); }
    const juce::Colour red (colours::meter::redZone);
    const juce::Colour amber (colours::meter::gainReduction);

    // The blend runs from accentA at segment 0 to accentB at the last one; with 19 segments,
    // segment 9 is halfway. Dividing by segments - 1 is what lets the last one reach accentB in
    // full.
    juce::Colour gradientAt (int i)
    {
        const auto& accent = accents();
        return accent.accentA.interpolatedWith (accent.accentB,
                                                static_cast<float> (i) / static_cast<float> (segments - 1));
    }

    /** Which segments a rendered meter shows lit, bottom (level) or top (reduction) first. */
    std::vector<bool> litSegments (Meter& meter, bool fromTop)
    {
        // A segment counts as lit when its sampled pixel is more than 8 away from the unlit
        // colour, whatever its own colour is. The result therefore tells how many segments are on,
        // not whether they have the right hue.
        const auto image = render (meter);
        std::vector<bool> lit;

        for (int i = 0; i < segments; ++i)
            lit.push_back (
                channelDistance (image.getPixelAt (column, fromTop ? reductionRow (i) : levelRow (i)), unlit()) > 8);

        return lit;
    }

    // The count must lie between 0 and segments, or the fill would run outside the vector.
    std::vector<bool> firstLit (int count)
    {
        std::vector<bool> lit (static_cast<size_t> (segments), false);
        std::fill (lit.begin(), lit.begin() + count, true);
        return lit;
    }
} // namespace

// The level in decibels is spread over the range from the floor to 0 dB. A linear 0.5 is about
// -6.02 dB, which gives (60 - 6.02) / 60, or about 0.9. Zero and negative input have no logarithm
// and must come out as 0, and levels above full scale stay at 1.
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

    // With a floor of -40 dB, 0.1 is -20 dB and so lies halfway.
    EXPECT_NEAR (levelToUnit (0.1f, -40.0f), 0.5f, 1.0e-6f);
}

// The steps share one meter, so each is judged against what the earlier ones left stored and their
// order matters. A change of 0.004 is dropped without being stored, while 0.005 is taken. Values
// are held to 0 to 1 and peaks to -1 to 1, so 2 and 3 both end at 1.
TEST (Meter, StoresClampedLevelsAndRepaintsOnlyBeyondTheTolerance)
{
    struct Step
    {
        float value, peak;
        bool repaints;
        float shownValue, shownPeak;
    };

    Meter meter (Meter::level, "IN");
    meter.setSize (68, 138);
    RepaintCounter repaints (meter);

    for (const auto& step :
         { Step { 0.004f, -1.0f, false, 0.0f, -1.0f }, Step { 0.0f, -0.9965f, false, 0.0f, -1.0f },
           Step { 0.005f, -1.0f, true, 0.005f, -1.0f }, Step { 0.005f, -0.995f, true, 0.005f, -0.995f },
           Step { 0.5f, 0.5f, true, 0.5f, 0.5f }, Step { 0.503f, 0.497f, false, 0.5f, 0.5f },
           Step { 2.0f, 3.0f, true, 1.0f, 1.0f }, Step { -1.0f, -3.0f, true, 0.0f, -1.0f } })
    {
        // Taking the difference shows that a step changing both value and peak still asks for one
        // repaint only.
        const auto before = repaints.count();
        meter.setLevels (step.value, step.peak);
        EXPECT_EQ (repaints.count() - before, step.repaints ? 1 : 0) << step.value << ", " << step.peak;
        EXPECT_FLOAT_EQ (meter.getValue(), step.shownValue);
        EXPECT_FLOAT_EQ (meter.getPeak(), step.shownPeak);
    }
}

TEST (Meter, OnlyALevelMetersReadoutTakesClicks)
{
    for (const auto kind : { Meter::level, Meter::gainReduction })
    {
        auto meter = makeMeter (kind);
        int clicks = 0;
        meter.onReadoutClick = [&clicks] { ++clicks; };
        // The meter sits at the origin with the size the shape was made for, so layout positions
        // are also its local coordinates.
        const auto readout = shape.readout.getCentre().toInt(), bar = shape.bar.getCentre().toInt();

        EXPECT_EQ (meter.hitTest (readout.x, readout.y), kind == Meter::level);
        EXPECT_FALSE (meter.hitTest (bar.x, bar.y)) << "clicks on the bar fall through to the panel";

        // Calling mouseUp directly skips JUCE's own hit test, so the test asks first, as the
        // dispatch of a real click would.
        if (meter.hitTest (readout.x, readout.y))
            meter.mouseUp (releaseAt (meter, readout.toFloat()));

        EXPECT_EQ (clicks, kind == Meter::level ? 1 : 0);
    }
}

// Readouts are rounded to one decimal: -6.04 shows 6.0 with a minus and 0.44 shows +0.4. A level
// far below the scale, here -75, shows minus infinity, while -60 still has its number. A reduction
// is passed as a positive amount and shown with a minus, and zero has no sign on either kind.
TEST (Meter, ReadsOutLevelsAndReductionsAndShowsAClip)
{
    const auto minus = juce::String::fromUTF8 ("\xe2\x88\x92");
    const struct
    {
        int kind;
        float db;
        juce::String text;
    } cases[] = {
        { Meter::level, -6.04f, minus + "6.0" },
        { Meter::level, 0.0f, "0.0" },
        { Meter::level, 0.44f, "+0.4" },
        { Meter::level, -60.0f, minus + "60.0" },
        { Meter::level, -75.0f, minus + juce::String::fromUTF8 ("\xe2\x88\x9e") },
        { Meter::gainReduction, 4.46f, minus + "4.5" },
        { Meter::gainReduction, 0.0f, "0.0" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Meter::readoutTextFor (c.kind, c.db), c.text) << c.db;

    const ScopedTheme theme (false);
    auto meter = makeMeter (Meter::level);
    RepaintCounter repaints (meter);
    meter.setReadout (-6.0f, false);
    meter.setReadout (-6.01f, false); // the same text
    EXPECT_EQ (repaints.count(), 1);
    const auto plain = render (meter);

    // The level is as before, so the red sampled below can only come from the clip flag; the plain
    // image, checked against the same red, confirms it.
    meter.setReadout (-6.0f, true);
    EXPECT_TRUE (meter.showsClip());
    const auto clipped = render (meter);
    const auto inside = shape.readout.getTopLeft().toInt() + juce::Point<int> (4, 4);
    EXPECT_COLOUR_NEAR (clipped.getPixelAt (inside.x, inside.y), red, 2);
    EXPECT_GT (channelDistance (plain.getPixelAt (inside.x, inside.y), red), 60);
}

// Segment i lights once the value reaches i / 18. So 0.5 reaches 9 and lights segments 0 to 9,
// which is 10 of them; 0.99 reaches 17.82 and lights 18; 0.25 reaches 4.5 and lights 5. The first
// segment is the exception: it stays dark at 0.001, though its own position is 0.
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
                               Case { Meter::level, 0.5f, 10 }, Case { Meter::level, 0.99f, 18 },
                               Case { Meter::level, 1.0f, 19 }, Case { Meter::gainReduction, 0.001f, 0 },
                               Case { Meter::gainReduction, 0.25f, 5 }, Case { Meter::gainReduction, 1.0f, 19 } })
        {
            auto meter = makeMeter (c.kind);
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
        meter.setLevels (1.0f, -1.0f);
        const auto image = render (meter);

        for (int i = 0; i < segments; ++i)
        {
            // The zone begins above 0.88 · 18 = 15.84, so segments 16, 17 and 18 are red and the
            // rest follow the gradient.
            const auto expected =
                static_cast<float> (i) / static_cast<float> (segments - 1) > 0.88f ? red : gradientAt (i);
            EXPECT_COLOUR_NEAR (image.getPixelAt (column, levelRow (i)), expected, 2) << "segment " << i;
        }

        // 15 / 18 is still below the zone, 16 / 18 above it.
        EXPECT_COLOUR_NEAR (image.getPixelAt (column, levelRow (15)), gradientAt (15), 2);
        EXPECT_COLOUR_NEAR (image.getPixelAt (column, levelRow (16)), red, 2);
    }
}

TEST (Meter, LightsGainReductionInAmberFromTheTop)
{
    const ScopedTheme theme (false);
    auto meter = makeMeter (Meter::gainReduction);
    // A value of 0.25 reaches 4.5, so segments 0 to 4 are amber and 5 is the first dark one. A
    // marker for the peak of 1.0 would fall on segment 18, which is why that row is checked too.
    meter.setLevels (0.25f, 1.0f); // the marker is ignored on this meter
    const auto image = render (meter);

    EXPECT_COLOUR_NEAR (image.getPixelAt (column, reductionRow (0)), amber, 2);
    EXPECT_COLOUR_NEAR (image.getPixelAt (column, reductionRow (4)), amber, 2);
    EXPECT_COLOUR_NEAR (image.getPixelAt (column, reductionRow (5)), unlit(), 2);
    EXPECT_COLOUR_NEAR (image.getPixelAt (column, reductionRow (18)), unlit(), 2);
}

TEST (Meter, MarksThePeakOnItsNearestSegment)
{
    for (const auto light : { false, true })
    {
        const ScopedTheme theme (light);
        auto meter = makeMeter (Meter::level);

        // The bar itself is at 0, so the marker is the only thing drawn over the unlit segments.
        // Cutting 10.8 down would mark segment 10, which must stay unlit below.
        meter.setLevels (0.0f, 0.6f); // 18 · 0.6 = 10.8, so segment 11
        const auto marked = render (meter);
        // A peak of 0 draws no marker, not even on segment 0.
        meter.setLevels (0.0f, 0.0f);
        const auto unmarked = render (meter);

        EXPECT_COLOUR_NEAR (marked.getPixelAt (column, levelRow (11)), unlit().overlaidWith (peakMarker()), 2);

        // The marker is 3 high from the segment's top edge: the segment's last row stays as it was.
        const auto lastRow = static_cast<int> (shape.segmentTop (Meter::level, 11)) + 3;
        EXPECT_COLOUR_NEAR (marked.getPixelAt (column, lastRow), unmarked.getPixelAt (column, lastRow), 2);

        for (const auto i : { 0, 10, 12, 18 })
            EXPECT_COLOUR_NEAR (marked.getPixelAt (column, levelRow (i)), unlit(), 2) << "segment " << i;

        for (int i = 0; i < segments; ++i)
            EXPECT_COLOUR_NEAR (unmarked.getPixelAt (column, levelRow (i)), unlit(), 2) << "segment " << i;
    }
}
// The marks come in order of importance, not of position, and the finer ones drop out first as the
// text grows. They must be 0.8 text heights apart: 7.2 units at 9 and 12 at 15. Spread evenly over
// 18 pitches of 5, a level of -6 lies 9 units from 0, so it fits only the small text. A reduction
// of 3 lies 11.25 units from 0 and drops out in the same way.
TEST (Meter, SpreadsItsMarksOverTheWholeBarAsFarApartAsTheirTextNeeds)
{
    const auto minus = juce::String::fromUTF8 ("\xe2\x88\x92");
    const struct
    {
        int kind;
        float textHeight; // 9 at the design size, 15 at the smallest window
        juce::StringArray texts;
    } cases[] = {
        { Meter::level,
          9.0f,
          { "0", minus + "12", minus + "24", minus + "36", minus + "48", minus + "60", minus + "6" } },
        { Meter::level, 15.0f, { "0", minus + "12", minus + "24", minus + "36", minus + "48", minus + "60" } },
        { Meter::gainReduction, 9.0f, { "0", minus + "12", minus + "24", minus + "6", minus + "18", minus + "3" } },
        { Meter::gainReduction, 15.0f, { "0", minus + "12", minus + "24", minus + "6", minus + "18" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.kind) + " at " + juce::String (c.textHeight));
        const auto marks = Meter::marksFor (c.kind, shape, c.textHeight);
        juce::StringArray texts;

        for (const auto unit : marks)
            texts.add (Meter::markText (c.kind, unit));

        // The comparison depends on order, so it fixes the ranking of the marks as well as the
        // choice.
        EXPECT_EQ (texts, c.texts);

        // From one end of the bar to the other, none closer to another than its text needs.
        EXPECT_NEAR (shape.markY (c.kind, 0.0f), shape.segmentTop (c.kind, 0) + 1.6f, 0.01f);
        EXPECT_NEAR (shape.markY (c.kind, 1.0f), shape.segmentTop (c.kind, segments - 1) + 1.6f, 0.01f);

        for (const auto a : marks)
        {
            for (const auto b : marks)
            {
                if (a != b)
                {
                    EXPECT_GE (std::abs (shape.markY (c.kind, a) - shape.markY (c.kind, b)), 0.8f * c.textHeight);
                }
            }
        }
    }
}

TEST (Meter, PutsEachScaleMarkWhereTheBarShowsThatLevel)
{
    struct Case
    {
        int kind;
        float value;
    };

    for (const auto& c : { Case { Meter::level, 1.0f }, Case { Meter::level, 0.8f }, Case { Meter::level, 0.6f },
                           Case { Meter::gainReduction, 0.25f }, Case { Meter::gainReduction, 0.5f },
                           Case { Meter::gainReduction, 1.0f } })
    {
        SCOPED_TRACE (juce::String (c.kind) + " at " + juce::String (c.value));
        auto meter = makeMeter (c.kind);
        meter.setLevels (c.value, -1.0f);
        const auto image = render (meter);
        // The cut to a whole number finds the highest lit segment: 0.8 · 18 = 14.4 gives 14. The
        // small addition keeps a product that should be whole from landing one segment lower
        // through rounding.
        const auto lastLit = static_cast<int> (c.value * static_cast<float> (segments - 1) + 1.0e-4f);
        const auto row = c.kind == Meter::level ? levelRow (lastLit) : reductionRow (lastLit);

        // The mark lies within the pitch of the last segment the level lights.
        EXPECT_NEAR (shape.markY (c.kind, c.value), static_cast<float> (row), MeterLayout::segmentPitch);
        EXPECT_GT (channelDistance (image.getPixelAt (column, row), unlit()), 8) << "the mark's segment is lit";
    }
}
} // namespace qor::test
