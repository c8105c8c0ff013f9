#include "processor/PresetBank.h"

namespace qor
{
PresetBank::PresetBank (juce::AudioProcessorValueTreeState& parameterTree)
    : parameters (&parameterTree)
    , factoryPresets (makeFactoryPresets())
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

    resetToDefaults();

    const auto& preset = factoryPresets[static_cast<size_t> (index)];

    for (const auto& [id, value] : preset.values)
        if (auto* parameter = parameters->getParameter (id))
            setParameterFromPreset (*parameter, value);

    setCurrentPresetName (preset.name);
}

void PresetBank::resetToDefaults()
{
    for (auto* p : parameters->processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);

        if (ranged == nullptr || isPresetExempt (ranged->getParameterID()))
            continue;

        const auto& range = ranged->getNormalisableRange();
        const auto normalisedDefault = juce::jlimit (0.0f, 1.0f, ranged->getDefaultValue());
        setParameterFromPreset (*ranged, range.snapToLegalValue (range.convertFrom0to1 (normalisedDefault)));
    }
}

juce::String PresetBank::getFactoryPresetName (int index) const
{
    if (index < 0 || index >= getNumFactoryPresets())
        return {};

    return factoryPresets[static_cast<size_t> (index)].name;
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
} // namespace qor
