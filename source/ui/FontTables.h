#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qor
{
/** Bounds-checked big-endian reads of a TrueType or OpenType font file in memory. */
struct FontBytes
{
    const unsigned char* data;
    size_t size;

    bool has (size_t offset, size_t length) const noexcept { return offset <= size && length <= size - offset; }

    unsigned readU16 (size_t offset) const noexcept { return (unsigned) ((data[offset] << 8) | data[offset + 1]); }

    int readS16 (size_t offset) const noexcept { return (int) (int16_t) readU16 (offset); }

    size_t readU32 (size_t offset) const noexcept { return ((size_t) readU16 (offset) << 16) | readU16 (offset + 2); }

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
} // namespace qor
