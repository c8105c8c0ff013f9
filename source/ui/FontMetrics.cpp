/*
 * Divides a font's Windows height by its typographic height, both read from the font's own tables.
 */
#include "ui/FontMetrics.h"

#include "ui/FontTables.h"

namespace qor
{
float windowsHeightScale (const void* fontData, size_t size) noexcept
{
    const FontBytes font { static_cast<const unsigned char*> (fontData), size };
    const auto hhea = font.findTable ("hhea", 8);
    const auto os2 = font.findTable ("OS/2", 78);

    if (hhea == 0 || os2 == 0)
        return 1.0f;

    // The hhea descent is normally negative, so subtracting adds it: 1050 and -350 give 1400. The
    // Windows pair is unsigned and simply summed.
    const auto typographic = font.readS16 (hhea + 4) - font.readS16 (hhea + 6);
    const auto windows = (int) font.readU16 (os2 + 74) + (int) font.readU16 (os2 + 76);
    return typographic > 0 && windows > 0 ? (float) windows / (float) typographic : 1.0f;
}
} // namespace qor
