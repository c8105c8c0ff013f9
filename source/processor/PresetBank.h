#pragma once

#include "processor/FactoryPreset.h"
#include "processor/ParameterBatches.h"
#include "processor/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace qor
{
/** One value a preset sets, in real units (choice index, 0/1, dB, ms, %). */
struct PresetSetting
{
    juce::RangedAudioParameter& parameter;
    float value;
};

/** What a preset sets, in the order it sets it; a later setting of a parameter wins. */
using PresetSettings = std::vector<PresetSetting>;

/** The factory presets, the exempt parameter IDs and the name of the preset in effect.
    Every change of many parameters it makes (a factory preset, a preset file, a reset)
    runs as one batch of the processor's ParameterBatches, which the audio thread's
    snapshot and the saved state's reading and writing honour too. */
class PresetBank
{
public:
    PresetBank (juce::AudioProcessorValueTreeState& parameterTree, ParameterBatches& processorBatches);

    /** Parameters that presets never reset and preset files never change. */
    const juce::StringArray exemptParameterIds { ParameterIds::output, ParameterIds::externalSidechain };

    bool isPresetExempt (const juce::String& id) const;

    /** Snaps, normalises and sets a value in real units inside one change gesture. */
    static void setParameterFromPreset (juce::RangedAudioParameter& parameter, float value);

    /** Resets every non-exempt parameter to its default, then applies the preset. */
    void applyFactoryPreset (int index);

    /** What applyFactoryPreset sets: the default of every parameter that is not exempt,
        in parameter order, then the preset's own values. Empty for an unknown index. */
    PresetSettings factoryPresetSettings (int index) const;

    int getNumFactoryPresets() const noexcept { return static_cast<int> (factoryPresets.size()); }
    const std::vector<FactoryPreset>& getFactoryPresets() const noexcept { return factoryPresets; }
    juce::String getFactoryPresetName (int index) const;

    /** The index of the factory preset with this name, matched exactly first and then
        ignoring case; -1 when none has it. */
    int findFactoryPreset (const juce::String& name) const;

    /** The program a host should show: the factory preset named like the current
        preset, else the factory preset last applied (0 before any). */
    int getCurrentProgramIndex() const;

    juce::String getCurrentPresetName() const;
    void setCurrentPresetName (const juce::String& name);

    juce::AudioProcessorValueTreeState& getParameterTree() const noexcept { return *parameters; }

    /** The processor's batches, which every change of many parameters runs in. */
    ParameterBatches& getBatches() noexcept { return batches; }

    /** Applies a user preset file and makes its name the current one; false, with
        nothing changed, when the file is no preset file. */
    bool loadPresetFile (const juce::File& file);

    /** The current preset's place among the factory presets (0 ... F - 1), then the
        given user presets (F ... F + U - 1); -1 when its name matches none. */
    int findCurrentPresetIndex (const juce::Array<juce::File>& userPresets) const;

    /** Applies the previous (-1) or next (+1) preset, wrapping at both ends; from a name
        that matches no preset either way leads to the first factory preset. */
    void stepPreset (int delta);

private:
    juce::AudioProcessorValueTreeState* parameters;
    std::vector<FactoryPreset> factoryPresets;

    std::atomic<int> lastAppliedFactoryPreset { 0 };

    ParameterBatches& batches;

    mutable std::mutex nameLock;
    juce::String currentPresetName { "Default" };

    // Windows that may outlive the processor (the save dialog) hold the bank weakly.
    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetBank)
};
} // namespace qor
