/*
 * Builds test documents as strings, from unique attribute names up to a framed state blob. The
 * pieces are meant to be combined: attributes and repeated text can be passed to stateBlob as its
 * root's content.
 */
#include "support/OutsideDocuments.h"

#include <cstdint>

namespace qor::test
{
std::string distinctName (std::size_t index)
{
    static const std::string first = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const std::string other = first + "0123456789_.-";
    // The index is split into mixed-radix digits, lowest first: 52 gives "aba" and 3380 gives
    // "aab".
    const auto rest = index / first.size();
    return { first[index % first.size()], other[rest % other.size()], other[rest / other.size()] };
}

std::string distinctAttributes (int count)
{
    std::string text;

    for (std::size_t i = 0; i < static_cast<std::size_t> (count); ++i)
        text += " " + distinctName (i) + "=\"\"";

    return text;
}

std::string repeated (const std::string& text, int times, const std::string& tail)
{
    std::string result;
    result.reserve (text.size() * static_cast<std::size_t> (times) + tail.size());

    for (int i = 0; i < times; ++i)
        result += text;

    return result + tail;
}

std::string stateBlob (const std::string& rootAttributes, const std::string& children)
{
    const auto text = "<QORNARVE " + rootAttributes + ">" + children + "</QORNARVE>";
    const auto length = static_cast<std::uint32_t> (text.size());
    std::string blob = "VC2!";

    // The length goes out lowest byte first and leaves out the final zero: 300 becomes 2c 01 00
    // 00.
    for (int i = 0; i < 4; ++i)
        blob += static_cast<char> ((length >> (8 * i)) & 0xff);

    return blob + text + '\0';
}
} // namespace qor::test
