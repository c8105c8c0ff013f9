#pragma once

#include "SystemFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace render
{
/** An audio file opened for reading, or the reason it cannot be: the error names the
    file by its role ("input", "sidechain"). The warning, when not empty, says that the
    file holds fewer frames than its header claims; the reader's length is what it holds. */
struct OpenedInput
{
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::String error;
    juce::String warning;
    juce::String name;                       // "input '/takes/take.wav'"
    const SystemInputStream* file = nullptr; // the reader's, for the reason a read fails

    /** Why reading the frames from start on failed, naming the file and the system's reason. */
    juce::String readFailure (juce::int64 start) const;
};

/** Opens a WAV, AIFF or FLAC file, told apart by its first bytes. */
OpenedInput openInputFile (const juce::File& file, const juce::String& role);
} // namespace render
