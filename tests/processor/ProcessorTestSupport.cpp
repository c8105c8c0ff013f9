/*
 * Wraps the calls a host makes on a processor, so that the tests set parameters, save, restore,
 * choose buses and run blocks by one route. Values cross this layer in real units and are turned
 * into the normalised 0 to 1 form only on the way in. An id must name an existing parameter,
 * because the looked-up pointers are used without a check.
 */
#include "ProcessorTestSupport.h"

#include <cmath>

namespace qor::test
{
float valueOf (NarveProcessor& processor, const char* id)
{
    return processor.getParameterTree().getRawParameterValue (id)->load();
}

void setValue (NarveProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.getParameterTree().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

ParameterValues valuesOf (NarveProcessor& processor)
{
    ParameterValues values {};

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = valueOf (processor, ParameterIds::all[i]);

    return values;
}

juce::MemoryBlock saveOf (NarveProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restore (NarveProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

juce::AudioChannelSet channelSet (int channels)
{
    return channels == 0 ? juce::AudioChannelSet::disabled() : juce::AudioChannelSet::canonicalChannelSet (channels);
}

bool setLayout (NarveProcessor& processor, const juce::AudioChannelSet& main, const juce::AudioChannelSet& sidechain)
{
    // Bus order carries the meaning: input 0 is the main bus, input 1 the sidechain. The output
    // reuses the main set, so no test can ask for differing main widths here.
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (main);
    layout.inputBuses.add (sidechain);
    layout.outputBuses.add (main);
    return processor.setBusesLayout (layout);
}

juce::AudioBuffer<float> makeSine (int channels, int samples, float amplitude, float hz, double sampleRate)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    // Phase advance per sample in radians: 1000 Hz at 48000 gives about 0.1309, or 48 samples per
    // cycle.
    const double step = juce::MathConstants<double>::twoPi * hz / sampleRate;

    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i, amplitude * static_cast<float> (std::sin (step * i)));

    return buffer;
}

void process (NarveProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

float peakOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int end)
{
    // getMagnitude takes a start and a count, so [100, 148) becomes 48 samples from 100.
    return buffer.getMagnitude (channel, start, end - start);
}
} // namespace qor::test
