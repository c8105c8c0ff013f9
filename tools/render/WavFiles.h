#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace render
{
/** Opens a WAV file for reading, or returns null with a one-line reason that names the
    file by its role ("input", "sidechain"). */
std::unique_ptr<juce::AudioFormatReader> openWav (const juce::File& file, const juce::String& role,
                                                  juce::String& error);

/** A 32-bit float WAV file that is written to a hidden temporary file beside its target
    and replaces the target only on commit; without commit the target is never touched. */
class WavFileWriter
{
public:
    explicit WavFileWriter (const juce::File& target);

    juce::Result open (double sampleRate, int numChannels);
    bool write (const float* const* channels, int numChannels, int numSamples);
    juce::Result commit();

private:
    juce::TemporaryFile temporary;
    juce::FileOutputStream* stream = nullptr; // owned by writer
    std::unique_ptr<juce::AudioFormatWriter> writer;
};
} // namespace render
