#include "Listings.h"

#include <cstdio>

namespace render
{
namespace
{
    juce::String number (float value)
    {
        char text[32];
        std::snprintf (text, sizeof (text), "%g", static_cast<double> (value));
        return text;
    }

    juce::String rangeText (const juce::RangedAudioParameter& parameter)
    {
        const auto& range = parameter.getNormalisableRange();
        auto text = number (range.start) + " .. " + number (range.end);

        if (const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
            return text + " (" + choice->choices.joinIntoString (", ") + ")";

        if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
            return text + " (off, on)";

        return text + " step " + number (range.interval);
    }

    juce::String defaultText (const juce::RangedAudioParameter& parameter)
    {
        const auto value = parameter.convertFrom0to1 (parameter.getDefaultValue());
        auto text = number (value);

        if (dynamic_cast<const juce::AudioParameterFloat*> (&parameter) == nullptr)
            text << " (" << parameter.getText (parameter.getDefaultValue(), 64) << ")";

        return text;
    }

    juce::String row (const juce::String& id, const juce::String& name, const juce::String& range,
                      const juce::String& defaultValue)
    {
        return id.paddedRight (' ', 11) + name.paddedRight (' ', 22) + range.paddedRight (' ', 36) + defaultValue
            + "\n";
    }
} // namespace

juce::String presetListing (NarveProcessor& processor)
{
    juce::String text;
    int index = 0;

    for (const auto& preset : processor.getPresetBank().getFactoryPresets())
        text << juce::String (index++).paddedLeft (' ', 2) << "  " << preset.name << "\n";

    return text;
}

juce::String parameterListing (NarveProcessor& processor)
{
    auto text = row ("ID", "NAME", "RANGE", "DEFAULT");

    for (auto* p : processor.getParameters())
        if (const auto* parameter = dynamic_cast<const juce::RangedAudioParameter*> (p))
            text << row (parameter->getParameterID(), parameter->getName (64), rangeText (*parameter),
                         defaultText (*parameter));

    return text;
}
} // namespace render
