#include "processor/StoredValue.h"

#include <cmath>

namespace qor
{
float realValueOf (const juce::RangedAudioParameter& parameter)
{
    const auto normalised = parameter.getValue();
    return parameter.convertFrom0to1 (std::isfinite (normalised) ? juce::jlimit (0.0f, 1.0f, normalised)
                                                                 : parameter.getDefaultValue());
}

std::optional<float> clampedToRange (const juce::RangedAudioParameter& parameter, double value)
{
    if (! std::isfinite (value))
        return std::nullopt;

    const auto& range = parameter.getNormalisableRange();
    return static_cast<float> (
        juce::jlimit (static_cast<double> (range.start), static_cast<double> (range.end), value));
}

namespace
{
    /** Past any exponent this large a double is infinite or zero. */
    constexpr const char* largestExponentDigits = "9999";

    bool isDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }

    /** The text with the exponent of its leading number, if it has one, made harmless to
        the framework's reader, which overflows on ten or more digits and takes any
        exponent past ±309 for infinity or zero whatever the digits before it: held to at
        most four digits (leading zeros dropped first), and dropped after a zero, which
        stays zero under any exponent. The number it spells is unchanged up to infinity
        or zero. */
    juce::String withExponentHeld (const juce::String& text)
    {
        auto p = text.getCharPointer().findEndOfWhitespace();

        if (*p == '+' || *p == '-')
            ++p;

        bool hasDigits = false, isZero = true;

        for (bool hasPoint = false; isDigit (*p) || (*p == '.' && ! hasPoint); ++p)
        {
            hasDigits = hasDigits || isDigit (*p);
            isZero = isZero && (*p == '0' || *p == '.');
            hasPoint = hasPoint || *p == '.';
        }

        if (! hasDigits || (*p != 'e' && *p != 'E'))
            return text;

        const auto exponentStart = p;
        ++p;

        if (*p == '+' || *p == '-')
            ++p;

        const auto digitsStart = p;

        while (*p == '0')
            ++p;

        const auto significantStart = p;

        while (isDigit (*p))
            ++p;

        if (p == digitsStart)
            return text; // no exponent digits: the reader stops before the 'e'

        if (isZero)
            return juce::String (text.getCharPointer(), exponentStart) + juce::String (p);

        if (p - significantStart <= 4)
            return text;

        const auto before = juce::String (text.getCharPointer(), digitsStart);
        return before + largestExponentDigits + juce::String (p);
    }
} // namespace

double leadingNumberIn (const juce::String& text) { return withExponentHeld (text).getDoubleValue(); }

std::optional<double> finiteNumberIn (const juce::String& text)
{
    const auto trimmed = withExponentHeld (text.trim());
    auto p = trimmed.getCharPointer();
    const auto start = p;

    const auto value = juce::CharacterFunctions::readDoubleValue (p);

    if (p == start || ! p.isEmpty() || ! std::isfinite (value))
        return std::nullopt;

    return value;
}
} // namespace qor
