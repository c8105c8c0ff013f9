/*
 * Checks text drawn with extra space between its characters, from the arithmetic of width and
 * start up to the finished glyph positions. The layout test sets the same text without tracking as
 * a reference and expects every glyph to move by its index times the tracking. An empty line is
 * the limiting case: zero width and no pixels.
 */
#include "UiTestSupport.h"

#include "ui/Fonts.h"
#include "ui/TrackedText.h"

namespace qor::test
{
TEST (TrackedText, WidthAndStartFollowTheJustification)
{
    struct Row
    {
        float measured;
        int codePoints;
        float tracking;
        int justification;
        float width, startFromLeft;
    };

    // The area is (100, 10, 200, 20): centre 200, right edge 300.
    const Row rows[] = {
        { 50.0f, 5, 2.0f, juce::Justification::centred, 58.0f, 71.0f }, // starts at centre - 29
        { 50.0f, 5, 2.0f, juce::Justification::centredRight, 58.0f, 142.0f },
        { 50.0f, 5, 2.0f, juce::Justification::centredLeft, 58.0f, 0.0f },
        { 50.0f, 5, 2.0f, juce::Justification::topLeft, 58.0f, 0.0f },
        { 12.0f, 1, 2.0f, juce::Justification::centred, 12.0f, 94.0f }, // one character: no tracking
        { 0.0f, 0, 2.0f, juce::Justification::centred, 0.0f, 100.0f },
    };

    const juce::Rectangle<float> area (100.0f, 10.0f, 200.0f, 20.0f);

    for (const auto& row : rows)
    {
        // Tracking goes between characters: 50 + 4 * 2 = 58. One character has no gap, and zero
        // characters must not give a negative width.
        const auto width = trackedLineWidth (row.measured, row.codePoints, row.tracking);
        EXPECT_FLOAT_EQ (width, row.width);
        // Measured from the left of the area: centred, 200 - 58 / 2 - 100 = 71; right aligned, 300
        // - 58 - 100 = 142.
        EXPECT_FLOAT_EQ (trackedLineStart (area, width, row.justification) - area.getX(), row.startFromLeft);
    }
}

TEST (TrackedText, SpreadsTheGlyphsOnACentredBaseline)
{
    const auto font = makeFont (11.0f, FontWeight::Bold);
    const juce::String text ("MODE");
    const juce::Rectangle<float> area (44.0f, 512.0f, 200.0f, 14.0f);

    juce::GlyphArrangement plain;
    plain.addLineOfText (font, text, 0.0f, 0.0f);
    // The -1 takes in all glyphs and true counts whitespace.
    const auto measured = plain.getBoundingBox (0, -1, true).getWidth();

    auto line = layoutTrackedText (text, area, font, 3.0f, juce::Justification::centredLeft);
    // Four letters have three gaps, 3 * 3 = 9.
    EXPECT_FLOAT_EQ (line.width, measured + 9.0f);
    ASSERT_EQ (line.glyphs.getNumGlyphs(), 4);

    // Puts the middle of the span from ascent to descent on the centre of the area, y = 519.
    const auto baseline = area.getCentreY() + (font.getAscent() - font.getDescent()) / 2.0f;

    for (int k = 0; k < 4; ++k)
    {
        const auto& glyph = line.glyphs.getGlyph (k);
        EXPECT_NEAR (glyph.getLeft(), 44.0f + plain.getGlyph (k).getLeft() + 3.0f * static_cast<float> (k), 1e-3f);
        EXPECT_NEAR (glyph.getBaselineY(), baseline, 1e-3f);
    }
}

TEST (TrackedText, AnEmptyLineDrawsNothing)
{
    juce::Image image (juce::Image::ARGB, 40, 20, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);

    // The return value is the width of the line, zero here.
    EXPECT_EQ (
        drawTrackedText (g, {}, { 0.0f, 0.0f, 40.0f, 20.0f }, makeFont (12.0f, 0), 2.0f, juce::Justification::centred),
        0.0f);

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}
} // namespace qor::test
