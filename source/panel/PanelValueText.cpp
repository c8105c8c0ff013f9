/*
 * Finds the text function for a parameter and wraps it so that a knob can call it with the value
 * alone.
 */
#include "panel/PanelValueText.h"

namespace qor
{
namespace
{
    // Expects a value of zero or more: 2.5 gives "+2.5 dB", but -1 would give "+-1.0 dB".
    juce::String plusPrefixedDbText (float value, int) { return "+" + juce::String (value, 1) + " dB"; }

    std::function<juce::String (float)> asKnobText (ParameterRow::TextFunction text)
    {
        if (text == nullptr)
            return [] (float value) { return juce::String (value); };

        return [text] (float value) { return text (value, 0); };
    }
} // namespace

std::function<juce::String (float)> knobValueText (Parameter parameter)
{
    return asKnobText (parameter == Parameter::makeup ? plusPrefixedDbText : rowOf (parameter).text);
}

std::function<juce::String (float)> knobValueText (const juce::String& parameterId)
{
    const auto* entry = findParameterRow (parameterId);
    return entry != nullptr ? knobValueText (entry->parameter) : asKnobText (nullptr);
}
} // namespace qor
