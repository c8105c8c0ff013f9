/*
 * Checks an on/off switch bound to a parameter: automation sets the state that is drawn, and a
 * release inside the bounds flips the parameter. The tests render the switch for its colours, read
 * the parameter after mouse events and count repaints to see that they follow real changes of
 * state.
 */
#include "UiTestSupport.h"

#include "ui/Palette.h"
#include "ui/Toggle.h"

namespace qor::test
{
namespace
{
    struct ToggleTest : ParameterFixture
    {
        ToggleTest() { toggle.setBounds (0, 0, 240, 22); }

        qor_default::Toggle toggle { state, "extsc", "EXTERNAL SIDECHAIN" };
    };
} // namespace

TEST_F (ToggleTest, DrawsTheTrackAndThumbOfTheReportedState)
{
    // Track from y = 2 to 20; the thumb spans x 3..15 when off and 19..31 when on.
    for (const auto light : { false, true })
    {
        const ScopedTheme theme (light);
        // Fetched after the theme is set, since both sets of colours depend on it.
        const auto& p = palette();
        const auto& accent = accents();

        automate ("extsc", 0.0f);
        auto image = render (toggle);
        // x = 17 lies between the two thumb positions, so it shows the track in both states; 9 and
        // 25 are the thumb centres.
        EXPECT_COLOUR_NEAR (image.getPixelAt (17, 11), p.toggleOff, 2);
        EXPECT_COLOUR_NEAR (image.getPixelAt (9, 11), p.textFaint, 2);
        EXPECT_COLOUR_NEAR (image.getPixelAt (25, 11), p.toggleOff, 2);
        EXPECT_COLOUR_NEAR (image.getPixelAt (17, 0), p.background, 2);

        automate ("extsc", 1.0f);
        image = render (toggle);
        // With a margin of 3 at both ends the track is 34 wide, so x = 17 is halfway along the
        // gradient and 9.5 / 34 gives the 0.28 used below.
        EXPECT_COLOUR_NEAR (image.getPixelAt (17, 11), accent.accentA.interpolatedWith (accent.accentB, 0.5f), 6);
        EXPECT_COLOUR_NEAR (image.getPixelAt (25, 11), juce::Colours::white, 2);
        EXPECT_COLOUR_NEAR (image.getPixelAt (9, 11), accent.accentA.interpolatedWith (accent.accentB, 0.28f), 6);
    }
}

TEST_F (ToggleTest, AReleaseInsideAsksTheParameterToFlip)
{
    RepaintCounter repaints (toggle);

    toggle.mouseUp (releaseAt (toggle, { 100.0f, 11.0f }));
    EXPECT_EQ (valueOf ("extsc"), 1.0f);
    EXPECT_EQ (repaints.count(), 1);

    // Just inside the bottom right corner of the 240 by 22 area.
    toggle.mouseUp (releaseAt (toggle, { 239.5f, 21.5f }));
    EXPECT_EQ (valueOf ("extsc"), 0.0f);
    EXPECT_EQ (repaints.count(), 2);
}

TEST_F (ToggleTest, AReleaseOutsideChangesNothing)
{
    // The right and bottom edges are exclusive. An x of -0.5 would turn into 0 if it were
    // truncated to an integer before the test.
    for (const auto outside :
         { juce::Point<float> (240.0f, 11.0f), { -0.5f, 11.0f }, { 100.0f, 22.0f }, { 100.0f, -3.0f } })
    {
        toggle.mouseUp (releaseAt (toggle, outside, { 10.0f, 11.0f }));
        EXPECT_EQ (valueOf ("extsc"), 0.0f) << outside.toString();
    }
}

TEST_F (ToggleTest, RepaintsOnlyWhenTheShownStateChanges)
{
    RepaintCounter repaints (toggle);
    // The parameter is already off, so this must not repaint.
    automate ("extsc", 0.0f);
    EXPECT_EQ (repaints.count(), 0);
    automate ("extsc", 1.0f);
    EXPECT_EQ (repaints.count(), 1);
}
} // namespace qor::test
