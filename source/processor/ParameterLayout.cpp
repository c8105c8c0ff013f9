/*
 * Turns the constant parameter table into JUCE parameter objects and reads typed text back into
 * real units. Building the layout walks the table once, and each row's kind picks the builder that
 * makes a float, choice or bool parameter. Each builder installs a text reader that falls back to
 * the row's default on unreadable input. The separate parsing path looks the row up by ID and
 * reports unreadable text as empty instead, so its caller can tell a failure from a real value.
 */
#include "processor/ParameterLayout.h"

#include "processor/ParameterTable.h"

#include <cmath>

namespace qor
{
namespace
{
    constexpr int versionHint = 1;

    juce::ParameterID idFor (const ParameterRow& entry) { return { entry.id, versionHint }; }

    juce::NormalisableRange<float> rangeOf (const ParameterRow& entry)
    {
        const auto& t = entry.travel;
        // A centre of 0 marks a linear travel, so no parameter can be centred on 0 itself; skew 1
        // leaves the travel linear.
        const auto skew = t.isCentred() ? skewForCentre (t.start, t.end, t.centre) : 1.0f;
        return { t.start, t.end, t.step, skew, false };
    }

    // Typed text through the parser; text it cannot read gives the default, never a value outside the range.
    std::unique_ptr<juce::RangedAudioParameter> makeFloat (const ParameterRow& entry)
    {
        const auto range = rangeOf (entry);
        const auto defaultValue = entry.defaultValue;
        const auto parse = entry.parse;

        // Captures by value, because the parameter keeps this function long after the local
        // variables are gone.
        auto fromText = [range, defaultValue, parse] (const juce::String& typed)
        { return valueInRange (parse (typed), range, defaultValue); };

        const auto attributes = juce::AudioParameterFloatAttributes().withStringFromValueFunction (entry.text);
        return std::make_unique<juce::AudioParameterFloat> (idFor (entry), entry.name, range, defaultValue,
                                                            attributes.withValueFromStringFunction (fromText));
    }

    juce::StringArray choiceNames (const ParameterRow& entry) { return { entry.choices.names, entry.choices.count }; }

    std::unique_ptr<juce::RangedAudioParameter> makeChoice (const ParameterRow& entry)
    {
        const auto choices = choiceNames (entry);
        const auto defaultIndex = static_cast<int> (entry.defaultValue);

        auto fromText = [choices, defaultIndex] (const juce::String& typed)
        { return parseChoice (typed, choices).value_or (defaultIndex); };

        return std::make_unique<juce::AudioParameterChoice> (
            idFor (entry), entry.name, choices, defaultIndex,
            juce::AudioParameterChoiceAttributes().withValueFromStringFunction (fromText));
    }

    std::unique_ptr<juce::RangedAudioParameter> makeToggle (const ParameterRow& entry)
    {
        const bool defaultValue = entry.defaultValue > 0.5f;

        auto fromText = [defaultValue] (const juce::String& typed)
        { return parseSwitch (typed).value_or (defaultValue); };

        return std::make_unique<juce::AudioParameterBool> (
            idFor (entry), entry.name, defaultValue,
            juce::AudioParameterBoolAttributes().withValueFromStringFunction (fromText));
    }

    std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterRow& entry)
    {
        switch (entry.kind)
        {
            case ParameterKind::choice:
                return makeChoice (entry);
            case ParameterKind::toggle:
                return makeToggle (entry);
            // Leaves the switch without a default label, so compilers can warn when a new kind has
            // no case.
            case ParameterKind::continuous:
                break;
        }

        return makeFloat (entry);
    }
} // namespace

// Matches the whole ID, case included; the returned row lies in the constant table, so the pointer
// stays valid.
const ParameterRow* findParameterRow (const juce::String& id) noexcept
{
    for (const auto& entry : parameterRows::table)
        if (id == entry.id)
            return &entry;

    return nullptr;
}

std::optional<double> parseParameterText (const juce::RangedAudioParameter& parameter, const juce::String& text)
{
    const auto* entry = findParameterRow (parameter.getParameterID());

    if (entry == nullptr)
        return std::nullopt;

    switch (entry->kind)
    {
        case ParameterKind::choice:
            // A number is tried before the item names and is not checked against the item count,
            // so an index past the last item reaches the caller.
            if (const auto number = parseNumber (text, Unit::none))
                return number;

            if (const auto index = parseChoice (text, choiceNames (*entry)))
                return *index;

            return std::nullopt;

        case ParameterKind::toggle:
            if (const auto on = parseSwitch (text))
                return *on ? 1.0 : 0.0;

            return std::nullopt;

        case ParameterKind::continuous:
            break;
    }

    return entry->parse (text);
}

float skewForCentre (float start, float end, float centre) noexcept
{
    // Solves p^skew = 0.5, where p is the centre's linear proportion. Ratio, 1 to 20 centred on 4,
    // has p = 3/19, about 0.158, and skew about 0.376. The centre must lie strictly between start
    // and end.
    return std::log (0.5f) / std::log ((centre - start) / (end - start));
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // Table order becomes host order, so moving a row changes what hosts list.
    for (const auto& entry : parameterRows::table)
        layout.add (makeParameter (entry));

    return layout;
}
} // namespace qor
