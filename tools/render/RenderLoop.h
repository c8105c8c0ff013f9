#pragma once

#include "OutputFiles.h"
#include "processor/NarveProcessor.h"

#include <functional>

namespace render
{
struct RenderSources
{
    juce::AudioFormatReader& input;
    juce::AudioFormatReader* sidechain = nullptr; // null when the sidechain bus is disabled
};

/** The largest magnitudes of the main channels going in and coming out. */
struct Peaks
{
    float input = 0.0f;
    float output = 0.0f;
};

/** Runs after every host block with its index and the number of samples rendered so far. */
using AfterBlock = std::function<void (juce::int64 blockIndex, juce::int64 samplesDone)>;

/** Prepares the processor for the input's rate and blockSize, then feeds it consecutive
    host blocks of blockSize samples (the last may be shorter) in one buffer laid out as a
    host lays it out: main channels first, then sidechain channels. The processor's buses
    must already match the sources. A sidechain shorter than the input continues with
    silence. Writes the main channels to output and notes their peaks. */
juce::Result renderBlocks (NarveProcessor& processor, const RenderSources& sources, AudioFileWriter& output,
                           int blockSize, const AfterBlock& afterBlock, Peaks& peaks);
} // namespace render
