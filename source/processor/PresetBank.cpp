#include "processor/PresetBank.h"

#include "editor/PresetFile.h"
#include "editor/PresetLibrary.h"

namespace qor
{
PresetBank::PresetBank (juce::AudioProcessorValueTreeState& parameterTree, ParameterBatches& processorBatches)
    : parameters (&parameterTree)
    , factoryPresets (makeFactoryPresets())
    , batches (processorBatches)
{
}

bool PresetBank::isPresetExempt (const juce::String& id) const { return exemptParameterIds.contains (id); }

void PresetBank::setParameterFromPreset (juce::RangedAudioParameter& parameter, float value)
{
    const auto& range = parameter.getNormalisableRange();
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (value)));
    parameter.endChangeGesture();
}

void PresetBank::applyFactoryPreset (int index)
{
    if (index < 0 || index >= getNumFactoryPresets())
        return;

    const ParameterBatches::Batch batch (batches);

    for (const auto& setting : factoryPresetSettings (index))
        setParameterFromPreset (setting.parameter, setting.value);

    lastAppliedFactoryPreset = index;
    setCurrentPresetName (factoryPresets[static_cast<size_t> (index)].name);
}

PresetSettings PresetBank::factoryPresetSettings (int index) const
{
    if (index < 0 || index >= getNumFactoryPresets())
        return {};

    PresetSettings settings;

    for (auto* p : parameters->processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
            ranged != nullptr && ! isPresetExempt (ranged->getParameterID()))
        {
            const auto& range = ranged->getNormalisableRange();
            const auto normalisedDefault = juce::jlimit (0.0f, 1.0f, ranged->getDefaultValue());
            settings.push_back ({ *ranged, range.snapToLegalValue (range.convertFrom0to1 (normalisedDefault)) });
        }

    for (const auto& [id, value] : factoryPresets[static_cast<size_t> (index)].values)
        if (auto* parameter = parameters->getParameter (id))
            settings.push_back ({ *parameter, value });

    return settings;
}

int PresetBank::getCurrentProgramIndex() const
{
    const auto factoryIndex = findCurrentPresetIndex ({});
    return factoryIndex >= 0 ? factoryIndex : lastAppliedFactoryPreset.load();
}

juce::String PresetBank::getFactoryPresetName (int index) const
{
    if (index < 0 || index >= getNumFactoryPresets())
        return {};

    return factoryPresets[static_cast<size_t> (index)].name;
}

int PresetBank::findFactoryPreset (const juce::String& name) const
{
    for (int i = 0; i < getNumFactoryPresets(); ++i)
        if (factoryPresets[static_cast<size_t> (i)].name == name)
            return i;

    for (int i = 0; i < getNumFactoryPresets(); ++i)
        if (factoryPresets[static_cast<size_t> (i)].name.equalsIgnoreCase (name))
            return i;

    return -1;
}

juce::String PresetBank::getCurrentPresetName() const
{
    const std::lock_guard<std::mutex> guard (nameLock);
    return currentPresetName;
}

void PresetBank::setCurrentPresetName (const juce::String& name)
{
    const std::lock_guard<std::mutex> guard (nameLock);
    currentPresetName = name;
}

bool PresetBank::loadPresetFile (const juce::File& file)
{
    const ParameterBatches::Batch batch (batches);
    return applyPresetFile (*this, file);
}

int PresetBank::findCurrentPresetIndex (const juce::Array<juce::File>& userPresets) const
{
    const auto name = getCurrentPresetName();

    for (int i = 0; i < getNumFactoryPresets(); ++i)
        if (factoryPresets[static_cast<size_t> (i)].name == name)
            return i;

    for (int i = 0; i < userPresets.size(); ++i)
        if (presetNameOf (userPresets.getReference (i)) == name)
            return getNumFactoryPresets() + i;

    return -1;
}

void PresetBank::stepPreset (int delta)
{
    // The bank builds the user preset list itself, from the presets folder, at every
    // step and never keeps it: the user or another instance may add, rename or delete
    // preset files at any time, and the previous and next buttons have only the bank to
    // call. The preset library it uses for that is plain file code, no GUI.
    const auto userPresets = listUserPresets();
    const auto total = getNumFactoryPresets() + userPresets.size();

    if (total == 0)
        return;

    const auto current = findCurrentPresetIndex (userPresets);
    auto start = current >= 0 ? current + delta : 0;

    // A user file that does not load (damaged, or gone since the listing) is passed over
    // in the same direction; factory presets always apply, so this ends within one lap.
    for (int tried = 0; tried < total; ++tried, start += delta)
    {
        const auto next = (total + start % total) % total;

        if (next < getNumFactoryPresets())
        {
            applyFactoryPreset (next);
            return;
        }

        if (loadPresetFile (userPresets[next - getNumFactoryPresets()]))
            return;
    }
}
} // namespace qor
