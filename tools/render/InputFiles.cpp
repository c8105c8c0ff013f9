/*
 * Opens an input by what it contains, not by its extension. Folders and absent files are turned
 * away first; then the first twelve bytes send the stream down the PCM or the FLAC path. Both
 * paths fill the same result with either a reader or an error, and a file that was cut short still
 * opens, with a warning.
 */
#include "InputFiles.h"

#include "FlacFrames.h"
#include "Messages.h"
#include "PcmReader.h"

#include <cstring>

namespace render
{
namespace
{
    bool startsWithFlacMarker (const juce::MemoryBlock& firstBytes)
    {
        // The size is tested first because a file shorter than four bytes leaves less than the
        // marker's length to compare.
        return firstBytes.getSize() >= 4 && std::memcmp (firstBytes.getData(), "fLaC", 4) == 0;
    }

    juce::String cutShortWarning (const juce::String& name, juce::int64 present, juce::int64 claimed)
    {
        return name + " holds " + juce::String (present) + " of the " + juce::String (claimed)
            + " frames its header claims (the file is cut short); the " + juce::String (present)
            + " present are rendered";
    }

    void openPcm (std::unique_ptr<juce::FileInputStream> stream, const juce::String& name, OpenedInput& opened)
    {
        PcmLayout layout;

        if (const auto result = readPcmHeader (*stream, layout); result.failed())
        {
            opened.error = name + " cannot be read: " + result.getErrorMessage();
            return;
        }

        if (layout.framesPresent < layout.framesClaimed)
            opened.warning = cutShortWarning (name, layout.framesPresent, layout.framesClaimed);

        opened.reader = std::make_unique<PcmReader> (stream.release(), layout);
    }

    /** The framework's reader would play silence for what a cut file lacks. */
    void measureFlac (const juce::File& file, const juce::String& name, OpenedInput& opened)
    {
        // The count opens the file by itself, so the reader's own stream position is not
        // disturbed.
        const auto frames = countFlacFrames (file);

        if (frames.present >= opened.reader->lengthInSamples)
            return;

        // The claimed total is 0 when the stream information leaves it open, and the reader's
        // length then stands in. With 0 claimed, a reader length of 48000 and 40000 present, the
        // warning says 40000 of the 48000.
        opened.warning =
            cutShortWarning (name, frames.present, juce::jmax (frames.claimed, opened.reader->lengthInSamples));
        opened.reader->lengthInSamples = frames.present;
    }

    void openFlac (std::unique_ptr<juce::FileInputStream> stream, const juce::String& name, OpenedInput& opened)
    {
        // The format check has already read twelve bytes, and the FLAC reader has to start at the
        // marker.
        stream->setPosition (0);
        opened.reader.reset (juce::FlacAudioFormat().createReaderFor (stream.release(), true));

        if (opened.reader == nullptr || opened.reader->numChannels == 0 || opened.reader->sampleRate <= 0.0)
        {
            // A reader without channels or a sample rate is dropped as well, so that the caller's
            // null test covers every failure and the frames are not counted.
            opened.reader.reset();
            opened.error = name + " cannot be read: its FLAC stream information is damaged";
        }
    }
} // namespace

OpenedInput openInputFile (const juce::File& file, const juce::String& role)
{
    OpenedInput opened;
    const auto name = role + " " + quoted (file);

    if (file.isDirectory())
    {
        opened.error = "cannot read " + name + ": it is a folder";
        return opened;
    }

    if (! file.existsAsFile())
    {
        opened.error = "cannot read " + name + ": no such file";
        return opened;
    }

    auto stream = file.createInputStream();

    if (stream == nullptr)
    {
        opened.error = "cannot read " + name + ": it cannot be opened";
        return opened;
    }

    juce::MemoryBlock firstBytes;
    stream->readIntoMemoryBlock (firstBytes, 12);

    if (looksLikePcmFile (firstBytes))
        openPcm (std::move (stream), name, opened);
    else if (startsWithFlacMarker (firstBytes))
    {
        openFlac (std::move (stream), name, opened);

        if (opened.reader != nullptr)
            measureFlac (file, name, opened);
    }
    else
        opened.error = name + " is not a WAV, AIFF or FLAC file";

    return opened;
}
} // namespace render
