#include "processor/NarveProcessor.h"

#include "editor/NarveEditor.h"
#include "processor/ParameterLayout.h"
#include "processor/PluginIdentity.h"
#include "processor/SavedState.h"

#include <cmath>

namespace
{
enum RawIndex
{
    modeIndex,
    styleIndex,
    thresholdIndex,
    ratioIndex,
    attackIndex,
    releaseIndex,
    kneeIndex,
    makeupIndex,
    autoReleaseIndex,
    gateThresholdIndex,
    gateRangeIndex,
    gateHoldIndex,
    sidechainHpfIndex,
    externalSidechainIndex,
    mixIndex,
    outputIndex
};

float dbToGain (float db) noexcept { return std::pow (10.0f, db / 20.0f); }
} // namespace

NarveProcessor::NarveProcessor()
    : juce::AudioProcessor (makeBusesProperties())
    , parameters (*this, nullptr, qor::identity::stateType, qor::createParameterLayout())
    , presetBank (parameters)
{
    fetchRawParameterValues();
    engine.prepare (48000.0, 2, 512);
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
    engine.prepare (sampleRate, juce::jmax (1, getMainBusNumOutputChannels()),
                    juce::jmax (1, maximumExpectedSamplesPerBlock));
}

void NarveProcessor::releaseResources() {}

qor::EngineSettings NarveProcessor::currentSettings() const noexcept
{
    const auto raw = [this] (int index) { return rawValues[static_cast<size_t> (index)]->load(); };
    const auto on = [&raw] (int index) { return raw (index) > 0.5f; };

    qor::EngineSettings s;
    s.mode = juce::roundToInt (raw (modeIndex));
    s.style = juce::roundToInt (raw (styleIndex));
    s.thresholdDb = raw (thresholdIndex);
    s.ratio = raw (ratioIndex);
    s.attackMs = raw (attackIndex);
    s.releaseMs = raw (releaseIndex);
    s.kneeDb = raw (kneeIndex);
    s.makeupDb = raw (makeupIndex);
    s.autoRelease = on (autoReleaseIndex);
    s.gateThresholdDb = raw (gateThresholdIndex);
    s.gateRangeDb = raw (gateRangeIndex);
    s.gateHoldMs = raw (gateHoldIndex);
    s.sidechainHpf = on (sidechainHpfIndex);
    s.externalSidechain = on (externalSidechainIndex);
    s.mix = raw (mixIndex) * 0.01f;
    s.outputDb = raw (outputIndex);
    return s;
}

void NarveProcessor::setRampTargets (const qor::EngineSettings& s) noexcept
{
    engine.makeupRamp.setTargetValue (s.mode == qor::Mode::gate ? 1.0f : dbToGain (s.makeupDb));
    engine.outputRamp.setTargetValue (dbToGain (s.outputDb));
    engine.mixRamp.setTargetValue (juce::jlimit (0.0f, 1.0f, s.mix));
}

void NarveProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    auto mainBus = getBusBuffer (buffer, true, 0);

    for (int ch = getTotalNumInputChannels(); ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    const int channels = juce::jmin (getMainBusNumInputChannels(), getMainBusNumOutputChannels());

    if (channels <= 0 || numSamples <= 0)
        return;

    const float* sidechain[2] = { nullptr, nullptr };
    int sidechainChannels = 0;

    if (getBusCount (true) >= 2)
    {
        if (auto* bus = getBus (true, 1); bus != nullptr && bus->getNumberOfChannels() > 0)
        {
            auto sidechainBus = getBusBuffer (buffer, true, 1);
            sidechainChannels = juce::jmin (sidechainBus.getNumChannels(), 2);

            for (int ch = 0; ch < sidechainChannels; ++ch)
                sidechain[ch] = sidechainBus.getReadPointer (ch);
        }
    }

    const auto s = currentSettings();
    engine.settings = s;
    setRampTargets (s);

    const int subBlockSize = engine.getMaxBlockSize();
    float* main[2] = { mainBus.getWritePointer (0), channels > 1 ? mainBus.getWritePointer (1) : nullptr };

    for (int offset = 0; offset < numSamples; offset += subBlockSize)
    {
        float* mainPart[2] = { main[0] + offset, main[1] != nullptr ? main[1] + offset : nullptr };
        const float* sidechainPart[2] = { sidechain[0] != nullptr ? sidechain[0] + offset : nullptr,
                                          sidechain[1] != nullptr ? sidechain[1] + offset : nullptr };

        engine.process (mainPart, channels, sidechainChannels > 0 ? sidechainPart : nullptr, sidechainChannels,
                        juce::jmin (numSamples - offset, subBlockSize));
    }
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
void NarveProcessor::setCurrentProgram (int index) { presetBank.applyFactoryPreset (index); }
const juce::String NarveProcessor::getProgramName (int index) { return presetBank.getFactoryPresetName (index); }
void NarveProcessor::changeProgramName (int, const juce::String&) {}

void NarveProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    qor::saveState (parameters, presetBank, destination);
}

void NarveProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    qor::restoreState (parameters, presetBank, data, sizeInBytes);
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
