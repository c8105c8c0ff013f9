/*
 * Lays out and draws one line of letter-spaced text. The text is laid out twice: the pass at the
 * origin only measures it, the width gives the start position, and the second pass places the
 * glyphs there before they are spread apart. Drawing paints that finished layout and hands its
 * width back.
 */
#include "ui/TrackedText.h"

namespace qor
{
namespace
{
    float measuredWidth (const juce::GlyphArrangement& glyphs)
    {
        juce::Rectangle<float> box;

        // Rectangle::getUnion skips empty boxes, so zero-sized glyphs add nothing.
        for (const auto& glyph : glyphs)
            box = box.getUnion (glyph.getBounds());

        return box.getWidth();
    }
} // namespace

float trackedLineWidth (float measured, int codePoints, float tracking) noexcept
{
    // Three code points measuring 30 with tracking 2 give 34: two gaps, none after the last. For
    // empty text jmax stops the count at 0 instead of -1.
    return measured + static_cast<float> (juce::jmax (codePoints - 1, 0)) * tracking;
}

float trackedLineStart (juce::Rectangle<float> area, float width, juce::Justification justification) noexcept
{
    if (justification.testFlags (juce::Justification::horizontallyCentred))
        return area.getX() + area.getWidth() / 2.0f - width / 2.0f;

    if (justification.testFlags (juce::Justification::right))
        return area.getRight() - width;

    return area.getX();
}

TrackedLine layoutTrackedText (const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
                               float tracking, juce::Justification justification)
{
    TrackedLine line;
    line.glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    line.width = trackedLineWidth (measuredWidth (line.glyphs), text.length(), tracking);

    const auto x = trackedLineStart (area, line.width, justification);
    // With centre 20, ascent 10 and descent 4 the baseline is 23, so the glyphs span 13 to 27.
    const auto baseline = area.getCentreY() + (font.getAscent() - font.getDescent()) / 2.0f;

    // addLineOfText appends, so the measuring pass has to be removed first.
    line.glyphs.clear();
    line.glyphs.addLineOfText (font, text, x, baseline);

    for (int k = 0; k < line.glyphs.getNumGlyphs(); ++k)
        line.glyphs.moveRangeOfGlyphs (k, 1, static_cast<float> (k) * tracking, 0.0f);

    return line;
}

float drawTrackedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
                       float tracking, juce::Justification justification)
{
    const auto line = layoutTrackedText (text, area, font, tracking, justification);
    line.glyphs.draw (g, juce::AffineTransform());
    return line.width;
}
} // namespace qor
