/*
 * Checks the size a state string states against its own characters before the framework decodes
 * it, and gives an empty optional at the first check that fails.
 */
#include "processor/lv2/LegacyState.h"

#include "processor/UntrustedXml.h"

#include <algorithm>

namespace qor::lv2
{
std::optional<juce::MemoryBlock> decodeLegacyState (const char* text, std::size_t length)
{
    const auto* end = text + length;
    const auto* dot = std::find (text, end, '.');

    // At most nine digits keep the sum below from overflowing.
    if (dot == text || dot == end || dot - text > 9)
        return std::nullopt;

    std::size_t stated = 0;

    for (const auto* c = text; c < dot; ++c)
    {
        if (*c < '0' || *c > '9')
            return std::nullopt;

        stated = stated * 10 + static_cast<std::size_t> (*c - '0');
    }

    // Six bits a character.
    const auto characters = static_cast<std::size_t> (end - dot - 1);

    // Four characters hold (24 + 7) / 8 = 3 bytes, so a stated 4 is refused. The extra 8 bytes are
    // the binary wrapper's header.
    if (stated == 0 || stated > untrustedXmlLimits::maxBytes + 8 || stated > (characters * 6 + 7) / 8)
        return std::nullopt;

    juce::MemoryBlock blob;

    if (! blob.fromBase64Encoding (juce::String::fromUTF8 (text, static_cast<int> (length))))
        return std::nullopt;

    return blob;
}
} // namespace qor::lv2
