/*
 * Turns a parameter's range and values into plain text. The unit comes from the table row found by
 * parameter ID; the numbers come from the parameter's own range and text conversion.
 */
#include "ParameterTexts.h"

#include "processor/ParameterTable.h"

#include <cstdio>

namespace render
{
namespace
{
    juce::String withAsciiMinus (const juce::String& text)
    {
        return text.replace (juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92")), "-");
    }

} // namespace

juce::String shortNumber (double value)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%g", value);
    return text;
}

juce::String unitOf (const juce::RangedAudioParameter& parameter)
{
    const auto* entry = qor::findParameterRow (parameter.getParameterID());
    return entry != nullptr ? juce::String (entry->unit) : juce::String();
}

juce::String rangeText (const juce::RangedAudioParameter& parameter)
{
    // Tested first, since a switch also has a numeric range and would otherwise print as numbers.
    if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
        return "off or on";

    const auto& range = parameter.getNormalisableRange();
    const auto unit = unitOf (parameter);
    return shortNumber (range.start) + " .. " + shortNumber (range.end) + (unit.isEmpty() ? "" : " " + unit);
}

juce::String valueText (const juce::RangedAudioParameter& parameter, float value)
{
    // getText expects a normalised value, so the real one is converted first; 64 caps the text's
    // length.
    return withAsciiMinus (parameter.getText (parameter.convertTo0to1 (value), 64));
}
} // namespace render
