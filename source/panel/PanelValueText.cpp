#include "panel/PanelValueText.h"

#include "processor/ValueText.h"

namespace qor
{
namespace
{
    using TextFunction = juce::String (*) (float value, int maximumLength);

    struct KnobText
    {
        const char* parameterId;
        TextFunction text;
    };

    juce::String plusPrefixedDbText (float value, int) { return "+" + juce::String (value, 1) + " dB"; }

    constexpr KnobText knobTexts[] = {
        { "threshold", signedDbText },   { "ratio", ratioText },         { "attack", millisecondsText },
        { "release", millisecondsText }, { "knee", unsignedDbText },     { "makeup", plusPrefixedDbText },
        { "gatethr", signedDbText },     { "gaterange", negatedDbText }, { "gatehold", millisecondsText },
        { "mix", percentText },          { "output", signedDbText },
    };
} // namespace

std::function<juce::String (float)> knobValueText (const juce::String& parameterId)
{
    for (const auto& entry : knobTexts)
        if (parameterId == entry.parameterId)
            return [text = entry.text] (float value) { return text (value, 0); };

    return [] (float value) { return juce::String (value); };
}
} // namespace qor
