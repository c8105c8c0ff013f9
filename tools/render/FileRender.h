#pragma once

#include "CommandLine.h"
#include "CommandStatus.h"

#include "processor/NarveProcessor.h"

namespace render
{
/** The files of one render; the settings (preset, values, block size, bits) come from the options. */
struct FileJob
{
    juce::File input;
    juce::File output;
    juce::File sidechain; // File(): no sidechain bus
    juce::File meters;    // File(): no meters file
};

/** What one render found, for its summary line. */
struct FileSummary
{
    double seconds = 0.0;
    float inputPeak = 0.0f; // over the finite samples
    float outputPeak = 0.0f;
    float largestGainReductionDb = 0.0f;
    juce::int64 nonFiniteInputSamples = 0; // rendered as silence
};

struct FileOutcome
{
    CommandStatus status;
    FileSummary summary;
    juce::StringArray warnings; // one line each, without the program's name
};

/** Told how far a render has gone; called on the thread that renders. */
class RenderProgress
{
public:
    virtual ~RenderProgress() = default;
    virtual void started (juce::int64 totalSamples, double sampleRate) = 0;
    virtual void advanced (juce::int64 samplesDone) = 0;
    virtual void finished() = 0;
};

/** The preset, then each --set, in that order; warnings collects the hints about values. */
juce::Result applyParameters (NarveProcessor& processor, const RenderOptions& options, juce::StringArray& warnings);

/** Renders one file with a processor of its own and shares nothing with other renders, so
    several may run at once. The output and the meters file are put into place together
    once both are complete, never over a file it reads; until then no file the user has is
    touched. */
FileOutcome renderFile (const FileJob& job, const RenderOptions& options, RenderProgress& progress);
} // namespace render
