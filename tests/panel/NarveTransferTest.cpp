/*
 * Renders the transfer display off screen and checks single pixels or small areas against colours
 * worked out from the theme's accents and the plot's geometry. A TransferState bundles the
 * arguments of setState; the fixture applies it to one display and renders that, so a test changes
 * a state, renders again and compares the pictures. Pixel positions rest on the 388 × 344 size,
 * which puts −60 dB at x = 34, y = 316 and 0 dB at x = 354, y = 14. Tests that name a colour set a
 * ScopedTheme before rendering or reading an accent. The first two tests count repaint requests
 * instead.
 */
#include "support/RenderSupport.h"
#include "support/RepaintCounter.h"
#include "support/ScopedTheme.h"

#include "panel/NarveTransfer.h"
#include "panel/TransferCurve.h"
#include "ui/Palette.h"

#include <functional>

namespace qor::test
{
namespace
{
    /** Everything setState takes, with a starting point that draws every element. */
    struct TransferState
    {
        // Apart from the mode the EngineSettings defaults apply, and the tests rely on them: the
        // thresholds of −52 dB for the gate and −18 dB for the compressor fix the positions
        // checked below.
        EngineSettings settings = []
        {
            EngineSettings s;
            s.mode = Mode::compGate;
            return s;
        }();
        // Above the −60 dB floor, so the dot is drawn; a test takes it away with −60 or −120.
        float detectorDb = -30.0f;
        // Reduction is positive and subtracted, the gate's gain is negative and added: with no
        // makeup the dot's output is −30 − 3 − 2 = −35 dB.
        float grDb = 3.0f;
        float gateGainDb = -2.0f;
        bool gateOpen = true;

        void applyTo (NarveTransfer& display) const
        {
            display.setState (settings, detectorDb, grDb, gateGainDb, gateOpen);
        }
    };

    /** The display at the panel's size: a 320 × 302 plot. */
    struct NarveTransferTest : testing::Test
    {
        // The size has to match the one given to forSize below, or coordinates from plot would
        // miss what the display draws.
        NarveTransferTest() { display.setBounds (0, 0, 388, 344); }

        juce::Image renderState (const TransferState& state)
        {
            state.applyTo (display);
            return render (display);
        }

        NarveTransfer display;
        const TransferGeometry plot = TransferGeometry::forSize (388, 344);
    };

    /** Whether some pixel of area is within tolerance of colour. */
    bool contains (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
    {
        // getBottom and getRight are exclusive: a height of 12 from y = 298 covers rows 298 to
        // 309. An empty area gives false.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (channelDistance (image.getPixelAt (x, y), colour) <= tolerance)
                    return true;

        return false;
    }

    /** Whether some pixel of area is further than tolerance from colour. */
    bool differsFrom (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
    {
        // Not the opposite of contains: both are true when one pixel of the area matches and
        // another doesn't.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (channelDistance (image.getPixelAt (x, y), colour) > tolerance)
                    return true;

        return false;
    }

    // Follows the theme in force at the call, so it has to be called while the ScopedTheme is
    // alive. The values are written out here, so a change of the badge's colours in the display
    // fails the gate tests until these follow.
    juce::Colour gateBadgeColour (bool open)
    {
        if (open)
            return juce::Colour (lightTheme.load() ? 0xff1c9a57u : 0xff3ddc84u);

        return juce::Colour (lightTheme.load() ? 0xffe0567au : 0xffff6b8bu);
    }

    // The cast picks the overload that takes 0 to 255 instead of the float one for 0 to 1. The 20,
    // 31, 89 and 128 used below are about 8, 12, 35 and 50 % opacity.
    juce::Colour withAlpha (juce::Colour c, int alpha) { return c.withAlpha (static_cast<juce::uint8> (alpha)); }
} // namespace

TEST_F (NarveTransferTest, RepaintsOnlyForVisibleChangesOfWhatItDraws)
{
    struct Case
    {
        const char* name;
        std::function<void (TransferState&)> change;
        bool repaints;
    };

    // Steps go up in some rows and down in others, so a comparison that lost the sign would fail:
    // −0.31 dB has to count as much as +0.31.
    const Case cases[] = {
        { "threshold within", [] (auto& s) { s.settings.thresholdDb += 0.00009f; }, false },
        { "threshold beyond", [] (auto& s) { s.settings.thresholdDb += 0.0002f; }, true },
        { "ratio within", [] (auto& s) { s.settings.ratio += 0.00009f; }, false },
        { "ratio beyond", [] (auto& s) { s.settings.ratio += 0.0002f; }, true },
        { "knee within", [] (auto& s) { s.settings.kneeDb -= 0.00009f; }, false },
        { "knee beyond", [] (auto& s) { s.settings.kneeDb -= 0.0002f; }, true },
        { "makeup within", [] (auto& s) { s.settings.makeupDb += 0.00009f; }, false },
        { "makeup beyond", [] (auto& s) { s.settings.makeupDb += 0.0002f; }, true },
        { "gate threshold within", [] (auto& s) { s.settings.gateThresholdDb += 0.00009f; }, false },
        { "gate threshold beyond", [] (auto& s) { s.settings.gateThresholdDb += 0.0002f; }, true },
        { "gate range within", [] (auto& s) { s.settings.gateRangeDb -= 0.00009f; }, false },
        { "gate range beyond", [] (auto& s) { s.settings.gateRangeDb -= 0.0002f; }, true },
        { "mode", [] (auto& s) { s.settings.mode = Mode::gate; }, true },
        { "detector within", [] (auto& s) { s.detectorDb += 0.29f; }, false },
        { "detector beyond", [] (auto& s) { s.detectorDb -= 0.31f; }, true },
        { "reduction within", [] (auto& s) { s.grDb += 0.09f; }, false },
        { "reduction beyond", [] (auto& s) { s.grDb += 0.11f; }, true },
        { "gate gain within", [] (auto& s) { s.gateGainDb -= 0.49f; }, false },
        { "gate gain beyond", [] (auto& s) { s.gateGainDb += 0.51f; }, true },
        { "gate state", [] (auto& s) { s.gateOpen = false; }, true },
        { "attack", [] (auto& s) { s.settings.attackMs = 50.0f; }, false },
        { "release", [] (auto& s) { s.settings.releaseMs = 500.0f; }, false },
        { "hold", [] (auto& s) { s.settings.gateHoldMs = 200.0f; }, false },
        { "style", [] (auto& s) { s.settings.style = Style::opto; }, false },
        { "mix", [] (auto& s) { s.settings.mix = 0.5f; }, false },
        { "output", [] (auto& s) { s.settings.outputDb = -6.0f; }, false },
        { "switches",
          [] (auto& s)
          {
              s.settings.autoRelease = false;
              s.settings.sidechainHpf = false;
              s.settings.externalSidechain = true;
          },
          false },
    };

    for (const auto& c : cases)
    {
        // A display for each case keeps the baseline the same; with a shared one, a case that
        // repaints would move it for the next.
        NarveTransfer fresh;
        fresh.setBounds (0, 0, 388, 344);
        // Attached after setBounds, so repaints from the sizing don't count towards first.
        RepaintCounter repaints (fresh);
        const TransferState painted;
        painted.applyTo (fresh);
        const auto first = repaints.count();
        // If even this state caused no repaint, the rows that expect none would prove nothing.
        ASSERT_GT (first, 0) << "the first state differs from the defaults";

        auto next = painted;
        c.change (next);
        next.applyTo (fresh);
        // Compares whether there was a repaint, not how many, since one setState may ask for
        // several areas.
        EXPECT_EQ (repaints.count() > first, c.repaints) << c.name;
    }
}

// The baseline moves on only when a repaint is asked for. Were it to follow each setState, a slow
// drift in small steps would never show.
TEST_F (NarveTransferTest, ComparesWithTheStateLastPainted)
{
    RepaintCounter repaints (display);
    TransferState state;
    state.applyTo (display);
    const auto first = repaints.count();

    // Two steps of 0.2 dB each are too small alone but add up to a visible move.
    state.detectorDb += 0.2f;
    state.applyTo (display);
    EXPECT_EQ (repaints.count(), first);
    // The display has to keep −30 and not −29.8, or the next step would measure 0.2 dB again
    // instead of 0.4.
    EXPECT_FLOAT_EQ (display.getLive().detectorDb, -30.0f);

    state.detectorDb += 0.2f;
    state.applyTo (display);
    EXPECT_GT (repaints.count(), first);
    EXPECT_FLOAT_EQ (display.getLive().detectorDb, state.detectorDb);
}

// Renders the same state with and without the dot, so the halo can be checked as a tint over
// whatever lies beneath it.
TEST_F (NarveTransferTest, DrawsTheLiveDotInTheGateStatesAccent)
{
    for (const auto light : { false, true })
    {
        const ScopedTheme theme (light);

        for (const auto open : { true, false })
        {
            TransferState state;
            state.settings.thresholdDb = 0.0f; // a unity curve through the dot
            // With no reduction and no gate gain the output equals the input, which puts the dot
            // on the unity line at −20 dB, about (247.3, 114.7) in pixels.
            state.grDb = 0.0f;
            state.gateGainDb = 0.0f;
            state.gateOpen = open;
            state.detectorDb = -20.0f;
            const auto withDot = renderState (state);
            state.detectorDb = -60.0f;
            const auto without = renderState (state);

            // The core at the dot's centre, the halo beside it, off the curve's glow.
            const juce::Point<float> centre (plot.x (-20.0f), plot.y (-20.0f));
            // The unity line runs along (320, −302), and (302, 320) is at right angles to it: 320
            // × 302 − 302 × 320 = 0. Dividing by the length, 440, gives a step of one pixel.
            const auto across = juce::Point<float> (302.0f, 320.0f) / std::hypot (302.0f, 320.0f);
            const auto core = centre.toInt();
            // 6.5 pixels out is past the core but within the halo; toInt cuts (251.8, 119.4) to
            // pixel (251, 119).
            const auto halo = (centre + across * 6.5f).toInt();

            EXPECT_COLOUR_NEAR (withDot.getPixelAt (core.x, core.y), juce::Colours::white, 2);
            const auto accent = open ? accents().accentA : accents().accentB;
            EXPECT_COLOUR_NEAR (withDot.getPixelAt (halo.x, halo.y),
                                without.getPixelAt (halo.x, halo.y).overlaidWith (withAlpha (accent, 89)), 3)
                << "open " << open << ", light " << light;
        }
    }
}

TEST_F (NarveTransferTest, DrawsNoDotAtOrBelowTheFloorAndClampsItToTheRightEdge)
{
    const ScopedTheme theme (false);
    TransferState state;
    // COMP mode draws no gate badge, whose text shares the rows around y = 34 where the clamped
    // dot is expected.
    state.settings.mode = Mode::comp;

    // With the dot at −60 dB the picture is the same as with no signal at all.
    state.detectorDb = -120.0f;
    const auto silent = renderState (state);
    state.detectorDb = -60.0f;
    const auto atFloor = renderState (state);
    // Both pixels lie in the plot's bottom left corner, where a dot at −60 dB in and out would be
    // centred. Tolerance 0 lets no trace of it through.
    EXPECT_COLOUR_NEAR (atFloor.getPixelAt (34, 315), silent.getPixelAt (34, 315), 0);
    EXPECT_COLOUR_NEAR (atFloor.getPixelAt (35, 314), silent.getPixelAt (35, 314), 0);

    // Output 6 − 8 + 0 − 2 = −4 dB.
    state.detectorDb = 6.0f;
    state.grDb = 8.0f;
    const auto hot = renderState (state);
    // x stops at the right edge while y still follows the output: 14 + 4 / 60 × 302 = 34.1. The
    // state's gate gain of −2 dB counts in COMP mode too.
    const auto core = juce::Point<float> (plot.x (0.0f), plot.y (-4.0f)).toInt();
    EXPECT_EQ (core.x, 354);
    EXPECT_COLOUR_NEAR (hot.getPixelAt (core.x, core.y), juce::Colours::white, 2);
}

TEST_F (NarveTransferTest, DrawsTheGateElementsOnlyWhenTheGateRuns)
{
    for (const auto light : { false, true })
    {
        const ScopedTheme theme (light);
        const auto accentB = accents().accentB;

        TransferState state;
        // Without a signal no dot covers the pixels that are compared.
        state.detectorDb = -120.0f;
        state.settings.mode = Mode::comp;
        const auto comp = renderState (state);

        for (const auto open : { true, false })
        {
            state.settings.mode = Mode::compGate;
            state.gateOpen = open;
            const auto gated = renderState (state);

            // The zone below the default −52 dB threshold, the line at X(−52) = 76.7 and the
            // badge's fill beside its text, each over what COMP mode draws there.
            EXPECT_COLOUR_NEAR (gated.getPixelAt (50, 200),
                                comp.getPixelAt (50, 200).overlaidWith (withAlpha (accentB, 20)), 2);
            // At y = 200 the unity line is at x = 34 + 116 / 302 × 320 = 157, far to the right of
            // the zone's pixel and of this one, so it disturbs neither.
            EXPECT_COLOUR_NEAR (gated.getPixelAt (77, 200),
                                comp.getPixelAt (77, 200).overlaidWith (withAlpha (accentB, 128)), 2);
            // Of the elements checked here the badge alone takes its colour from the gate's state;
            // zone, line and label are expected to look the same open or closed.
            EXPECT_COLOUR_NEAR (gated.getPixelAt (262, 31),
                                comp.getPixelAt (262, 31).overlaidWith (withAlpha (gateBadgeColour (open), 31)), 2)
                << "open " << open << ", light " << light;

            // The label's colour appears under the plot's bottom right of the line, and not in COMP.
            const auto labelColour = light ? accentB.interpolatedWith (juce::Colours::black, 0.3f) : accentB;
            // Starts 6 right of the line at 77. The tolerance of 40 allows for text edges that are
            // blended with what is behind them.
            const juce::Rectangle<int> label (83, 298, 60, 12);
            EXPECT_TRUE (contains (gated, label, labelColour, 40));
            EXPECT_FALSE (contains (comp, label, labelColour, 40));
            EXPECT_TRUE (contains (gated, { 262, 26, 80, 12 }, gateBadgeColour (open), 40));
        }
    }
}

// Without the clamp X(−70) = 34 − 10 / 60 × 320 = −19.3 would lie outside the display, and the
// line would be lost.
TEST_F (NarveTransferTest, PutsAGateThresholdBelowThePlotOnItsLeftEdge)
{
    const ScopedTheme theme (false);
    TransferState state;
    state.detectorDb = -120.0f;
    state.settings.gateThresholdDb = -70.0f;
    state.settings.mode = Mode::comp;
    const auto comp = renderState (state);
    state.settings.mode = Mode::compGate;
    const auto gated = renderState (state);

    EXPECT_COLOUR_NEAR (gated.getPixelAt (34, 200),
                        comp.getPixelAt (34, 200).overlaidWith (withAlpha (accents().accentB, 128)), 2);
    // The zone has no width left, so 16 pixels right of the line nothing at all may change.
    EXPECT_COLOUR_NEAR (gated.getPixelAt (50, 200), comp.getPixelAt (50, 200), 0);
    // The label keeps its distance of 6 from the line: 34 + 6 = 40.
    EXPECT_TRUE (contains (gated, { 40, 298, 60, 12 }, accents().accentB, 40));
}

TEST_F (NarveTransferTest, LabelsTheCompressorThresholdOnlyWhenTheCompressorRuns)
{
    for (const auto light : { false, true })
    {
        const ScopedTheme theme (light);
        const auto accentA = accents().accentA;
        // The light theme darkens this label by 42 %, the gate's by 30 %, so the plain accent
        // would be the wrong colour to look for there.
        const auto labelColour = light ? accentA.interpolatedWith (juce::Colours::black, 0.42f) : accentA;

        // Default threshold −18 dB: the label ends 4 left of X(−18) = 258, 24 above the knee.
        const juce::Rectangle<int> label (190, 84, 64, 12);
        TransferState state;
        state.detectorDb = -120.0f;

        for (const auto mode : { Mode::comp, Mode::gate, Mode::compGate })
        {
            state.settings.mode = mode;
            EXPECT_EQ (contains (renderState (state), label, labelColour, 40), mode != Mode::gate)
                << "mode " << mode << ", light " << light;
        }
    }
}
TEST_F (NarveTransferTest, NumbersTheOutputScaleFromMinusFiftyUp)
{
    const ScopedTheme theme (false);
    const auto image = renderState (TransferState {});

    // Left of the frame only the numbers are drawn; −60 is on the input scale alone.
    const auto numbered = [&] (float db)
    {
        // Twelve rows around the level's y, ending at x = 28, clear of the frame at 34. For −60 dB
        // they are rows 310 to 321, for 0 dB rows 8 to 19.
        const juce::Rectangle<int> area (0, juce::roundToInt (plot.y (db)) - 6, 28, 12);
        // Looks for anything that isn't background, so the test doesn't depend on the colour of
        // the numbers.
        return differsFrom (image, area, palette().background, 30);
    };

    EXPECT_FALSE (numbered (-60.0f));

    for (const auto db : { -50.0f, -30.0f, 0.0f })
        EXPECT_TRUE (numbered (db)) << db;
}
TEST_F (NarveTransferTest, RimsTheLiveDotsCoreOnlyOnTheLightPlot)
{
    for (const auto light : { false, true })
    {
        const ScopedTheme theme (light);
        TransferState state;
        state.settings.mode = Mode::comp;
        state.settings.thresholdDb = 0.0f;
        state.grDb = 0.0f;
        state.gateGainDb = 0.0f;
        state.detectorDb = -20.0f;
        const auto image = renderState (state);

        // Just inside the core's edge, across the curve: white without a rim, dark with one.
        const juce::Point<float> centre (plot.x (-20.0f), plot.y (-20.0f));
        const auto across = juce::Point<float> (302.0f, 320.0f) / std::hypot (302.0f, 320.0f);
        // 4.3 pixels out is nearer than the halo's 6.5 in the test above; (250.3, 117.8) becomes
        // pixel (250, 117).
        const auto edge = (centre + across * 4.3f).toInt();
        const auto rimColour = accents().accentA.interpolatedWith (juce::Colours::black, 0.45f);

        // The limits are loose because a pixel at the core's edge mixes in its neighbours'
        // colours.
        if (light)
            EXPECT_LT (channelDistance (image.getPixelAt (edge.x, edge.y), rimColour), 60);
        else
            EXPECT_COLOUR_NEAR (image.getPixelAt (edge.x, edge.y), juce::Colours::white, 40);
    }
}

// Compares two pixels of the same picture, one where the line would run and one 14 to its left.
// The badge's tint is in both and cancels out.
TEST_F (NarveTransferTest, KeepsTheUnityLineAndTheCurveOutOfTheGateBadge)
{
    for (const auto mode : { Mode::gate, Mode::compGate })
    {
        SCOPED_TRACE (static_cast<int> (mode));
        TransferState withBadge;
        withBadge.settings.mode = mode;
        withBadge.detectorDb = -120.0f;
        withBadge.settings.ratio = 1.0f; // the curve runs along the unity line through the badge
        TransferState without = withBadge;
        // COMP mode draws no badge, so this picture shows where the lines would go.
        without.settings.mode = Mode::comp;

        const auto badged = renderState (withBadge);
        const auto plain = renderState (without);

        // Where the unity line crosses the badge's row, inside the pill but off its text:
        // the pixels are those of an empty plot under the badge's tint, not of the lines.
        const auto y = 38;
        // Inverts the unity line, which falls 302 for 320 across and ends at (354, 14): at y = 38
        // it is 24 × 320 / 302 = 25.4 left of the edge, so x = 329. Row 38 is just below the
        // text's rows, 26 to 37.
        const auto x = juce::roundToInt (plot.x (0.0f) - (y - 14.0f) * 320.0f / 302.0f);
        const auto lineColour = plain.getPixelAt (x, y);
        const auto emptyColour = plain.getPixelAt (x - 14, y);
        // Guards the chosen point: if the geometry changed and the line missed this pixel, the
        // check below would pass without testing anything.
        ASSERT_GT (channelDistance (lineColour, emptyColour), 30) << "the line runs there without a badge";
        EXPECT_LT (channelDistance (badged.getPixelAt (x, y), badged.getPixelAt (x - 14, y)), 12);
    }
}
} // namespace qor::test
