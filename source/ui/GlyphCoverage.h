#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qor
{
struct FontBytes;

/** The characters for which a font file has a glyph, read from its character map ("cmap",
    formats 4 and 12; Unicode subtables only). A font without a readable map covers nothing. */
class GlyphCoverage
{
public:
    GlyphCoverage() = default;
    GlyphCoverage (const void* fontData, size_t size);

    bool covers (juce::juce_wchar character) const noexcept;
    bool coversAll (const juce::String& text) const noexcept;

private:
    void addRange (std::uint32_t first, std::uint32_t last);
    void readFormat4 (const FontBytes& font, size_t table);
    void readFormat12 (const FontBytes& font, size_t table);

    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges; // inclusive, ascending
};

/** The font's JUCE height per em: (typographic ascent − descent) / units per em, from its
    "hhea" and "head" tables; 0 when they cannot be read. */
float heightPerEm (const void* fontData, size_t size) noexcept;
} // namespace qor
