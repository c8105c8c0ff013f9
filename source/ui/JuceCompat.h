#pragma once

#include <juce_graphics/juce_graphics.h>

// The product builds with Debian's JUCE 7.0.5 and with JUCE 8. Where the two spell the
// same thing differently, the spelling lives here, so that the rest of the code reads
// the same on both.

#if JUCE_MAJOR_VERSION >= 8
namespace juce::detail
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}
#else
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}
#endif

#if JUCE_MAJOR_VERSION < 8
#include "ui/FallbackTypeface.h"
#endif

namespace qor::juceCompat
{
/** A font on the default typeface (JUCE 8 asks for it through FontOptions). */
inline juce::Font fontOfHeight (float height, int styleFlags = juce::Font::plain)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions (height, styleFlags));
#else
    return juce::Font (height, styleFlags);
#endif
}

/** A font on the typeface, at JUCE's default height. */
inline juce::Font fontOnTypeface (const juce::Typeface::Ptr& typeface)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions (typeface));
#else
    return juce::Font (typeface);
#endif
}

/** Whether JUCE draws and measures the characters a font's typeface lacks in a typeface
    of the system that has them (JUCE 8); JUCE 7 leaves them out. */
inline constexpr bool fallsBackToSystemFonts = JUCE_MAJOR_VERSION >= 8;

/** The font JUCE draws the text in: font where its typeface has the glyphs, else a
    system typeface that has them (JUCE 8; JUCE 7 always answers font). */
inline juce::Font systemFontFor (const juce::Font& font, const juce::String& text)
{
#if JUCE_MAJOR_VERSION >= 8
    return font.findSuitableFontForText (text);
#else
    juce::ignoreUnused (text);
    return font;
#endif
}

/** The font for text that JUCE lays out itself (text fields, dialog messages): JUCE 8
    finds faces for the characters the font lacks by itself, JUCE 7 is given a typeface
    made of the font's and the compiled-in fallback faces. */
inline juce::Font withFallbackFaces (const juce::Font& font)
{
#if JUCE_MAJOR_VERSION >= 8
    return font;
#else
    return fontWithFallbackFaces (font);
#endif
}

/** Whether the font's typeface has a glyph of its own for the character, rather than its
    missing-glyph box (glyph 0; the fallback typeface numbers each face's glyphs from a
    multiple of 0x10000). */
inline bool hasGlyphFor (const juce::Font& font, juce::juce_wchar character)
{
    auto typeface = font.getTypefacePtr();

    if (typeface == nullptr)
        return false;

#if JUCE_MAJOR_VERSION >= 8
    const auto glyph = typeface->getNominalGlyphForCodepoint (character);
    return glyph.has_value() && *glyph != 0;
#else
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions (juce::String::charToString (character), glyphs, offsets);
    return ! glyphs.isEmpty() && glyphs.getFirst() % 0x10000 != 0;
#endif
}

/** The width the text takes in the font (JUCE 8 measures it through GlyphArrangement). */
inline float stringWidth (const juce::Font& font, const juce::String& text)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::GlyphArrangement::getStringWidth (font, text);
#else
    return font.getStringWidthFloat (text);
#endif
}

/** The image's pixel store, to tell whether two images share one (JUCE 7 hands out a
    plain pointer, JUCE 8 a counted one). */
inline const juce::ImagePixelData* pixelDataOf (const juce::Image& image)
{
    const juce::ImagePixelData::Ptr pixels = image.getPixelData();
    return pixels.get();
}

/** Handles the next message of the platform's event queue, as one turn of JUCE's own
    dispatch loop does; false when none was waiting and returnIfNoPendingMessages is
    set. For code that runs the loop itself where modal loops are switched off (the
    tests). JUCE declares the function in no public header. */
inline bool dispatchNextMessage (bool returnIfNoPendingMessages)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::detail::dispatchNextMessageOnSystemQueue (returnIfNoPendingMessages);
#else
    return juce::dispatchNextMessageOnSystemQueue (returnIfNoPendingMessages);
#endif
}
} // namespace qor::juceCompat
