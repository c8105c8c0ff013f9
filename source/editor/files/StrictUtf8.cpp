#include "editor/files/StrictUtf8.h"

#include <string>

namespace qor
{
namespace
{
    constexpr const char* replacementCharacter = "\xef\xbf\xbd";

    bool isContinuation (unsigned char byte) { return byte >= 0x80 && byte <= 0xbf; }

    /** The length of the well-formed sequence at the start of the bytes, 0 when there is
        none: the table of well-formed byte sequences of the Unicode standard. */
    std::size_t sequenceLength (const unsigned char* b, std::size_t available)
    {
        if (b[0] < 0x80)
            return 1;

        std::size_t length = 0;
        unsigned char secondLow = 0x80, secondHigh = 0xbf;

        if (b[0] >= 0xc2 && b[0] <= 0xdf)
            length = 2;
        else if (b[0] >= 0xe0 && b[0] <= 0xef)
            length = 3;
        else if (b[0] >= 0xf0 && b[0] <= 0xf4)
            length = 4;
        else
            return 0;

        if (b[0] == 0xe0)
            secondLow = 0xa0; // shorter forms are overlong
        else if (b[0] == 0xed)
            secondHigh = 0x9f; // above are the surrogates
        else if (b[0] == 0xf0)
            secondLow = 0x90; // shorter forms are overlong
        else if (b[0] == 0xf4)
            secondHigh = 0x8f; // above is past U+10FFFF

        if (available < length || b[1] < secondLow || b[1] > secondHigh)
            return 0;

        for (std::size_t i = 2; i < length; ++i)
            if (! isContinuation (b[i]))
                return 0;

        return length;
    }
} // namespace

juce::String decodeUtf8Strictly (const char* bytes, std::size_t size)
{
    const auto* b = reinterpret_cast<const unsigned char*> (bytes);
    std::string wellFormed;
    wellFormed.reserve (size);

    for (std::size_t i = 0; i < size;)
    {
        const auto length = sequenceLength (b + i, size - i);

        if (length == 0)
        {
            wellFormed += replacementCharacter;
            ++i;
            continue;
        }

        wellFormed.append (bytes + i, length);
        i += length;
    }

    return juce::String::fromUTF8 (wellFormed.data(), static_cast<int> (wellFormed.size()));
}
} // namespace qor
