/*
 * Opens an input file and returns an OpenedInput holding either a reader or an error. The file's
 * status is checked before a stream is made, and the first bytes, not the extension, then choose
 * between the PCM reader and JUCE's FLAC reader. The stream moves on to the chosen path, while the
 * result keeps a plain pointer to it so that readFailure can later ask why a read stopped. A file
 * shorter than it claims is accepted with a warning.
 */
#include "InputFiles.h"

#include "FlacFrames.h"
#include "Messages.h"
#include "PcmReader.h"

#include <cerrno>
#include <cstring>

namespace render
{
namespace
{
    bool startsWithFlacMarker (const juce::MemoryBlock& firstBytes)
    {
        // The size is tested first because a very short file yields fewer bytes than the marker
        // has.
        return firstBytes.getSize() >= 4 && std::memcmp (firstBytes.getData(), "fLaC", 4) == 0;
    }

    juce::String cutShortWarning (const juce::String& name, juce::int64 present, juce::int64 claimed)
    {
        return name + " holds " + juce::String (present) + " of the " + juce::String (claimed)
            + " frames its header claims (the file is cut short); the " + juce::String (present)
            + " present are rendered";
    }

    void openPcm (std::unique_ptr<SystemInputStream> stream, const juce::String& name, OpenedInput& opened)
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
        const auto frames = countFlacFrames (file);

        if (frames.present >= opened.reader->lengthInSamples)
            return;

        // The claimed count is 0 when the stream information leaves the length open, so the larger
        // of it and the reader's length is named.
        opened.warning =
            cutShortWarning (name, frames.present, juce::jmax (frames.claimed, opened.reader->lengthInSamples));
        // With 48000 frames expected and 40000 present, the reader now ends at 40000 and no
        // silence is added.
        opened.reader->lengthInSamples = frames.present;
    }

    void openFlac (std::unique_ptr<SystemInputStream> stream, const juce::String& name, OpenedInput& opened)
    {
        // The type check has already consumed the first bytes, and the FLAC reader needs the
        // stream from its marker on.
        stream->setPosition (0);
        // Passing true makes JUCE delete the stream if no reader can be made, so ownership is
        // given up either way.
        opened.reader.reset (juce::FlacAudioFormat().createReaderFor (stream.release(), true));

        if (opened.reader == nullptr || opened.reader->numChannels == 0 || opened.reader->sampleRate <= 0.0)
        {
            opened.reader.reset();
            opened.error = name + " cannot be read: its FLAC stream information is damaged";
        }
    }

    /** Why the file cannot be read as a file at all, or empty. */
    juce::String whyNotReadable (const FileStatus& status, const SystemInputStream* stream)
    {
        if (status.error == ENOENT)
            return "no such file";

        if (! status.exists())
            return "looking at it failed: " + systemReason (status.error);

        if (status.isFolder())
            return "it is a folder";

        if (! status.isRegular())
            return "it is " + kindOf (status) + ", not a file";

        // stream is null for anything but a regular file, so this test must stay behind the ones
        // above.
        if (! stream->openedOk())
            return "opening it failed: " + systemReason (stream->error());

        return {};
    }
} // namespace

juce::String OpenedInput::readFailure (juce::int64 start) const
{
    // A reason of 0 means the system reported no error, which leaves a file that has shrunk since
    // it was opened.
    const auto reason = file != nullptr ? file->error() : 0;
    return "cannot read " + name + ": reading from frame " + juce::String (start) + " on failed: "
        + (reason != 0 ? systemReason (reason) : juce::String ("the file is shorter than when it was opened"));
}

OpenedInput openInputFile (const juce::File& file, const juce::String& role)
{
    OpenedInput opened;
    const auto name = role + " " + quoted (file);
    opened.name = name;

    // Only a regular file is opened: a named pipe would wait for a writer.
    const auto status = statusOf (file);
    auto stream = status.isRegular() ? std::make_unique<SystemInputStream> (file) : nullptr;

    if (const auto reason = whyNotReadable (status, stream.get()); reason.isNotEmpty())
    {
        opened.error = "cannot read " + name + ": " + reason;
        return opened;
    }

    // Taken before the stream is moved away; moving the unique_ptr leaves the object where it is.
    opened.file = stream.get();
    juce::MemoryBlock firstBytes;
    stream->readIntoMemoryBlock (firstBytes, 12);

    if (stream->error() != 0)
        opened.error = "cannot read " + name + ": reading its header failed: " + systemReason (stream->error());
    else if (looksLikePcmFile (firstBytes))
        openPcm (std::move (stream), name, opened);
    else if (startsWithFlacMarker (firstBytes))
    {
        openFlac (std::move (stream), name, opened);

        if (opened.reader != nullptr)
            measureFlac (file, name, opened);
    }
    else
        opened.error = name + " is not a WAV, AIFF or FLAC file";

    // Without a reader the stream is gone or about to go with this function, so the plain pointer
    // must not outlive it.
    if (opened.reader == nullptr)
        opened.file = nullptr;

    return opened;
}
} // namespace render
