#pragma once

#include "processor/EngineRunner.h"
#include "processor/HostStartedChanges.h"
#include "processor/ParameterIds.h"
#include "processor/PresetBank.h"
#include "processor/RestoreAfterProgram.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

/** The plug-in's audio processor: parameters, preset bank and dynamics engine. */
class NarveProcessor : public juce::AudioProcessor
{
public:
    NarveProcessor();
    ~NarveProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** The plug-in clients that report to a host are listeners too: the ones that keep
        their own copy of the values are told of the changes the host started. */
    void addListener (juce::AudioProcessorListener* listener) override;
    void removeListener (juce::AudioProcessorListener* listener) override;

    /** One snapshot of the sixteen parameters in engine units. Lock-free, any thread. */
    qor::EngineSettings currentSettings() const noexcept;

    juce::AudioProcessorValueTreeState& getParameterTree() noexcept { return parameters; }
    qor::PresetBank& getPresetBank() noexcept { return presetBank; }

    /** The engine, for its published meter values only. */
    qor::DynamicsEngine& getEngine() noexcept { return runner.getEngine(); }

private:
    static BusesProperties makeBusesProperties();
    void fetchRawParameterValues();
    /** The block's settings, from a whole snapshot of the parameters; changed tells
        whether they were made anew (always after prepareToPlay). */
    const qor::EngineSettings& wholeSettings (bool& changed) noexcept;
    int sidechainChannelsIn (const juce::AudioBuffer<float>& buffer, const float* (&sidechain)[2]) const;

    using RawSnapshot = std::array<float, qor::ParameterIds::count>;
    RawSnapshot readRawValues() const noexcept;
    /** Reads the values into a snapshot; true when they are those of the previous one. */
    bool readRawValuesInto (RawSnapshot& values, const RawSnapshot& previous) const noexcept;
    static qor::EngineSettings settingsFrom (const RawSnapshot& values) noexcept;

    juce::AudioProcessorValueTreeState parameters;
    qor::ParameterBatches batches; // every change of many parameters: programs, presets, restores
    qor::PresetBank presetBank;
    qor::EngineRunner runner;
    std::array<std::atomic<float>*, qor::ParameterIds::count> rawValues {};
    qor::RestoreAfterProgram restoreAfterProgram;
    qor::HostStartedChanges hostStartedChanges { *this };
    qor::EngineSettings lastWholeSettings; // the audio thread's, first set by prepareToPlay
    RawSnapshot lastWholeValues {};        // audio thread only: what lastWholeSettings was made from
    bool haveWholeValues = false;          // audio thread only: cleared by prepareToPlay

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NarveProcessor)
};
