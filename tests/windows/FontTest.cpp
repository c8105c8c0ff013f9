#include "ui/Fonts.h"
#include "ui/JuceCompat.h"
#include "ui/SharedGfx.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

// JUCE hands fonts loaded from memory to GDI (mingw builds have no DirectWrite), which
// finds them by the name JUCE reads from the font file. A name GDI does not know gives
// the system's default face without any error.
namespace
{
/** The family GDI reports after selecting a font asked for by this (full) name. */
juce::String faceGdiSelects (const juce::String& name)
{
    LOGFONTW request = {};
    request.lfHeight = -100;
    request.lfCharSet = DEFAULT_CHARSET;
    name.copyToUTF16 (request.lfFaceName, sizeof (request.lfFaceName));

    auto* dc = CreateCompatibleDC (nullptr);
    auto* font = CreateFontIndirectW (&request);
    auto* previous = SelectObject (dc, font);
    WCHAR selected[LF_FACESIZE] = {};
    GetTextFaceW (dc, LF_FACESIZE, selected);
    SelectObject (dc, previous);
    DeleteObject (font);
    DeleteDC (dc);
    return juce::String (selected);
}

/** How many pixels a line of text in this face darkens: heavier weights cover more. */
int inkOf (const juce::Typeface::Ptr& face)
{
    juce::Image image (juce::Image::SingleChannel, 400, 100, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (qor::juceCompat::fontOnTypeface (face).withHeight (60.0f));
        g.drawText ("HOLD", image.getBounds(), juce::Justification::centred);
    }

    int ink = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ink += image.getPixelAt (x, y).getAlpha() > 127 ? 1 : 0;

    return ink;
}
} // namespace

TEST (WindowsFonts, GdiKnowsEachEmbeddedPoppinsFaceByItsName)
{
    const auto* gfx = qor::SharedGfx::instance();
    ASSERT_NE (gfx, nullptr);

    for (const auto& face : { gfx->regularFace, gfx->mediumFace, gfx->boldFace })
    {
        ASSERT_NE (face, nullptr);
        EXPECT_TRUE (face->getName().startsWith ("Poppins")) << face->getName();
        EXPECT_TRUE (faceGdiSelects (face->getName()).startsWith ("Poppins")) << faceGdiSelects (face->getName());
    }
}

TEST (WindowsFonts, EachWeightDrawsHeavierThanTheLast)
{
    const auto* gfx = qor::SharedGfx::instance();
    const auto regular = inkOf (gfx->regularFace), medium = inkOf (gfx->mediumFace), bold = inkOf (gfx->boldFace);

    EXPECT_GT (regular, 0);
    EXPECT_LT (regular, medium);
    EXPECT_LT (medium, bold);
}

TEST (WindowsFonts, PoppinsKeepsTheProportionsItHasOnOtherSystems)
{
    // Poppins' line metrics: ascender 1050 and descender 350 font units, so elsewhere 1050
    // units of a glyph span three quarters of a JUCE font height. GDI measures the line by
    // the font's Windows metrics (1135 + 627 units) instead; makeFont raises the height to
    // make up for it, so a glyph unit must come out the same size here.
    const auto font = qor::makeFont (100.0f, 0);
    const float glyphUnitsAboveBaseline = 1135.0f;

    EXPECT_NEAR (font.getAscent() * 1050.0f / glyphUnitsAboveBaseline, 75.0f, 0.5f);
}
