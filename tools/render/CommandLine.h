#pragma once

#include "OutputFormat.h"

#include <juce_core/juce_core.h>

#include <optional>

#include <vector>

namespace render
{
/** One --set ID=VALUE, the value as typed: read by the parameter once it is known. */
struct ParameterAssignment
{
    juce::String id;
    juce::String text;
};

struct RenderOptions
{
    enum class Action
    {
        render,
        savePreset,
        help,
        version,
        listPresets,
        listParams
    };

    Action action = Action::render;
    juce::File input;               // a single render's
    juce::File output;              // a single render's
    juce::Array<juce::File> inputs; // a batch's, each written under outDir by its own name
    juce::File outDir;              // File(): a single render of input to output
    int jobs = 0;                   // files rendered at once in a batch; 0: one per core
    juce::String preset;            // factory preset name or preset file, as given; empty: keep the defaults
    std::vector<ParameterAssignment> assignments;
    juce::File sidechain; // File(): no sidechain bus
    int blockSize = 512;
    juce::File meters;                // File(): no meters file
    std::optional<SampleFormat> bits; // empty: the output follows the input

    bool isBatch() const noexcept { return outDir != juce::File(); }
    juce::File presetToSave; // with Action::savePreset
};

struct ParsedCommandLine
{
    RenderOptions options;
    juce::String error; // empty when the arguments were understood

    bool ok() const noexcept { return error.isEmpty(); }
};

inline constexpr int maximumBlockSize = 1 << 20;
inline constexpr int maximumJobs = 256;

/** Reads the arguments after the program name. Looks at no file. */
ParsedCommandLine parseCommandLine (const juce::StringArray& arguments);

/** The --help text, several lines. */
juce::String usageText();

/** The --version line. */
juce::String versionText();
} // namespace render
