/*
 * Exercises the preset box by comparing whole renders, scanning columns of pixels and sending it
 * mouse events directly. The fixture fixes the dark theme and a size of 150 by 34, and the pixel
 * positions in the tests depend on that size.
 */
#include "UiTestSupport.h"

#include "editor/PresetBox.h"
#include "ui/Palette.h"

namespace qor::test
{
namespace
{
    struct PresetBoxTest : testing::Test
    {
        PresetBoxTest() { box.setBounds (0, 0, 150, 34); }

        // True when the columns from fromX to toX, both included, show nothing but the control
        // colour. Rows 4 to 29 leave out the top and bottom edges.
        bool columnsAreBare (const juce::Image& image, int fromX, int toX)
        {
            for (int x = fromX; x <= toX; ++x)
                for (int y = 4; y < 30; ++y)
                    if (channelDistance (image.getPixelAt (x, y), palette().control) > 2)
                        return false;

            return true;
        }

        ScopedTheme theme { false };
        qor_default::PresetBox box;
    };

    // Walks the bounds of a, so both images must have the same size, as two renders of one box do.
    bool sameImage (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }
} // namespace

TEST_F (PresetBoxTest, ANewBoxShowsDefault)
{
    const auto fresh = render (box);
    box.setName ("Vocal Lead");
    EXPECT_FALSE (sameImage (render (box), fresh));
    box.setName ("Default");
    EXPECT_TRUE (sameImage (render (box), fresh));
    // The displayed name is separate from what getName() returns, which stays empty.
    EXPECT_EQ (box.getName(), juce::String());
}

TEST_F (PresetBoxTest, RepaintsOnlyForADifferentName)
{
    RepaintCounter repaints (box);
    box.setName ("Default");
    EXPECT_EQ (repaints.count(), 0);
    box.setName ("Vocal Lead");
    // Repeating the name must add no second repaint.
    box.setName ("Vocal Lead");
    EXPECT_EQ (repaints.count(), 1);
}

TEST_F (PresetBoxTest, ALongNameStopsShortOfTheTriangle)
{
    // The name ends at x = 121.5; the triangle ends at 137.5.
    box.setName ("An Extremely Long Preset Name That Cannot Fit");
    const auto image = render (box);

    EXPECT_FALSE (columnsAreBare (image, 70, 120));
    // Column 121 is partly covered by the name, so the gap is tested from 122.
    EXPECT_TRUE (columnsAreBare (image, 122, 128));
    EXPECT_FALSE (columnsAreBare (image, 130, 137));
}

TEST_F (PresetBoxTest, AReleaseAnywhereClicksAndHoverRepaints)
{
    int clicks = 0;
    box.onClick = [&clicks] { ++clicks; };
    // The release lies far outside the box, yet counts because the box does not test its position.
    box.mouseUp (releaseAt (box, { 400.0f, 90.0f }, { 20.0f, 17.0f }));
    EXPECT_EQ (clicks, 1);

    RepaintCounter repaints (box);
    box.mouseEnter (releaseAt (box, { 20.0f, 17.0f }));
    box.mouseExit (releaseAt (box, { 200.0f, 17.0f }));
    EXPECT_EQ (repaints.count(), 2);
}
} // namespace qor::test
