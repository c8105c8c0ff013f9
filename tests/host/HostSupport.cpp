#include "HostSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace qor::host
{
namespace
{
    juce::File bundle (const char* variable, const char* built)
    {
        // An unset variable and an empty one both fall back to the path given by the build.
        const auto installed = juce::SystemStats::getEnvironmentVariable (variable, {});
        return juce::File (installed.isNotEmpty() ? installed : juce::String (built));
    }
} // namespace

juce::File builtVst3Bundle() { return bundle ("QOR_VST3_BUNDLE", QOR_BUILT_VST3_BUNDLE); }
juce::File builtLv2Bundle() { return bundle ("QOR_LV2_BUNDLE", QOR_BUILT_LV2_BUNDLE); }

Set channelSet (int channels)
{
    switch (channels)
    {
        case 0:
            return Set::disabled();
        case 6:
            return Set::create5point1();
        default:
            return Set::canonicalChannelSet (channels);
    }
}

juce::AudioProcessor::BusesLayout makeLayout (const Set& main, const Set& sidechain)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses = { main, sidechain };
    layout.outputBuses = { main };
    return layout;
}

juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* parameter : processor.getParameters())
        if (parameter->getName (1024) == name)
            return parameter;

    return nullptr;
}

int programNamed (juce::AudioProcessor& processor, const juce::String& name)
{
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        if (processor.getProgramName (i) == name)
            return i;

    ADD_FAILURE() << "no program " << name;
    return -1;
}

namespace
{
    int enabledChannels (const juce::AudioProcessor& processor, bool isInput, int bus)
    {
        // A bus that does not exist counts as zero channels, so render() can ask for the sidechain
        // without checking for it.
        return bus < processor.getBusCount (isInput) ? processor.getChannelCountOfBus (isInput, bus) : 0;
    }

    void copyBusIn (juce::AudioProcessor& processor, int bus, juce::AudioBuffer<float>& block,
                    const juce::AudioBuffer<float>& source, int offset, int length)
    {
        // The smaller count wins: an empty sidechain buffer copies nothing, and a mono source on a
        // stereo bus leaves the second channel silent. A source that has channels must reach at
        // least offset + length samples.
        const int channels = juce::jmin (enabledChannels (processor, true, bus), source.getNumChannels());

        for (int ch = 0; ch < channels; ++ch)
            block.copyFrom (processor.getChannelIndexInProcessBlockBuffer (true, bus, ch), 0, source, ch, offset,
                            length);
    }
} // namespace

juce::AudioBuffer<float> render (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                 const juce::AudioBuffer<float>& sidechain, const std::vector<int>& blockLengths)
{
    const int numSamples = input.getNumSamples();
    const int outputs = enabledChannels (processor, false, 0);
    const int bufferChannels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());

    juce::AudioBuffer<float> output (outputs, numSamples);
    const int longest = *std::max_element (blockLengths.begin(), blockLengths.end());
    juce::AudioBuffer<float> block (bufferChannels, longest);
    juce::MidiBuffer midi;
    size_t next = 0;

    for (int offset = 0, length = 0; offset < numSamples; offset += length)
    {
        length = juce::jmin (blockLengths[next++ % blockLengths.size()], numSamples - offset);
        block.setSize (bufferChannels, length, false, false, true);
        block.clear();
        copyBusIn (processor, 0, block, input, offset, length);
        copyBusIn (processor, 1, block, sidechain, offset, length);

        processor.processBlock (block, midi);

        for (int ch = 0; ch < outputs; ++ch)
            output.copyFrom (ch, offset, block, processor.getChannelIndexInProcessBlockBuffer (false, 0, ch), 0,
                             length);
    }

    return output;
}

float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Infinity makes any upper limit on the difference fail when the shapes do not match.
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return std::numeric_limits<float>::infinity();

    float largest = 0.0f;

    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));

    return largest;
}
} // namespace qor::host
