#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace render
{
/** One --set ID=VALUE, the value in the parameter's real units. */
struct ParameterAssignment
{
    juce::String id;
    float value = 0.0f;
};

struct RenderOptions
{
    enum class Action
    {
        render,
        savePreset,
        help,
        listPresets,
        listParams
    };

    Action action = Action::render;
    juce::File input;
    juce::File output;
    juce::String preset; // factory preset name or preset file, as given; empty: keep the defaults
    std::vector<ParameterAssignment> assignments;
    juce::File sidechain; // File(): no sidechain bus
    int blockSize = 512;
    juce::File meters;       // File(): no meters file
    juce::File presetToSave; // with Action::savePreset
};

struct ParsedCommandLine
{
    RenderOptions options;
    juce::String error; // empty when the arguments were understood

    bool ok() const noexcept { return error.isEmpty(); }
};

inline constexpr int maximumBlockSize = 1 << 20;

/** Reads the arguments after the program name. Looks at no file. */
ParsedCommandLine parseCommandLine (const juce::StringArray& arguments);

/** The --help text, several lines. */
juce::String usageText();
} // namespace render
