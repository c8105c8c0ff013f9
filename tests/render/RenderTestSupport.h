#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <array>
#include <utility>
#include <vector>

namespace render_test
{
struct RunResult
{
    int exitCode = -1;
    juce::String text; // stderr, or stdout when asked for
};

/** Debug builds of JUCE print their version line first, before main runs: the text without it. */
juce::String withoutDebugBanner (const juce::String& text);

/** Runs the built renderer with these arguments and waits for it. */
RunResult runRenderer (const juce::StringArray& arguments, bool readStdout = false);

juce::File fixture (const char* name);

inline juce::String path (const juce::File& file) { return file.getFullPathName(); }

struct Audio
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
    int bitsPerSample = 0;
    bool floatingPoint = false;
};

/** Any WAV, AIFF or FLAC file the framework reads, as floats. */
Audio readAudio (const juce::File& file);

/** A WAV file, or with a .flac name a FLAC file. */
void writeAudio (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate,
                 int bitsPerSample = 16);

/** Fails the test unless both have the same shape and bit-identical samples. */
void expectSameAudio (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected);

/** The six published meter values after one host block, gainReductionPeakDb exchanged with 0. */
using MeterRow = std::array<float, 6>;

struct HostSetup
{
    int presetIndex = -1; // -1: none
    std::vector<std::pair<juce::String, float>> values;
    const juce::AudioBuffer<float>* sidechain = nullptr;
    int blockSize = 512;
};

struct HostRun
{
    juce::AudioBuffer<float> output;
    std::vector<MeterRow> meters;
};

/** A minimal host around NarveProcessor: buses to fit, program change, preset-style values,
    prepareToPlay, then consecutive blocks. */
HostRun runInProcess (const Audio& input, const HostSetup& setup);

/** A fresh folder under the temporary directory, deleted with the object. */
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();

    const juce::File& get() const noexcept { return folder; }
    juce::File operator/ (const char* name) const { return folder.getChildFile (name); }

private:
    juce::File folder;
};
} // namespace render_test
