#pragma once

#include "InputFiles.h"
#include "OutputFiles.h"
#include "processor/NarveProcessor.h"

#include <functional>

namespace render
{
struct RenderSources
{
    const OpenedInput& input;
    const OpenedInput* sidechain = nullptr; // null when the sidechain bus is disabled
};

/** The samples of one source that were no number (NaN) or infinite, rendered as silence. */
struct NonFiniteSamples
{
    juce::int64 count = 0;
    juce::int64 firstFrame = -1;

    /** Sets each one in the block to 0 and counts it; start is the block's first frame. */
    void silence (float* const* channels, int numChannels, int numSamples, juce::int64 start) noexcept;
};

/** What the render found: the largest magnitudes of the main channels going in (finite
    samples only) and coming out, and the samples that were not finite. */
struct RenderFindings
{
    float inputPeak = 0.0f;
    float outputPeak = 0.0f;
    NonFiniteSamples inputNonFinite, sidechainNonFinite;
};

/** Runs after every host block with its index and the number of samples rendered so far. */
using AfterBlock = std::function<void (juce::int64 blockIndex, juce::int64 samplesDone)>;

/** Prepares the processor for the input's rate and blockSize, then feeds it consecutive
    host blocks of blockSize samples (the last may be shorter) in one buffer laid out as a
    host lays it out: main channels first, then sidechain channels. The processor's buses
    must already match the sources. A sidechain shorter than the input continues with
    silence; a sample that is not finite is fed as silence. Writes the main channels to
    output. */
juce::Result renderBlocks (NarveProcessor& processor, const RenderSources& sources, AudioFileWriter& output,
                           int blockSize, const AfterBlock& afterBlock, RenderFindings& findings);
} // namespace render
