/*
 * Builds the text of two listings from a live processor, so they show the presets and parameters
 * it really has. The heading and the parameter rows pass through the same padding function, which
 * is what lines up their columns.
 */
#include "Listings.h"

#include "ParameterTexts.h"

namespace render
{
namespace
{
    juce::String stepText (const juce::RangedAudioParameter& parameter)
    {
        const auto& range = parameter.getNormalisableRange();
        return shortNumber (range.start) + " .. " + shortNumber (range.end) + " step " + shortNumber (range.interval);
    }

    juce::String choicesText (const juce::RangedAudioParameter& parameter)
    {
        if (const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
            return choice->choices.joinIntoString (", ");

        if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
            return "off, on";

        return {};
    }

    juce::String defaultText (const juce::RangedAudioParameter& parameter)
    {
        // The default is stored normalised from 0 to 1 and has to be converted before it is shown.
        // In a linear range of 0 to 10, a stored 0.5 becomes 5.
        const auto value = parameter.convertFrom0to1 (parameter.getDefaultValue());
        return shortNumber (value) + " (" + valueText (parameter, value) + ")";
    }

    juce::String row (const juce::StringArray& fields)
    {
        // One width for each column but the last, which is not padded; a row of more than six
        // fields would read past the array. Padding does not shorten, so a longer text pushes the
        // rest of its row to the right.
        constexpr int widths[] = { 11, 22, 22, 6, 18 };
        juce::String text;

        for (int i = 0; i < fields.size(); ++i)
            text << (i < fields.size() - 1 ? fields[i].paddedRight (' ', widths[i]) : fields[i]);

        // An empty last field would otherwise leave the padding of the column before it at the
        // line's end.
        return text.trimEnd() + "\n";
    }
} // namespace

juce::String presetListing (NarveProcessor& processor)
{
    juce::String text;
    int index = 0;

    // Numbering starts at 0, and the padding to two places keeps names aligned up to index 99.
    for (const auto& preset : processor.getPresetBank().getFactoryPresets())
        text << juce::String (index++).paddedLeft (' ', 2) << "  " << preset.name << "\n";

    return text;
}

juce::String parameterListing (NarveProcessor& processor)
{
    auto text = row ({ "ID", "NAME", "RANGE", "UNIT", "DEFAULT", "CHOICES" });

    for (auto* p : processor.getParameters())
        if (const auto* parameter = dynamic_cast<const juce::RangedAudioParameter*> (p))
            text << row ({ parameter->getParameterID(), parameter->getName (64), stepText (*parameter),
                           unitOf (*parameter), defaultText (*parameter), choicesText (*parameter) });

    return text;
}
} // namespace render
