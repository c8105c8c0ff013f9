/*
 * Pulls the input through the processor block by block and writes the processed main channels. One
 * buffer serves all steps: the readers fill it, the processor overwrites it in place and the
 * writer takes its first channels. The first failed read or write ends the loop, with the earlier
 * blocks already passed to the output.
 */
#include "RenderLoop.h"

namespace render
{
namespace
{
    juce::Result readFailure (const juce::String& role)
    {
        return juce::Result::fail ("reading the " + role + " failed");
    }

    float largestMagnitude (const juce::AudioBuffer<float>& block, int numChannels)
    {
        float largest = 0.0f;

        for (int ch = 0; ch < numChannels; ++ch)
            largest = juce::jmax (largest, block.getMagnitude (ch, 0, block.getNumSamples()));

        return largest;
    }
} // namespace

juce::Result renderBlocks (NarveProcessor& processor, const RenderSources& sources, AudioFileWriter& output,
                           int blockSize, const AfterBlock& afterBlock, Peaks& peaks)
{
    auto& input = sources.input;
    const int mainChannels = static_cast<int> (input.numChannels);
    const int sidechainChannels = sources.sidechain != nullptr ? static_cast<int> (sources.sidechain->numChannels) : 0;
    const auto length = input.lengthInSamples;

    // Must come before the first processBlock call; blockSize is the largest block the loop will
    // pass.
    processor.prepareToPlay (input.sampleRate, blockSize);

    // Sized from the processor's buses, as a host sizes it.
    juce::AudioBuffer<float> storage (
        juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize);
    storage.clear();
    // With a stereo main input this is 2. It is used only when there is a sidechain to read.
    const int firstSidechainChannel = processor.getChannelIndexInProcessBlockBuffer (true, 1, 0);
    juce::MidiBuffer midi;
    juce::int64 blockIndex = 0;

    for (juce::int64 start = 0; start < length; start += blockSize, ++blockIndex)
    {
        // With 1000 samples and a blockSize of 512, the second block has 488.
        const int n = static_cast<int> (juce::jmin<juce::int64> (blockSize, length - start));
        // Refers to storage's memory without copying, so the processor sees the true length of a
        // short last block.
        juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), storage.getNumChannels(), n);
        auto* const* channels = block.getArrayOfWritePointers();

        if (! input.read (channels, mainChannels, start, n))
            return readFailure ("input");

        // Past its end the reader yields zeros, so a short sidechain continues silent.
        if (sidechainChannels > 0
            && ! sources.sidechain->read (channels + firstSidechainChannel, sidechainChannels, start, n))
            return readFailure ("sidechain");

        // Has to precede processBlock, which replaces the input in these same channels.
        peaks.input = juce::jmax (peaks.input, largestMagnitude (block, mainChannels));
        processor.processBlock (block, midi);
        peaks.output = juce::jmax (peaks.output, largestMagnitude (block, mainChannels));

        if (! output.write (block.getArrayOfReadPointers(), mainChannels, n))
            return juce::Result::fail ("writing the output failed");

        // Called after the write, so samplesDone counts only samples the output has accepted.
        afterBlock (blockIndex, start + n);
    }

    return juce::Result::ok();
}
} // namespace render
