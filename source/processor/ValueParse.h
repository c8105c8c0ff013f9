#pragma once

#include "processor/TypedUnit.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace qor
{
/** A typed number: an optional sign (ASCII '-', '+' or U+2212 MINUS SIGN), digits with at most
    one decimal point, then nothing or a unit that acceptsUnit takes for this one (spaces
    ignored). Spaces may stand around the sign, the digits and the unit. Empty when the text
    is no such number. */
std::optional<double> parseNumber (const juce::String& text, Unit unit);

// Typed texts of the parameters, the reverse of the value texts; empty when the text holds
// no value of that kind. Values come back unclamped.
std::optional<double> parseDb (const juce::String& text);
std::optional<double> parseRatio (const juce::String& text);
std::optional<double> parseMilliseconds (const juce::String& text);
std::optional<double> parsePercent (const juce::String& text);

/** The size of a range in dB: the magnitude of the number, since the text shows it negated. */
std::optional<double> parseNegatedDb (const juce::String& text);

/** "On" / "Off", "1" / "0", "true" / "false", "yes" / "no", case and spaces ignored. */
std::optional<bool> parseSwitch (const juce::String& text);

/** A choice by its name (case and spaces ignored) or by its index (rounded, clamped). */
std::optional<int> parseChoice (const juce::String& text, const juce::StringArray& choices);

/** The parsed value clamped into the range, or the fallback when there is none. */
float valueInRange (std::optional<double> parsed, const juce::NormalisableRange<float>& range, float fallback);
} // namespace qor
