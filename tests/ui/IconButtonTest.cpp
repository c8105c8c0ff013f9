#include "UiTestSupport.h"

#include "ui/IconButton.h"
#include "ui/Palette.h"

namespace qor::test
{
namespace
{
    /** Whether a pixel is nearer the icon colour than the button's fill. */
    bool showsIcon (juce::Colour pixel, juce::Colour icon)
    {
        return channelDistance (pixel, icon) < channelDistance (pixel, palette().control);
    }
} // namespace

TEST (IconButton, DrawsEachIconAroundTheCentre)
{
    struct Row
    {
        int kind;
        juce::Point<int> onIcon, offIcon;
    };

    // Centre (17, 17): a gear tooth tip at radius 7 upward, its hole at the centre; the
    // chevrons' tips 2.5 left or right of the centre, with the mirrored point empty.
    const Row rows[] = {
        { qor_default::IconKind::gear, { 16, 10 }, { 16, 16 } },
        { qor_default::IconKind::gear, { 16, 23 }, { 21, 10 } },
        { qor_default::IconKind::leftChevron, { 14, 16 }, { 19, 16 } },
        { qor_default::IconKind::rightChevron, { 19, 16 }, { 14, 16 } },
    };

    for (const auto light : { false, true })
    {
        const ScopedTheme theme (light);
        const juce::Colour icon (light ? 0xff3b4458 : 0xffc9d1df);

        for (const auto& row : rows)
        {
            qor_default::IconButton button (row.kind);
            button.setBounds (0, 0, 34, 34);
            const auto image = render (button);

            EXPECT_TRUE (showsIcon (image.getPixelAt (row.onIcon.x, row.onIcon.y), icon))
                << "kind " << row.kind << " at " << row.onIcon.toString();
            EXPECT_FALSE (showsIcon (image.getPixelAt (row.offIcon.x, row.offIcon.y), icon))
                << "kind " << row.kind << " at " << row.offIcon.toString();
            EXPECT_COLOUR_NEAR (image.getPixelAt (17, 0), palette().border, 40);
        }
    }
}

TEST (IconButton, ClicksOnlyOnAReleaseOverIt)
{
    qor_default::IconButton button (qor_default::IconKind::rightChevron);
    button.setBounds (0, 0, 34, 34);
    button.mouseUp (releaseAt (button, { 17.0f, 17.0f })); // no callback yet: nothing happens

    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };

    button.mouseUp (releaseAt (button, { 33.5f, 0.0f }));
    EXPECT_EQ (clicks, 1);

    for (const auto outside : { juce::Point<float> (34.0f, 17.0f), { 17.0f, -1.0f }, { 60.0f, 60.0f } })
        button.mouseUp (releaseAt (button, outside, { 17.0f, 17.0f }));

    EXPECT_EQ (clicks, 1);
}
} // namespace qor::test
