/*
 * Drives the preset box by direct calls: it is rendered to images that are checked pixel by pixel,
 * its repaints are counted, and mouse events are passed straight to its handlers. The fixture sets
 * the dark theme before it builds the box and gives it one fixed size, on which the pixel
 * positions in the tests rest.
 */
#include "UiTestSupport.h"

#include "editor/PresetBox.h"
#include "ui/FallbackText.h"
#include "ui/Palette.h"

namespace qor::test
{
namespace
{
    struct PresetBoxTest : testing::Test
    {
        PresetBoxTest() { box.setBounds (0, 0, 150, 34); }

        // Whether the columns fromX to toX, both included, show just the control colour in rows 4
        // to 29, within a channel distance of 2.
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
    // The word Default is what the box shows for an empty name; it is not kept as a name.
    EXPECT_EQ (box.getName(), juce::String());
}

TEST_F (PresetBoxTest, RepaintsOnlyForADifferentName)
{
    RepaintCounter repaints (box);
    box.setName ("Default");
    EXPECT_EQ (repaints.count(), 0);
    box.setName ("Vocal Lead");
    box.setName ("Vocal Lead");
    EXPECT_EQ (repaints.count(), 1);
}

TEST_F (PresetBoxTest, ALongNameStopsShortOfTheTriangle)
{
    // At its least size the name is cut at x = 128; the triangle spans 133.5 to 139.5.
    box.setName ("An Extremely Long Preset Name That Cannot Fit Even When Smaller");
    const auto image = render (box);

    // Ink must show on both sides, or a box that draws nothing would pass the check of the bare
    // gap.
    EXPECT_FALSE (columnsAreBare (image, 20, 120));
    EXPECT_TRUE (columnsAreBare (image, 129, 132));
    EXPECT_FALSE (columnsAreBare (image, 134, 139));
}

TEST_F (PresetBoxTest, ANameShrinksToFitWholeBeforeItIsCut)
{
    using qor_default::PresetBoxLayout;
    const auto layout = PresetBoxLayout::of (box);
    enum Shown
    {
        atOwnSize,
        smallerAndWhole,
        atLeastSizeAndCut
    };

    const struct
    {
        const char* name;
        Shown shown;
    } cases[] = {
        { "Pop Polish", atOwnSize },
        { "Backing Vocals Glue", atOwnSize }, // the longest factory name
        { "Lead Vocal Verse Two Wider Take", smallerAndWhole },
        { "Lead Vocal Verse Two Wide Extra Long Take Three", atLeastSizeAndCut },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto height = layout.nameFont (box, c.name).getHeight();
        const auto fits = widthWithFallback (c.name, layout.nameFont (box, c.name)) <= layout.name.getWidth();

        // The two heights tell the three cases apart: the third name must match neither and still
        // fit.
        EXPECT_EQ (height == PresetBoxLayout::nameHeight, c.shown == atOwnSize) << height;
        EXPECT_EQ (height == PresetBoxLayout::leastNameHeight, c.shown == atLeastSizeAndCut) << height;
        EXPECT_EQ (fits, c.shown != atLeastSizeAndCut);
    }
}

TEST_F (PresetBoxTest, AReleaseAnywhereClicksAndHoverRepaints)
{
    int clicks = 0;
    box.onClick = [&clicks] { ++clicks; };
    // The release lies outside the 150 by 34 box; the press at 20, 17 lay inside.
    box.mouseUp (releaseAt (box, { 400.0f, 90.0f }, { 20.0f, 17.0f }));
    EXPECT_EQ (clicks, 1);

    // Made after the click, so the two counted repaints are those of enter and exit.
    RepaintCounter repaints (box);
    box.mouseEnter (releaseAt (box, { 20.0f, 17.0f }));
    box.mouseExit (releaseAt (box, { 200.0f, 17.0f }));
    EXPECT_EQ (repaints.count(), 2);
}
} // namespace qor::test
