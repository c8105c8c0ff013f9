/*
 * Checks the light and dark switch, which draws from the global theme flag and, on release, flips
 * that flag, saves the choice to a file and calls back. The theme file is shared by the tests, so
 * the fixture removes it before and after each one. Saving is secondary: the switch must work even
 * when the write fails.
 */
#include "UiTestSupport.h"

#include "editor/UserFiles.h"
#include "ui/Palette.h"
#include "ui/ThemeToggle.h"

namespace qor::test
{
namespace
{
    struct ThemeToggleTest : testing::Test
    {
        ThemeToggleTest()
        {
            toggle.setBounds (0, 0, 62, 34);
            toggle.onToggle = [this] { ++toggles; };
            // Deletes recursively because one of the tests puts a folder at this path.
            themeFile().deleteRecursively();
        }

        ~ThemeToggleTest() override { themeFile().deleteRecursively(); }

        ScopedTheme theme { false };
        qor_default::ThemeToggle toggle;
        int toggles = 0;
    };
} // namespace

TEST_F (ThemeToggleTest, ThePillSitsUnderTheActiveIcon)
{
    // Slots (4.5, 3.5, 25.5, 27) and (32, 3.5, 25.5, 27); moon at (17.25, 17), sun at (44.75, 17).
    for (const auto light : { false, true })
    {
        // Sets the flag without a click, so drawing is tested apart from saving. The control
        // colour is read afterwards because it depends on the theme.
        lightTheme.store (light);
        const auto control = palette().control;
        const auto image = render (toggle);

        // Both probes sit near the left end of their slot, away from the icon in its middle.
        const auto leftSlot = image.getPixelAt (7, 17), rightSlot = image.getPixelAt (34, 17);
        EXPECT_GT (channelDistance (light ? rightSlot : leftSlot, control), 60);
        EXPECT_COLOUR_NEAR (light ? leftSlot : rightSlot, control, 2);

        // The moon is sampled below and left of its centre, on the part that stays filled; the cut
        // is at the upper right.
        const auto moon = image.getPixelAt (13, 19), sun = image.getPixelAt (44, 16);
        EXPECT_COLOUR_NEAR (moon, light ? juce::Colour (0xff8a93a6) : juce::Colours::white, 3);
        EXPECT_COLOUR_NEAR (sun, light ? juce::Colours::white : juce::Colour (0xff6b7487), 3);

        // The offset disc cuts the moon down to a crescent.
        EXPECT_GT (channelDistance (image.getPixelAt (20, 13), moon), 40);
    }
}

TEST_F (ThemeToggleTest, AReleaseAnywhereSwitchesStoresAndCallsBack)
{
    // The release is well outside the 62 by 34 toggle and must still switch.
    toggle.mouseUp (releaseAt (toggle, { 500.0f, -40.0f }, { 30.0f, 17.0f }));
    EXPECT_TRUE (lightTheme.load());
    EXPECT_TRUE (readsAsLightTheme (themeFile()));
    EXPECT_EQ (toggles, 1);

    toggle.mouseUp (releaseAt (toggle, { 30.0f, 17.0f }));
    EXPECT_FALSE (lightTheme.load());
    EXPECT_EQ (themeFile().loadFileAsString().trim(), "dark");
    EXPECT_EQ (toggles, 2);
}

TEST_F (ThemeToggleTest, AnUnwritableThemeFileStillSwitches)
{
    ASSERT_TRUE (themeFile().createDirectory()); // a folder where the file should be

    toggle.mouseUp (releaseAt (toggle, { 30.0f, 17.0f }));
    EXPECT_TRUE (lightTheme.load());
    EXPECT_EQ (toggles, 1);
    // The failed save must leave the folder in place.
    EXPECT_TRUE (themeFile().isDirectory());
}
} // namespace qor::test
