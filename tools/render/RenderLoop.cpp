/*
 * Drives the processor over the whole input, one block at a time: read the sources, silence bad
 * samples, measure, process in place, measure again, write, then notify the caller. One buffer
 * serves both input and output, so the order of these steps matters. The first read or write
 * failure ends the render, with findings holding what was gathered until then.
 */
#include "RenderLoop.h"

#include <cmath>

namespace render
{
namespace
{
    // Looks at the first numChannels channels only, which keeps the sidechain channels behind them
    // out of the peaks.
    float largestMagnitude (const juce::AudioBuffer<float>& block, int numChannels)
    {
        float largest = 0.0f;

        for (int ch = 0; ch < numChannels; ++ch)
            largest = juce::jmax (largest, block.getMagnitude (ch, 0, block.getNumSamples()));

        return largest;
    }
} // namespace

void NonFiniteSamples::silence (float* const* channels, int numChannels, int numSamples, juce::int64 start) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            if (std::isfinite (channels[ch][i]))
                continue;

            channels[ch][i] = 0.0f;

            // The first hit replaces the initial -1. Channels are scanned one after another, so a
            // later channel can hold an earlier frame: with start 512, a hit at i = 40 in channel
            // 0 gives 552, then one at i = 3 in channel 1 lowers it to 515.
            if (count++ == 0 || start + i < firstFrame)
                firstFrame = start + i;
        }
    }
}

juce::Result renderBlocks (NarveProcessor& processor, const RenderSources& sources, AudioFileWriter& output,
                           int blockSize, const AfterBlock& afterBlock, RenderFindings& findings)
{
    auto& input = *sources.input.reader;
    auto* sidechain = sources.sidechain != nullptr ? sources.sidechain->reader.get() : nullptr;
    const int mainChannels = static_cast<int> (input.numChannels);
    const int sidechainChannels = sidechain != nullptr ? static_cast<int> (sidechain->numChannels) : 0;
    const auto length = input.lengthInSamples;

    processor.prepareToPlay (input.sampleRate, blockSize);

    // Sized from the processor's buses, as a host sizes it.
    juce::AudioBuffer<float> storage (
        juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize);
    storage.clear();
    const int firstSidechainChannel = processor.getChannelIndexInProcessBlockBuffer (true, 1, 0);
    juce::MidiBuffer midi;
    juce::int64 blockIndex = 0;

    for (juce::int64 start = 0; start < length; start += blockSize, ++blockIndex)
    {
        // An input of 1000 samples with blockSize 512 gives blocks of 512 and 488; an empty input
        // skips the loop and succeeds.
        const int n = static_cast<int> (juce::jmin<juce::int64> (blockSize, length - start));
        // Refers to storage's memory under a shorter length, so no samples are copied or allocated
        // per block.
        juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), storage.getNumChannels(), n);
        auto* const* channels = block.getArrayOfWritePointers();

        if (! input.read (channels, mainChannels, start, n))
            return juce::Result::fail (sources.input.readFailure (start));

        // Past its end the reader yields zeros, so a short sidechain continues silent.
        if (sidechainChannels > 0 && ! sidechain->read (channels + firstSidechainChannel, sidechainChannels, start, n))
            return juce::Result::fail (sources.sidechain->readFailure (start));

        // Samples read from integers are always finite.
        if (input.usesFloatingPointData)
            findings.inputNonFinite.silence (channels, mainChannels, n, start);

        if (sidechainChannels > 0 && sidechain->usesFloatingPointData)
            findings.sidechainNonFinite.silence (channels + firstSidechainChannel, sidechainChannels, n, start);

        // Measured after the silencing, so no NaN or infinity reaches the peak, and before
        // processBlock overwrites the same channels with its output.
        findings.inputPeak = juce::jmax (findings.inputPeak, largestMagnitude (block, mainChannels));
        processor.processBlock (block, midi);
        findings.outputPeak = juce::jmax (findings.outputPeak, largestMagnitude (block, mainChannels));

        if (! output.write (block.getArrayOfReadPointers(), mainChannels, n))
            return output.writeFailure();

        // Called only once the block has been written; the last call passes the full length.
        afterBlock (blockIndex, start + n);
    }

    return juce::Result::ok();
}
} // namespace render
