/*
 * Converts file names between the system's raw bytes and juce::String without losing a byte.
 * Decoding tries a strict UTF-8 sequence at each position and, where there is none, keeps a single
 * byte as an escape code point and moves on by one. Encoding and the message form walk the code
 * points and pick the escapes out with the same test, so the three functions must agree on
 * escapeBase.
 */
#include "FileNames.h"

#include <vector>

namespace render
{
namespace
{
    constexpr juce::juce_wchar escapeBase = 0xdc00; // bytes 0x80 to 0xff become U+DC80 to U+DCFF

    bool isContinuation (unsigned char byte) noexcept { return (byte & 0xc0) == 0x80; }

    /** The length of the well-formed UTF-8 sequence at bytes, or 0; code is its value. */
    int sequenceAt (const unsigned char* bytes, juce::juce_wchar& code) noexcept
    {
        const auto lead = bytes[0];

        if (lead < 0x80)
        {
            code = lead;
            return 1;
        }

        const int length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;

        if (length == 0)
            return 0;

        // Keeps the payload bits of the lead byte: for 0xC3 0xA9 length is 2, 0xC3 & 0x1F is 3,
        // and (3 << 6) | 0x29 gives U+00E9.
        juce::juce_wchar value = lead & (0x7f >> length);

        for (int i = 1; i < length; ++i)
        {
            if (! isContinuation (bytes[i])) // also stops at the terminating zero
                return 0;

            value = (value << 6) | (bytes[i] & 0x3f);
        }

        // Indexed by length. Overlong forms such as 0xC0 0x80 are refused because encoding would
        // not give the same bytes back, and surrogates because 0xED 0xB2 0x80 would pass for the
        // escape U+DC80.
        constexpr juce::juce_wchar smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        const bool surrogate = value >= 0xd800 && value <= 0xdfff;

        if (value < smallest[length] || value > 0x10ffff || surrogate)
            return 0;

        code = value;
        return length;
    }

    bool isEscapedByte (juce::juce_wchar code) noexcept
    {
        return code >= escapeBase + 0x80 && code <= escapeBase + 0xff;
    }
} // namespace

juce::String nameFromBytes (const char* bytes)
{
    std::vector<juce::juce_wchar> codes;
    const auto* next = reinterpret_cast<const unsigned char*> (bytes);

    while (*next != 0)
    {
        juce::juce_wchar code = 0;
        const int length = sequenceAt (next, code);
        // Bytes below 0x80 always decode, so only 0x80 and up are escaped: a lone 0xE9 becomes
        // U+DCE9.
        codes.push_back (length > 0 ? code : escapeBase + *next);
        next += juce::jmax (1, length);
    }

    codes.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (codes.data()));
}

std::string bytesOfName (const juce::String& name)
{
    std::string bytes;

    for (auto p = name.getCharPointer(); ! p.isEmpty();)
    {
        const auto code = p.getAndAdvance();

        if (isEscapedByte (code))
        {
            bytes += static_cast<char> (code - escapeBase);
            continue;
        }

        char encoded[4] {};
        const auto length = juce::CharPointer_UTF8 (encoded).getBytesRequiredFor (code);
        juce::CharPointer_UTF8 (encoded).write (code);
        bytes.append (encoded, length);
    }

    return bytes;
}

juce::String readableName (const juce::String& name)
{
    juce::String text;

    for (auto p = name.getCharPointer(); ! p.isEmpty();)
    {
        const auto code = p.getAndAdvance();

        if (isEscapedByte (code))
            text << "\\x" << juce::String::toHexString (static_cast<int> (code - escapeBase));
        else
            text << juce::String::charToString (code);
    }

    return text;
}
} // namespace render
