/*
 * Checks how text with characters that Poppins lacks is classified, measured, cut and painted. The
 * first tests compare glyph coverage and the chosen typeface with tables of sample characters, the
 * next ones measure arrangements made by the fallback functions, and the last ones paint a preset
 * box and a menu item. The painting tests render the same thing with and without a name and count
 * the pixels that differ, so they need no reference picture. Exact fallback faces and heights are
 * checked only where JUCE does not choose system fonts itself.
 */
#include "UiTestSupport.h"

#include "editor/PresetBox.h"
#include "ui/FallbackText.h"
#include "ui/Fonts.h"
#include "ui/JuceCompat.h"
#include "ui/LookAndFeel.h"
#include "ui/SharedGfx.h"

#include <QorBinaryData.h>

namespace qor::test
{
namespace
{
    // The names below are spelled as UTF-8 bytes, which have to go through fromUTF8 because
    // juce::String takes a plain char pointer as ASCII.
    juce::String text (const char* utf8) { return juce::String::fromUTF8 (utf8); }

    /** The coverage of an installed font file (the fallback faces are compiled in only
        where JUCE does not find system ones itself). */
    GlyphCoverage coverageOfFile (const char* path)
    {
        juce::MemoryBlock data;
        // A fatal assertion cannot be used in a function that returns a value, so a file that
        // fails to load is reported with its path and the test runs on.
        EXPECT_TRUE (juce::File (path).loadFileAsData (data)) << path;
        return GlyphCoverage (data.getData(), data.getSize());
    }
} // namespace

TEST (GlyphCoverage, ReadsWhichCharactersEachEmbeddedFaceHas)
{
    const GlyphCoverage poppins (QorBinaryData::Poppins_400Regular_ttf,
                                 static_cast<size_t> (QorBinaryData::Poppins_400Regular_ttfSize));
    const auto symbols = coverageOfFile (QOR_FALLBACK_SYMBOLS_FONT);
    const auto cjk = coverageOfFile (QOR_FALLBACK_CJK_FONT);

    // The rows cover a character shared by Poppins and the symbols face, one in a single face, and
    // 0x10ffff, the last Unicode code point, which no face has.
    const struct
    {
        juce::juce_wchar c;
        bool inPoppins, inSymbols, inCjk;
    } cases[] = {
        { 'A', true, true, false },     { 0x00e9, true, true, false },  // é
        { 0x2212, true, true, false },  { 0x2605, false, true, false }, // − ★
        { 0x4e2d, false, false, true }, { 0xac00, false, false, true }, // 中 가
        { 0x3042, false, false, true }, { 0x10ffff, false, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::toHexString (static_cast<int> (c.c)));
        EXPECT_EQ (poppins.covers (c.c), c.inPoppins);
        EXPECT_EQ (symbols.covers (c.c), c.inSymbols);
        EXPECT_EQ (cjk.covers (c.c), c.inCjk);
    }

    // Ten bytes is the literal without its terminating zero. Data that is no font has to give a
    // coverage without characters, not a failure.
    EXPECT_FALSE (GlyphCoverage ("not a font", 10).covers ('A'));
}

TEST (FallbackText, KeepsPoppinsForWhatItHasAndFallsBackPerCharacter)
{
    const auto font = makeFont (12.0f, FontWeight::Regular);
    const auto poppins = font.getTypefaceName();

    EXPECT_TRUE (poppinsCovers ("Rap Vocal Upfront"));
    EXPECT_FALSE (poppinsCovers (text ("Vox \xe4\xb8\xad")));

    // 0xe000 is a private-use character that is expected to stay in Poppins. With system fonts
    // such a row is not checked when Poppins lacks the character, because its expected face rules
    // out the last branch.
    const struct
    {
        juce::juce_wchar c;
        juce::String face;
    } cases[] = { { 'A', poppins }, { 0x4e2d, "Droid Sans Fallback" }, { 0x2605, "DejaVu Sans" }, { 0xe000, poppins } };

    for (const auto& c : cases)
    {
        const auto face = fontForCharacter (c.c, font).getTypefaceName();

        // JUCE 8 picks the system's typeface itself, from what is installed: a character
        // Poppins has stays in it, one it lacks that a system face has leaves it.
        if (! juceCompat::fallsBackToSystemFonts)
        {
            EXPECT_EQ (face, c.face) << static_cast<int> (c.c);
        }
        else if (poppinsCovers (juce::String::charToString (c.c)))
        {
            EXPECT_EQ (face, poppins) << static_cast<int> (c.c);
        }
        else if (c.face != poppins)
        {
            EXPECT_NE (face, poppins) << static_cast<int> (c.c);
        }
    }

    // At the same em: Poppins spans 1.4 em per unit of height, DejaVu Sans 1.164.
    if (! juceCompat::fallsBackToSystemFonts)
    {
        // 12 / 1.4 is an em of about 8.57, and 8.57 * 1.164 a height of about 9.98, so the star
        // gets a smaller height than 12 to match the letters beside it.
        EXPECT_NEAR (fontForCharacter (0x2605, font).getHeight(), 12.0f / 1.4f * 1.164f, 0.01f);
    }

    // A中★B, the B escaped too: a hex escape would take a plain B in.
    EXPECT_EQ (arrangeWithFallback (text ("A\xe4\xb8\xad\xe2\x98\x85\x42"), font).getNumGlyphs(), 4);
}

TEST (FallbackText, CutsTextThatDoesNotFitWithDots)
{
    const auto font = makeFont (12.0f, FontWeight::Regular);
    const auto name = text ("\xe4\xba\xba\xe5\xa3\xb0\xe4\xba\xba\xe5\xa3\xb0\xe4\xba\xba\xe5\xa3\xb0"); // 人声人声人声
    const auto whole = widthWithFallback (name, font);

    // Half of the full width cannot hold all six characters, so some have to go and the dots must
    // fit in the same limit.
    auto cut = arrangeWithFallback (name, font, whole / 2.0f);
    EXPECT_LE (cut.getBoundingBox (0, -1, true).getWidth(), whole / 2.0f + 0.5f);
    EXPECT_EQ (cut.getGlyph (cut.getNumGlyphs() - 1).getCharacter(), '.');
}

TEST (FallbackText, MenuItemsMakeRoomForFallbackGlyphs)
{
    qor_default::LookAndFeel look;
    const auto name = text ("\xe4\xba\xba\xe5\xa3\xb0\xe4\xba\xba\xe5\xa3\xb0"); // 人声人声
    int width = 0, height = 0;
    look.getIdealPopupMenuItemSize (name, false, 0, width, height);

    juce::LookAndFeel_V4 plain;
    int plainWidth = 0, plainHeight = 0;
    plain.getIdealPopupMenuItemSize (name, false, 0, plainWidth, plainHeight);

    // JUCE's own item size is the text's width plus twice the height. Taking that margin off
    // leaves the text, which must be as wide as it measures with the fallback glyphs.
    EXPECT_EQ (width - height * 2, juce::roundToInt (widthWithFallback (name, look.getPopupMenuFont())));
}

TEST (FallbackText, PresetBoxDrawsAFallbackNameWhereLatinTextWouldBe)
{
    const ScopedTheme theme (false);
    qor_default::PresetBox box;
    box.setBounds (0, 0, 150, 34);
    box.setName ("");
    const auto empty = render (box);
    box.setName (text ("\xe4\xba\xba\xe5\xa3\xb0")); // 人声
    const auto named = render (box);

    // Ink in the name's area, where an empty name leaves the body's colour.
    int inked = 0;

    // The probe is 32 by 18 pixels, 576 in all. A pixel counts only when it differs by more than
    // 40, and more than 20 such pixels are needed.
    for (int y = 8; y < 26; ++y)
        for (int x = 12; x < 44; ++x)
            inked += channelDistance (named.getPixelAt (x, y), empty.getPixelAt (x, y)) > 40 ? 1 : 0;

    EXPECT_GT (inked, 20);
}

TEST (FallbackText, MenuItemsDrawFallbackGlyphsWhereTheTextGoes)
{
    const ScopedTheme theme (false);
    qor_default::LookAndFeel look;
    const juce::Rectangle<int> area (0, 0, 200, 24);
    const auto paintItem = [&] (const juce::String& text)
    {
        juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::grey);
        // The flags stand for separator, active, highlighted, ticked and submenu, so this is an
        // enabled, ticked item without highlight.
        look.drawPopupMenuItem (g, area, false, true, false, true, false, text, {}, nullptr, nullptr);
        return image;
    };

    const auto name = text ("\xe4\xba\xba\xe5\xa3\xb0 \xe2\x98\x85 Vox"); // 人声 ★ Vox
    const auto drawn = paintItem (name);
    // This item is ticked too, so the tick is the same in both images and only the text can count
    // as ink.
    const auto empty = paintItem ({});
    juce::PNGImageFormat png;
    const auto file = juce::File (QOR_UI_RENDER_FOLDER).getChildFile ("menu-item-fallback.png");
    file.getParentDirectory().createDirectory();
    juce::FileOutputStream out (file);
    // A FileOutputStream starts at the end of an existing file. Without the move to 0 and the
    // truncation, a new picture would be appended to the one from an earlier run.
    out.setPosition (0);
    out.truncate();
    png.writeImageToStream (drawn, out);

    // Ink beside the tick where the text starts, none there without text.
    int inked = 0;

    for (int y = 4; y < 20; ++y)
        for (int x = 24; x < 60; ++x)
            inked += channelDistance (drawn.getPixelAt (x, y), empty.getPixelAt (x, y)) > 60 ? 1 : 0;

    EXPECT_GT (inked, 20);
}
} // namespace qor::test
