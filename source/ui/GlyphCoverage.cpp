/*
 * Works out from a font's "cmap" table which characters have a glyph. The constructor picks one
 * Unicode subtable, the reader for its format passes characters to addRange, and the ranges are
 * sorted once at the end. covers and coversAll then search that list without going back to the
 * font data. heightPerEm stands apart and reads two other tables.
 */
#include "ui/GlyphCoverage.h"

#include "ui/FontTables.h"

#include <algorithm>

namespace qor
{
namespace
{
    constexpr std::uint32_t lastUnicode = 0x10ffff;

    /** The best Unicode subtable: a full-range one (format 12) before a BMP one (format 4). */
    size_t findUnicodeSubtable (const FontBytes& font, size_t cmap, unsigned& format)
    {
        if (! font.has (cmap, 4))
            return 0;

        size_t best = 0;
        format = 0;

        for (size_t i = 0, count = font.readU16 (cmap + 2); i < count; ++i)
        {
            const auto record = cmap + 4 + 8 * i;

            if (! font.has (record, 8))
                break;

            const auto platform = font.readU16 (record), encoding = font.readU16 (record + 2);
            const auto unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
            const auto offset = cmap + font.readU32 (record + 4);

            if (! unicode || ! font.has (offset, 2))
                continue;

            const auto subtableFormat = font.readU16 (offset);

            // The first format 12 subtable replaces a format 4 one, never the reverse; other
            // formats are passed over.
            if ((subtableFormat == 12 && format != 12) || (subtableFormat == 4 && format == 0))
            {
                best = offset;
                format = subtableFormat;
            }
        }

        return best;
    }
} // namespace

GlyphCoverage::GlyphCoverage (const void* fontData, size_t size)
{
    const FontBytes font { static_cast<const unsigned char*> (fontData), size };
    unsigned format = 0;
    const auto table = findUnicodeSubtable (font, font.findTable ("cmap", 4), format);

    if (format == 12)
        readFormat12 (font, table);
    else if (format == 4)
        readFormat4 (font, table);

    // covers does a binary search, which needs the ranges in order.
    std::sort (ranges.begin(), ranges.end());
}

void GlyphCoverage::addRange (std::uint32_t first, std::uint32_t last)
{
    if (first > last || first > lastUnicode)
        return;

    // Format 4 adds characters one at a time; 65, 66 and 67 end up as the single range 65 to 67.
    if (! ranges.empty() && ranges.back().second + 1 == first)
        ranges.back().second = last;
    else
        ranges.emplace_back (first, last);
}

void GlyphCoverage::readFormat4 (const FontBytes& font, size_t table)
{
    if (! font.has (table, 14))
        return;

    const size_t segments = font.readU16 (table + 6) / 2;
    // Four parallel arrays, with two padding bytes after the first: 3 segments put them 14, 22, 28
    // and 34 bytes into the table.
    const auto ends = table + 14, starts = ends + 2 * segments + 2;
    const auto deltas = starts + 2 * segments, rangeOffsets = deltas + 2 * segments;

    if (! font.has (rangeOffsets, 2 * segments))
        return;

    for (size_t s = 0; s < segments; ++s)
    {
        const auto first = font.readU16 (starts + 2 * s), last = font.readU16 (ends + 2 * s);
        const auto delta = font.readU16 (deltas + 2 * s), rangeOffset = font.readU16 (rangeOffsets + 2 * s);

        for (auto c = first; c <= last && c != 0xffff; ++c)
        {
            // Glyph 0 is the "missing" glyph: such characters are not covered.
            auto glyph = 0u;

            // The sum wraps at 16 bits: character 65 with delta 65500 gives glyph 29. A nonzero
            // range offset counts from its own entry's position, and a 0 read there stays missing
            // whatever the delta.
            if (rangeOffset == 0)
                glyph = (c + delta) & 0xffffu;
            else if (const auto at = rangeOffsets + 2 * s + rangeOffset + 2 * (c - first); font.has (at, 2))
                glyph = font.readU16 (at) == 0 ? 0u : (font.readU16 (at) + delta) & 0xffffu;

            if (glyph != 0)
                addRange (c, c);
        }
    }
}

void GlyphCoverage::readFormat12 (const FontBytes& font, size_t table)
{
    if (! font.has (table, 16))
        return;

    const auto groups = font.readU32 (table + 12);

    for (size_t i = 0; i < groups; ++i)
    {
        const auto group = table + 16 + 12 * i;

        if (! font.has (group, 12))
            return;

        const auto first = static_cast<std::uint32_t> (font.readU32 (group));
        const auto last = static_cast<std::uint32_t> (font.readU32 (group + 4));
        const auto firstGlyph = font.readU32 (group + 8);
        // Glyphs count up through a group, so a firstGlyph of 0 rules out only the first
        // character. A group of one then has first above last, and addRange drops it.
        addRange (firstGlyph == 0 ? first + 1 : first, std::min (last, lastUnicode));
    }
}

bool GlyphCoverage::covers (juce::juce_wchar character) const noexcept
{
    const auto c = static_cast<std::uint32_t> (character);
    // Finds the first range that starts after c; the one before it is the candidate. With 32-126
    // and 160-255, 130 stops at the second range and fails against 126.
    const auto after = std::upper_bound (ranges.begin(), ranges.end(), c,
                                         [] (std::uint32_t value, const auto& range) { return value < range.first; });
    return after != ranges.begin() && c <= std::prev (after)->second;
}

bool GlyphCoverage::coversAll (const juce::String& text) const noexcept
{
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
        if (! covers (t.getAndAdvance()))
            return false;

    return true;
}

float heightPerEm (const void* fontData, size_t size) noexcept
{
    const FontBytes font { static_cast<const unsigned char*> (fontData), size };
    const auto hhea = font.findTable ("hhea", 8);
    const auto head = font.findTable ("head", 20);

    // A zero units-per-em would be the divisor below. With 1000 units, 1050 and -350 give 1.4.
    if (hhea == 0 || head == 0 || font.readU16 (head + 18) == 0)
        return 0.0f;

    return static_cast<float> (font.readS16 (hhea + 4) - font.readS16 (hhea + 6))
        / static_cast<float> (font.readU16 (head + 18));
}
} // namespace qor
