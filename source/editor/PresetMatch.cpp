#include "editor/PresetMatch.h"

#include "editor/PresetFile.h"
#include "editor/PresetLibrary.h"
#include "processor/StoredValue.h"

#include <cmath>

namespace qor
{
namespace
{
    constexpr float tolerance = 1.0e-4f; // of the normalised travel

    float snappedNormalised (const juce::RangedAudioParameter& parameter, float realValue)
    {
        const auto& range = parameter.getNormalisableRange();
        return range.convertTo0to1 (range.snapToLegalValue (realValue));
    }

    PresetValues factoryValues (const PresetBank& bank, int index)
    {
        PresetValues values;
        auto& tree = bank.getParameterTree();

        for (auto* p : tree.processor.getParameters())
            if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);
                parameter != nullptr && ! bank.isPresetExempt (parameter->getParameterID()))
                values[parameter->getParameterID()] = snappedNormalised (
                    *parameter, parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getDefaultValue())));

        for (const auto& [id, value] : bank.getFactoryPresets()[static_cast<size_t> (index)].values)
            if (auto* parameter = tree.getParameter (id))
                values[id] = snappedNormalised (*parameter, value);

        return values;
    }

    std::optional<PresetValues> fileValues (const PresetBank& bank, const juce::File& file)
    {
        const auto document = readPresetDocument (file);

        if (document.root == nullptr || ! document.root->getTagName().equalsIgnoreCase ("QORPRESET"))
            return std::nullopt;

        PresetValues values;

        for (const auto* element : document.root->getChildIterator())
        {
            const auto id = element->getStringAttribute ("id");
            auto* parameter = bank.getParameterTree().getParameter (id);

            if (! element->getTagName().equalsIgnoreCase ("P") || parameter == nullptr || bank.isPresetExempt (id))
                continue;

            if (const auto value = clampedToRange (*parameter, leadingNumberIn (element->getStringAttribute ("v"))))
                values[id] = snappedNormalised (*parameter, *value);
        }

        return values;
    }
} // namespace

std::optional<PresetValues> presetValuesNamed (const PresetBank& bank, const juce::String& name)
{
    for (int i = 0; i < bank.getNumFactoryPresets(); ++i)
        if (bank.getFactoryPresetName (i) == name)
            return factoryValues (bank, i);

    for (const auto& file : listUserPresets())
        if (presetNameOf (file) == name)
            return fileValues (bank, file);

    return std::nullopt;
}

bool parametersDifferFrom (const PresetBank& bank, const PresetValues& values)
{
    for (const auto& [id, value] : values)
        if (auto* parameter = bank.getParameterTree().getParameter (id);
            parameter != nullptr && std::abs (parameter->getValue() - value) > tolerance)
            return true;

    return false;
}

bool PresetMatch::isModified (const PresetBank& bank, const juce::String& shownName)
{
    if (! lookedUp || shownName != name)
    {
        name = shownName;
        values = presetValuesNamed (bank, shownName);
        lookedUp = true;
    }

    return values.has_value() && parametersDifferFrom (bank, *values);
}
} // namespace qor
