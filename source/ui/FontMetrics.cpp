#include "ui/FontMetrics.h"

#include <cstdint>
#include <cstring>

namespace qor
{
namespace
{
    struct FontBytes
    {
        const unsigned char* data;
        size_t size;

        bool has (size_t offset, size_t length) const noexcept { return offset <= size && length <= size - offset; }

        unsigned readU16 (size_t offset) const noexcept { return (unsigned) ((data[offset] << 8) | data[offset + 1]); }

        int readS16 (size_t offset) const noexcept { return (int) (int16_t) readU16 (offset); }

        size_t readU32 (size_t offset) const noexcept
        {
            return ((size_t) readU16 (offset) << 16) | readU16 (offset + 2);
        }

        /** Offset of a table, or 0 when the font has none of that tag and length. */
        size_t findTable (const char* tag, size_t minimumLength) const noexcept
        {
            if (! has (0, 12))
                return 0;

            const auto numTables = readU16 (4);

            for (size_t i = 0; i < numTables; ++i)
            {
                const auto record = 12 + 16 * i;

                if (! has (record, 16))
                    return 0;

                if (std::memcmp (data + record, tag, 4) != 0)
                    continue;

                const auto offset = readU32 (record + 8);
                return has (offset, minimumLength) ? offset : 0;
            }

            return 0;
        }
    };
} // namespace

float windowsHeightScale (const void* fontData, size_t size) noexcept
{
    const FontBytes font { static_cast<const unsigned char*> (fontData), size };
    const auto hhea = font.findTable ("hhea", 8);
    const auto os2 = font.findTable ("OS/2", 78);

    if (hhea == 0 || os2 == 0)
        return 1.0f;

    const auto typographic = font.readS16 (hhea + 4) - font.readS16 (hhea + 6);
    const auto windows = (int) font.readU16 (os2 + 74) + (int) font.readU16 (os2 + 76);
    return typographic > 0 && windows > 0 ? (float) windows / (float) typographic : 1.0f;
}
} // namespace qor
