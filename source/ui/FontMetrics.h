#pragma once

#include <cstddef>

namespace qor
{
/** How much larger a font must be asked for on Windows to draw its glyphs at the size
    they have elsewhere. JUCE 7 sizes embedded fonts on Windows through GDI, which spans
    the height over the font's Windows ascent and descent ("OS/2" table), while FreeType
    spans it over the typographic ones ("hhea"); for Poppins the ratio is 1762 / 1400.
    Returns 1 when the font data lacks either table. */
float windowsHeightScale (const void* fontData, size_t size) noexcept;
} // namespace qor
