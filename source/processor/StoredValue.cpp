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

std::optional<double> finiteNumberIn (const juce::String& text)
{
    const auto trimmed = text.trim();
    auto p = trimmed.getCharPointer();
    const auto start = p;

    const auto value = juce::CharacterFunctions::readDoubleValue (p);

    if (p == start || ! p.isEmpty() || ! std::isfinite (value))
        return std::nullopt;

    return value;
}
} // namespace qor
