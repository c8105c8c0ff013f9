/*
 * Pins down where the header puts its five controls. One test fixes the exact bounds at a width of
 * 1100, another checks that the row moves with the right edge at other widths, and the last checks
 * the children's order and visibility.
 */
#include "support/HeaderTestSupport.h"

#include "panel/Header.h"

namespace qor::test
{
TEST (HeaderLayout, PlacesTheControlsOfTheDesignWidth)
{
    const auto header = makeHeader (1100);

    // Neighbours are 8 pixels apart: the box ends at 732 + 150 = 882 and the next button starts at
    // 890. The row ends at 1078, which leaves 22 to the edge.
    EXPECT_EQ (header->presetBox.getBounds(), juce::Rectangle<int> (732, 28, 150, 34));
    EXPECT_EQ (header->previousButton.getBounds(), juce::Rectangle<int> (890, 28, 34, 34));
    EXPECT_EQ (header->nextButton.getBounds(), juce::Rectangle<int> (932, 28, 34, 34));
    EXPECT_EQ (header->themeToggle.getBounds(), juce::Rectangle<int> (974, 28, 62, 34));
    EXPECT_EQ (header->menuButton.getBounds(), juce::Rectangle<int> (1044, 28, 34, 34));
}

TEST (HeaderLayout, ControlsKeepTheirDistanceFromTheRightEdge)
{
    for (const auto width : { 660, 1100, 1376 })
    {
        SCOPED_TRACE (width);
        const auto header = makeHeader (width);

        EXPECT_EQ (header->presetBox.getWidth(), 150);
        // At 1100 this gives 882, the same edge as in the fixed bounds above.
        EXPECT_EQ (header->presetBox.getRight(), width - 218);
        EXPECT_EQ (header->previousButton.getX(), width - 210);
        EXPECT_EQ (header->nextButton.getX(), width - 168);
        EXPECT_EQ (header->themeToggle.getX(), width - 126);
        EXPECT_EQ (header->menuButton.getX(), width - 56);
    }
}

TEST (HeaderLayout, AddsTheChildrenVisibleInTheirOrder)
{
    const auto header = makeHeader (1100);
    const std::vector<juce::Component*> expected { &header->presetBox, &header->previousButton, &header->nextButton,
                                                   &header->themeToggle, &header->menuButton };

    // Asserted before the children are fetched by index.
    ASSERT_EQ (header->getNumChildComponents(), 5);

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (header->getChildComponent (i), expected[static_cast<size_t> (i)]) << i;
        EXPECT_TRUE (expected[static_cast<size_t> (i)]->isVisible()) << i;
    }
}
} // namespace qor::test
