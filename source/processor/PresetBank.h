#pragma once

#include "processor/FactoryPreset.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <mutex>

namespace qor
{
/** The factory presets, the exempt parameter IDs and the name of the preset in effect. */
class PresetBank
{
public:
    explicit PresetBank (juce::AudioProcessorValueTreeState& parameterTree);

    /** Parameters that presets never reset and preset files never change. */
    const juce::StringArray exemptParameterIds{"output", "extsc"};

    bool isPresetExempt (const juce::String& id) const;

    /** Snaps, normalises and sets a value in real units inside one change gesture. */
    static void setParameterFromPreset (juce::RangedAudioParameter& parameter, float value);

    /** Resets every non-exempt parameter to its default, then applies the preset. */
    void applyFactoryPreset (int index);

    int getNumFactoryPresets() const noexcept { return static_cast<int> (factoryPresets.size()); }
    const std::vector<FactoryPreset>& getFactoryPresets() const noexcept { return factoryPresets; }
    juce::String getFactoryPresetName (int index) const;

    juce::String getCurrentPresetName() const;
    void setCurrentPresetName (const juce::String& name);

    juce::AudioProcessorValueTreeState& getParameterTree() const noexcept { return *parameters; }

private:
    void resetToDefaults();

    juce::AudioProcessorValueTreeState* parameters;
    std::vector<FactoryPreset> factoryPresets;

    mutable std::mutex nameLock;
    juce::String currentPresetName{"Default"};
};
} // namespace qor
