/*
 * Opens WAV files for reading and writes new ones by way of a temporary file. A WavFileWriter
 * needs a successful open() first, then any number of write() calls, then commit(), which closes
 * the temporary file before putting it in the target's place.
 */
#include "WavFiles.h"

namespace render
{
std::unique_ptr<juce::AudioFormatReader> openWav (const juce::File& file, const juce::String& role, juce::String& error)
{
    const auto quoted = "'" + file.getFullPathName() + "'";

    if (! file.existsAsFile())
    {
        error = "cannot read " + role + " " + quoted + ": no such file";
        return {};
    }

    auto input = file.createInputStream();

    if (input == nullptr)
    {
        error = "cannot read " + role + " " + quoted;
        return {};
    }

    // The reader takes over the stream; true has it deleted if no reader can be made.
    std::unique_ptr<juce::AudioFormatReader> reader (juce::WavAudioFormat().createReaderFor (input.release(), true));

    if (reader == nullptr)
        error = role + " " + quoted + " is not a WAV file";

    return reader;
}

WavFileWriter::WavFileWriter (const juce::File& target)
    : temporary (target, juce::TemporaryFile::useHiddenFile)
{
}

juce::Result WavFileWriter::open (double sampleRate, int numChannels)
{
    // Names the target, which the user knows, not the hidden temporary file.
    const auto failure = juce::Result::fail ("cannot write '" + temporary.getTargetFile().getFullPathName() + "'");
    auto output = std::make_unique<juce::FileOutputStream> (temporary.getFile());

    if (output->failedToOpen())
        return failure;

    constexpr int floatBits = 32;
    // The new writer owns the stream, but if none is made the unique_ptr still does and deletes
    // it.
    writer.reset (juce::WavAudioFormat().createWriterFor (output.get(), sampleRate,
                                                          static_cast<unsigned int> (numChannels), floatBits, {}, 0));

    if (writer == nullptr)
        return failure;

    stream = output.release();
    return juce::Result::ok();
}

bool WavFileWriter::write (const float* const* channels, int numChannels, int numSamples)
{
    return writer->writeFromFloatArrays (channels, numChannels, numSamples);
}

juce::Result WavFileWriter::commit()
{
    // flush() finalises the header while the stream can still report a failed write.
    writer->flush();
    // Read before the reset below, which deletes the stream along with the writer.
    const bool written = stream->getStatus().wasOk();
    writer.reset();
    stream = nullptr;

    // A failed write skips the replacement, so the old target survives.
    if (! written || ! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot write '" + temporary.getTargetFile().getFullPathName() + "'");

    return juce::Result::ok();
}
} // namespace render
