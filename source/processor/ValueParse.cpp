/*
 * Turns text typed for a parameter into a number, a switch state or a choice index. Numbers go
 * through parseNumber, which moves one cursor over the sign and then the digits, and hands what is
 * left to acceptsUnit. Switches and choices compare whole words with their spaces taken out. Text
 * that doesn't fit gives an empty optional, which valueInRange turns into the caller's fallback.
 */
#include "processor/ValueParse.h"

#include <cmath>
#include <initializer_list>

namespace qor
{
namespace
{
    using Cursor = juce::String::CharPointerType;

    constexpr juce::juce_wchar minusSign = 0x2212;

    // Also the no-break, narrow no-break and thin spaces that number formatting may insert.
    bool isSpace (juce::juce_wchar c)
    {
        return juce::CharacterFunctions::isWhitespace (c) || c == 0x00a0 || c == 0x202f || c == 0x2009;
    }

    void skipSpaces (Cursor& cursor)
    {
        // The terminating zero is no space, so this stops at the end of the text.
        while (isSpace (*cursor))
            ++cursor;
    }

    // The rest of the text without its spaces.
    juce::String compacted (Cursor cursor)
    {
        juce::String result;

        for (; ! cursor.isEmpty(); ++cursor)
            if (! isSpace (*cursor))
                result += *cursor;

        return result;
    }

    // -1 after a minus, else +1; moves past the sign and the spaces around it.
    double readSign (Cursor& cursor)
    {
        skipSpaces (cursor);
        const auto c = *cursor;
        const auto negative = c == '-' || c == minusSign;

        if (negative || c == '+')
            ++cursor;

        skipSpaces (cursor);
        return negative ? -1.0 : 1.0;
    }

    // Digits with at most one decimal point; empty when no digit is there.
    juce::String readDigits (Cursor& cursor)
    {
        juce::String digits;
        auto hasDigit = false, hasPoint = false;

        // Stops at the first character that can't continue the number and leaves it for the unit
        // check: "1.2.3" reads as "1.2" with ".3" left over, and "1e3" as "1" with "e3" left over.
        for (;; ++cursor)
        {
            const auto c = *cursor;

            if (c >= '0' && c <= '9')
                hasDigit = true;
            else if (c == '.' && ! hasPoint)
                hasPoint = true;
            else
                break;

            digits += c;
        }

        // A lone "." has no digit and counts as no number, rather than as zero.
        return hasDigit ? digits : juce::String();
    }
} // namespace

std::optional<double> parseNumber (const juce::String& text, Unit unit)
{
    auto cursor = text.getCharPointer();
    const auto sign = readSign (cursor);
    const auto digits = readDigits (cursor);
    const auto rest = compacted (cursor);

    if (digits.isEmpty() || ! acceptsUnit (rest, unit))
        return std::nullopt;

    // The sign is applied here because the digits are read without it, so "- 3" and a U+2212 minus
    // both give -3.
    return sign * digits.getDoubleValue();
}

std::optional<double> parseDb (const juce::String& text) { return parseNumber (text, Unit::decibels); }

std::optional<double> parseRatio (const juce::String& text) { return parseNumber (text, Unit::ratio); }

std::optional<double> parseMilliseconds (const juce::String& text) { return parseNumber (text, Unit::milliseconds); }

std::optional<double> parsePercent (const juce::String& text) { return parseNumber (text, Unit::percent); }

std::optional<double> parseNegatedDb (const juce::String& text)
{
    // "-12 dB" and "12 dB" both give 12.
    if (const auto number = parseDb (text))
        return std::abs (*number);

    return std::nullopt;
}

std::optional<bool> parseSwitch (const juce::String& text)
{
    const auto word = compacted (text.getCharPointer());

    for (const auto* on : { "on", "1", "true", "yes" })
        if (word.equalsIgnoreCase (on))
            return true;

    for (const auto* off : { "off", "0", "false", "no" })
        if (word.equalsIgnoreCase (off))
            return false;

    return std::nullopt;
}

std::optional<int> parseChoice (const juce::String& text, const juce::StringArray& choices)
{
    const auto name = compacted (text.getCharPointer());

    // Names go before indices, so a choice whose name is itself a number is found by name: among
    // "2", "4" and "8", the text "4" gives index 1.
    for (int i = 0; i < choices.size(); ++i)
        if (name.equalsIgnoreCase (compacted (choices[i].getCharPointer())))
            return i;

    // Indices count from zero. Clamping before the cast keeps a huge number within int: with four
    // choices, "1.6" gives 2 and "99" gives 3.
    if (const auto index = parseNumber (text, Unit::none))
        return static_cast<int> (std::round (juce::jlimit (0.0, choices.size() - 1.0, *index)));

    return std::nullopt;
}

float valueInRange (std::optional<double> parsed, const juce::NormalisableRange<float>& range, float fallback)
{
    // NaN has to be caught here, since it compares false with both limits and would pass through
    // the clamp.
    if (! parsed.has_value() || std::isnan (*parsed))
        return fallback;

    // Clamped as a double, so the value is already within the range when it is narrowed to float.
    return static_cast<float> (juce::jlimit<double> (range.start, range.end, *parsed));
}
} // namespace qor
