/*
 * Measures and draws text that may hold characters Poppins lacks. runsOf splits the text into
 * stretches of one font each, widthOf adds up their widths, and arrangeWithFallback shortens the
 * runs if needed and sets them side by side. drawTextWithFallback skips all this for text that
 * Poppins covers. Where SharedGfx has no instance, the caller's font is used as it is.
 */
#include "ui/FallbackText.h"

#include "ui/JuceCompat.h"
#include "ui/SharedGfx.h"

namespace qor
{
namespace
{
    /** The font for one character: font itself where Poppins has it (or nothing else
        does), else the first fallback face that has it, at font's em size. */
    juce::Font fontFor (juce::juce_wchar c, const juce::Font& font, const FallbackFaces& faces, float poppinsScale)
    {
        if (faces.poppins.covers (c) || faces.poppinsHeightPerEm <= 0.0f)
            return font;

        for (const auto& fallback : faces.fallbacks)
        {
            if (fallback.face == nullptr || fallback.heightPerEm <= 0.0f || ! fallback.coverage.covers (c))
                continue;

            // Takes the platform scale and Poppins's own proportions out of the height to get the
            // em size, then applies the fallback's. With both scales 1, a height of 21 at 1.4 per
            // em is an em of 15, and a fallback at 1.2 per em needs height 18.
            const auto em = font.getHeight() / poppinsScale / faces.poppinsHeightPerEm;
            return juceCompat::fontOnTypeface (fallback.face)
                .withHeight (em * fallback.heightPerEm * fallback.heightScale);
        }

        return font;
    }

    struct Run
    {
        juce::String text;
        juce::Font font;
    };

    /** Where JUCE falls back to system typefaces itself (JUCE 8), no fallback faces are
        loaded: the text is one run in font, and JUCE finds the faces as it lays it out. */
    std::vector<Run> runsOf (const juce::String& text, const juce::Font& font)
    {
        auto* gfx = SharedGfx::instance();

        if (gfx == nullptr)
            return { { text, font } };

        const auto& faces = gfx->fallbackFaces();
        std::vector<Run> runs;

        for (auto t = text.getCharPointer(); ! t.isEmpty();)
        {
            const auto c = t.getAndAdvance();
            auto runFont = fontFor (c, font, faces, gfx->fontHeightScale);

            // Neighbours in the same font join one run, so that they are measured and laid out
            // together. Empty text gives no runs here.
            if (runs.empty() || runs.back().font != runFont)
                runs.push_back ({ {}, runFont });

            runs.back().text += juce::String::charToString (c);
        }

        return runs;
    }

    float widthOf (const std::vector<Run>& runs)
    {
        auto width = 0.0f;

        for (const auto& run : runs)
            width += juceCompat::stringWidth (run.font, run.text);

        return width;
    }

    /** Drops characters from the end until the runs and "..." fit into maxWidth. */
    void curtail (std::vector<Run>& runs, const juce::Font& font, float maxWidth)
    {
        const juce::String dots ("...");
        const auto dotsWidth = juceCompat::stringWidth (font, dots);

        // Measures anew after each dropped character. The loop may use up every run; the dots then
        // stand alone, even if they are wider than maxWidth.
        while (! runs.empty() && widthOf (runs) + dotsWidth > maxWidth)
        {
            auto& last = runs.back().text;
            last = last.dropLastCharacters (1);

            // An emptied run has to go, or back() would never reach the run before it.
            if (last.isEmpty())
                runs.pop_back();
        }

        runs.push_back ({ dots, font });
    }
} // namespace

juce::Font fontForCharacter (juce::juce_wchar character, const juce::Font& font)
{
    auto* gfx = SharedGfx::instance();

    if (gfx == nullptr)
        return font;

    if constexpr (juceCompat::fallsBackToSystemFonts)
    {
        if (gfx->fallbackFaces().poppins.covers (character))
            return font;

        return juceCompat::systemFontFor (font, juce::String::charToString (character));
    }

    return fontFor (character, font, gfx->fallbackFaces(), gfx->fontHeightScale);
}

bool poppinsCovers (const juce::String& text)
{
    // Without shared graphics the answer is yes, which sends drawTextWithFallback down its plain
    // drawText path.
    auto* gfx = SharedGfx::instance();
    return gfx == nullptr || gfx->fallbackFaces().poppins.coversAll (text);
}

juce::GlyphArrangement arrangeWithFallback (const juce::String& text, const juce::Font& font, float maxWidth)
{
    auto runs = runsOf (text, font);

    if (widthOf (runs) > maxWidth)
        curtail (runs, font, maxWidth);

    juce::GlyphArrangement glyphs;
    auto x = 0.0f;

    // Advances by the same measure that widthOf sums, so the runs take up the width that was
    // checked against maxWidth.
    for (const auto& run : runs)
    {
        glyphs.addLineOfText (run.font, run.text, x, 0.0f);
        x += juceCompat::stringWidth (run.font, run.text);
    }

    return glyphs;
}

float widthWithFallback (const juce::String& text, const juce::Font& font) { return widthOf (runsOf (text, font)); }

void drawTextWithFallback (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                           juce::Justification justification, bool useEllipsis)
{
    if (poppinsCovers (text))
    {
        g.drawText (text, area, justification, useEllipsis);
        return;
    }

    if (area.isEmpty())
        return;

    // The largest float as the width means no cut, so without an ellipsis the text may run past
    // the area.
    auto glyphs = arrangeWithFallback (text, g.getCurrentFont(),
                                       useEllipsis ? area.getWidth() : std::numeric_limits<float>::max());
    glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          justification);
    glyphs.draw (g);
}
} // namespace qor
