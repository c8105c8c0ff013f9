/*
 * Decides whether the current parameters still match a named preset. The name is resolved to a map
 * of normalised values, from the factory presets or a user file, and the live parameters are
 * compared with that map. PresetMatch keeps the last map so that repeated calls with one name need
 * no file access.
 */
#include "editor/PresetMatch.h"

#include "editor/PresetFile.h"
#include "editor/PresetLibrary.h"

#include <cmath>

namespace qor
{
namespace
{
    // With 0.5 stored, 0.50005 still matches and 0.5002 counts as changed, which absorbs float
    // rounding.
    constexpr float tolerance = 1.0e-4f; // of the normalised travel

    float snappedNormalised (const juce::RangedAudioParameter& parameter, float realValue)
    {
        const auto& range = parameter.getNormalisableRange();
        // Snapping first gives the value the parameter can really hold: in a range of 0 to 10 with
        // steps of 0.5, 3.2 becomes 3.0 and then 0.3. Unsnapped, such a preset could look modified
        // right after loading.
        return range.convertTo0to1 (range.snapToLegalValue (realValue));
    }

    PresetValues normalisedValuesOf (const PresetSettings& settings)
    {
        PresetValues values;

        for (const auto& setting : settings)
            values[setting.parameter.getParameterID()] = snappedNormalised (setting.parameter, setting.value);

        return values;
    }

    std::optional<PresetValues> fileValues (const PresetBank& bank, const juce::File& file)
    {
        const auto document = readPresetDocument (file);

        if (document.root == nullptr)
            return std::nullopt;

        if (const auto settings = readPresetSettings (bank, *document.root))
            return normalisedValuesOf (*settings);

        return std::nullopt;
    }
} // namespace

std::optional<PresetValues> presetValuesNamed (const PresetBank& bank, const juce::String& name)
{
    // Factory presets are searched first, so one hides a user preset of the same name.
    for (int i = 0; i < bank.getNumFactoryPresets(); ++i)
        if (bank.getFactoryPresetName (i) == name)
            return normalisedValuesOf (bank.factoryPresetSettings (i));

    for (const auto& file : listUserPresets())
        if (presetNameOf (file) == name)
            return fileValues (bank, file);

    return std::nullopt;
}

bool parametersDifferFrom (const PresetBank& bank, const PresetValues& values)
{
    // Only IDs in the map are compared: a parameter the preset does not set never counts as
    // modified, and an ID the tree does not know is skipped.
    for (const auto& [id, value] : values)
        if (auto* parameter = bank.getParameterTree().getParameter (id);
            parameter != nullptr && std::abs (parameter->getValue() - value) > tolerance)
            return true;

    return false;
}

bool PresetMatch::isModified (const PresetBank& bank, const juce::String& shownName)
{
    // A failed lookup is remembered too, because lookedUp is separate from values; an unknown name
    // is not searched for again until the name changes or forget() runs.
    if (! lookedUp || shownName != name)
    {
        name = shownName;
        values = presetValuesNamed (bank, shownName);
        lookedUp = true;
    }

    return values.has_value() && parametersDifferFrom (bank, *values);
}
} // namespace qor
