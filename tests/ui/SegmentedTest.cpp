/*
 * Checks a three-way selector bound to the mode parameter, in both directions: automation must
 * change what is drawn, and a mouse release must change the parameter. Drawing and hit testing use
 * different geometry, since the drawn segments have gaps while clicks divide the full width
 * evenly, so they are tested separately.
 */
#include "UiTestSupport.h"

#include "engine/ExactlyEqual.h"
#include "ui/Palette.h"
#include "ui/Segmented.h"

namespace qor::test
{
namespace
{
    struct SegmentedTest : ParameterFixture
    {
        SegmentedTest() { selector.setBounds (0, 0, 330, 36); }

        qor_default::Segmented selector { state, "mode", { "COMP", "GATE", "COMP + GATE" } };
    };

    // Segments are 105.67 wide at x = 3.5, 112.17 and 220.83; probe near each top-left corner.
    constexpr int probeX[] = { 11, 120, 228 };
} // namespace

TEST_F (SegmentedTest, FillsOnlyTheSelectedSegment)
{
    for (const auto light : { false, true })
    {
        const ScopedTheme theme (light);

        for (int selected = 0; selected < 3; ++selected)
        {
            automate ("mode", static_cast<float> (selected));
            const auto image = render (selector);

            for (int i = 0; i < 3; ++i)
            {
                // Row 7 is near the top of a segment, which keeps the probe clear of the label in
                // the middle.
                const auto pixel = image.getPixelAt (probeX[i], 7);

                if (i == selected)
                    EXPECT_GT (channelDistance (pixel, palette().control), 60) << "segment " << i;
                else
                    EXPECT_COLOUR_NEAR (pixel, palette().control, 2) << "segment " << i;
            }
        }
    }
}

TEST_F (SegmentedTest, ReleasesSelectByEqualSlicesOfTheWidth)
{
    struct Row
    {
        float x;
        float choice;
    };

    // 111 lies in the gap between the first two drawn segments but in the second slice.
    const Row rows[] = { { 109.0f, 0.0f }, { 111.0f, 1.0f }, { 329.0f, 2.0f }, { 0.0f, 0.0f }, { 220.5f, 2.0f } };

    // A slice is 330 / 3 = 110 wide, so 109 falls in slice 0, 111 in slice 1 and 220.5 just inside
    // slice 2.
    for (const auto& row : rows)
    {
        // Starts from a choice other than the expected one, so a release that does nothing fails.
        automate ("mode", exactlyEqual (row.choice, 1.0f) ? 2.0f : 1.0f);
        selector.mouseUp (releaseAt (selector, { row.x, 18.0f }));
        EXPECT_EQ (valueOf ("mode"), row.choice) << "x = " << row.x;
    }
}

TEST_F (SegmentedTest, AReleaseOutsideChangesNothing)
{
    // The right and bottom edges are exclusive: x = 330 and y = 36 are already outside. The press
    // at x = 200 is inside, so the release position has to decide.
    for (const auto outside : { juce::Point<float> (330.0f, 18.0f), { -1.0f, 18.0f }, { 100.0f, 36.0f } })
    {
        selector.mouseUp (releaseAt (selector, outside, { 200.0f, 18.0f }));
        EXPECT_EQ (valueOf ("mode"), 0.0f) << outside.toString();
    }
}

TEST_F (SegmentedTest, HostAutomationRedrawsWithoutTheMouse)
{
    RepaintCounter repaints (selector);
    automate ("mode", 2.0f);
    EXPECT_EQ (repaints.count(), 1);
    // Sending the same value again must not cause another repaint.
    automate ("mode", 2.0f);
    EXPECT_EQ (repaints.count(), 1);
}
} // namespace qor::test
