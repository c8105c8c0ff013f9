#pragma once

#include <juce_core/juce_core.h>

namespace render
{
/** How a command ended: the process exit status and, on failure, a one-line message. */
struct CommandStatus
{
    int exitCode = 0;
    juce::String message;

    bool failed() const noexcept { return exitCode != 0; }

    static CommandStatus success() { return {}; }

    /** Usage errors and unusable input files. */
    static CommandStatus badInput (const juce::String& text) { return { 2, text }; }

    /** Failures while reading or writing once the input has been accepted. */
    static CommandStatus ioFailure (const juce::String& text) { return { 1, text }; }
};
} // namespace render
