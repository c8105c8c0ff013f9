#pragma once

#include <juce_core/juce_core.h>

namespace snapshot
{
/** What to render: the editor in a theme at a width, after an optional preset and signal. */
struct SnapshotOptions
{
    bool lightTheme = false;
    int width = 1100;
    juce::String preset;   // a factory preset name or a .qorp file; empty keeps the defaults
    bool feedTone = false; // run a vocal-like signal through the processor first
    juce::File output;
    bool showHelp = false;
};

/** The options, or a one-line message saying what is wrong with the arguments. */
struct ParsedOptions
{
    SnapshotOptions options;
    juce::String error;

    bool failed() const noexcept { return error.isNotEmpty(); }
};

ParsedOptions parseOptions (const juce::StringArray& arguments);

juce::String usageText();
} // namespace snapshot
