#include "processor/NarveProcessor.h"

#include "editor/NarveEditor.h"
#include "engine/FiniteSettings.h"
#include "processor/DenormalsOff.h"
#include "processor/ParameterLayout.h"
#include "processor/PluginIdentity.h"
#include "processor/SavedState.h"
#include "processor/SettingsFromParameters.h"

#include <cmath>
#include <cstring>
#include <utility>

NarveProcessor::NarveProcessor()
    : juce::AudioProcessor (makeBusesProperties())
    , parameters (*this, nullptr, qor::identity::stateType, qor::createParameterLayout())
    , presetBank (parameters, batches)
{
    fetchRawParameterValues();
}

NarveProcessor::~NarveProcessor() = default;

juce::AudioProcessor::BusesProperties NarveProcessor::makeBusesProperties()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
        .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false);
}

void NarveProcessor::fetchRawParameterValues()
{
    for (size_t i = 0; i < rawValues.size(); ++i)
        rawValues[i] = parameters.getRawParameterValue (qor::ParameterIds::all[i]);
}

const juce::String NarveProcessor::getName() const { return qor::identity::productName; }

void NarveProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    runner.prepare (sampleRate, getMainBusNumOutputChannels(), maximumExpectedSamplesPerBlock);
    // The first block keeps this snapshot should a program change be running then.
    batches.readWhole ([this] { lastWholeSettings = currentSettings(); });
    haveWholeValues = false;
}

void NarveProcessor::releaseResources() {}

bool NarveProcessor::readRawValuesInto (RawSnapshot& values, const RawSnapshot& previous) const noexcept
{
    // Most blocks find the parameters as the block before did: the settings made from
    // them then are the ones made last time. Each value is compared, bit for bit, as it
    // is read: a comparison of the stored snapshot would load it wider than it was just
    // stored, which waits for the stores to finish.
    const auto bitsOf = [] (float value)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof bits);
        return bits;
    };
    std::uint32_t differences = 0;

    for (size_t i = 0; i < values.size(); ++i)
    {
        values[i] = rawValues[i]->load();
        differences |= bitsOf (values[i]) ^ bitsOf (previous[i]);
    }

    return differences == 0;
}

NarveProcessor::RawSnapshot NarveProcessor::readRawValues() const noexcept
{
    RawSnapshot values;

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = rawValues[i]->load();

    return values;
}

qor::EngineSettings NarveProcessor::settingsFrom (const RawSnapshot& values) noexcept
{
    return qor::settingsFromRawValues (values);
}

qor::EngineSettings NarveProcessor::currentSettings() const noexcept { return settingsFrom (readRawValues()); }

const qor::EngineSettings& NarveProcessor::wholeSettings (bool& changed) noexcept
{
    // While a program, preset or state is being applied, the last whole snapshot stays.
    const auto before = batches.currentGeneration();
    changed = false;

    if (qor::ParameterBatches::noneRunning (before))
    {
        RawSnapshot values;
        const bool unchanged = readRawValuesInto (values, lastWholeValues) && haveWholeValues;

        if (batches.currentGeneration() == before && ! unchanged)
        {
            lastWholeSettings = settingsFrom (values);
            lastWholeValues = values;
            haveWholeValues = true;
            changed = true;
        }
    }

    return lastWholeSettings;
}

int NarveProcessor::sidechainChannelsIn (const juce::AudioBuffer<float>& buffer, const float* (&sidechain)[2]) const
{
    if (getBusCount (true) < 2)
        return 0;

    const auto* bus = getBus (true, 1);

    if (bus == nullptr || bus->getNumberOfChannels() <= 0)
        return 0;

    const int first = getChannelIndexInProcessBlockBuffer (true, 1, 0);
    const int count = juce::jmin (bus->getNumberOfChannels(), 2, buffer.getNumChannels() - first);

    for (int ch = 0; ch < count; ++ch)
        sidechain[ch] = buffer.getReadPointer (first + ch);

    return juce::jmax (count, 0);
}

void NarveProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const qor::DenormalsOff denormalsOff;
    restoreAfterProgram.startBlock (getParameters(), batches);

    const int numSamples = buffer.getNumSamples();

    for (int ch = getTotalNumInputChannels(); ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    const int channels =
        juce::jmin (getMainBusNumInputChannels(), getMainBusNumOutputChannels(), buffer.getNumChannels());

    if (channels <= 0 || numSamples <= 0)
        return;

    // The channels straight from the buffer: the main bus comes first in it, the
    // sidechain bus after. (A bus buffer would be an object made and freed per block.)
    const float* sidechain[2] = { nullptr, nullptr };
    const int sidechainChannels = sidechainChannelsIn (buffer, sidechain);

    bool changed = false;
    const auto& s = wholeSettings (changed);
    float* main[2] = { buffer.getWritePointer (0), channels > 1 ? buffer.getWritePointer (1) : nullptr };
    runner.process (main, channels, sidechain, sidechainChannels, numSamples, s, changed);
}

double NarveProcessor::getTailLengthSeconds() const { return 0.0; }
bool NarveProcessor::acceptsMidi() const { return false; }
bool NarveProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* NarveProcessor::createEditor() { return new NarveEditor (*this); }

bool NarveProcessor::hasEditor() const { return true; }

int NarveProcessor::getNumPrograms() { return presetBank.getNumFactoryPresets(); }
// Hosts pass a program change on only when it differs from this answer (the VST3
// wrapper does), so it follows the preset in effect: a constant 0 would make the
// first program unreachable once another had been chosen.
int NarveProcessor::getCurrentProgram() { return presetBank.getCurrentProgramIndex(); }
void NarveProcessor::setCurrentProgram (int index)
{
    const qor::HostStartedChanges::Scope hostStarted (hostStartedChanges);
    presetBank.applyFactoryPreset (index);
    restoreAfterProgram.programChanged();
}
const juce::String NarveProcessor::getProgramName (int index) { return presetBank.getFactoryPresetName (index); }
void NarveProcessor::changeProgramName (int, const juce::String&) {}

void NarveProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    qor::saveState (parameters, presetBank, destination);
}

void NarveProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The host hears of the change once it is whole, outside the batch, so that a host
    // reading the state again right then finds no change running.
    const qor::HostStartedChanges::Scope hostStarted (hostStartedChanges);
    const qor::ParameterBatches::Batch batch (batches);
    qor::restoreState (parameters, presetBank, data, sizeInBytes);
    restoreAfterProgram.stateRestored (getParameters(), batches.currentGeneration() + 1);
}

void NarveProcessor::addListener (juce::AudioProcessorListener* listener)
{
    juce::AudioProcessor::addListener (listener);

    if (listener != nullptr)
        hostStartedChanges.listenerAdded (*listener);
}

void NarveProcessor::removeListener (juce::AudioProcessorListener* listener)
{
    if (listener != nullptr)
        hostStartedChanges.listenerRemoved (*listener);

    juce::AudioProcessor::removeListener (listener);
}

bool NarveProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& mainOut = layouts.getMainOutputChannelSet();

    if (layouts.getMainInputChannelSet() != mainOut)
        return false;

    if (mainOut != juce::AudioChannelSet::mono() && mainOut != juce::AudioChannelSet::stereo())
        return false;

    if (layouts.inputBuses.size() < 2)
        return true;

    const auto& sidechain = layouts.inputBuses.getReference (1);
    return sidechain.isDisabled() || sidechain == juce::AudioChannelSet::mono()
        || sidechain == juce::AudioChannelSet::stereo();
}
