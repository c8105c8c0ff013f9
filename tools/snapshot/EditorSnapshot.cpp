/*
 * Paints the plugin's editor into an image without a host, and saves images as PNG. renderEditor
 * stores the theme and width, builds a processor, applies the preset and only then opens the
 * editor, which it ticks by hand because no message loop runs in between to fire its timer. With
 * the tone asked for, ticks fall between audio blocks, so that the picture shows the editor after
 * a signal.
 */
#include "EditorSnapshot.h"

#include "VocalTone.h"
#include "editor/NarveEditor.h"
#include "editor/PresetFormat.h"
#include "editor/UserFiles.h"
#include "processor/NarveProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace snapshot
{
namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr double toneSeconds = 0.42;
    constexpr double tickSeconds = 0.033;

    bool applyPreset (NarveProcessor& processor, const juce::String& preset, juce::String& error)
    {
        if (preset.isEmpty())
            return true;

        auto& bank = processor.getPresetBank();

        // A name with the preset extension is a file, relative to the working folder; anything
        // else is looked up among the factory presets.
        if (preset.endsWithIgnoreCase (qor::presetFormat::extension))
        {
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (preset);

            if (bank.loadPresetFile (file))
                return true;

            error = "'" + preset + "' is not a readable preset file";
            return false;
        }

        const auto index = bank.findFactoryPreset (preset);

        if (index < 0)
        {
            error = "unknown preset '" + preset + "'";
            return false;
        }

        processor.setCurrentProgram (index);
        return true;
    }

    /** Runs the signal through the processor block by block, as a host would, and ticks the
        editor every 33 ms of audio, as its timer would. */
    void feedTone (NarveProcessor& processor, qor::qor_default::ScaledEditor& editor)
    {
        processor.prepareToPlay (sampleRate, blockSize);

        // processBlock works in place, so the buffer needs room for whichever side has more
        // channels.
        juce::AudioBuffer<float> buffer (
            juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize);
        juce::MidiBuffer midi;
        VocalTone tone (sampleRate);
        const auto mainChannels = processor.getMainBusNumInputChannels();
        const auto totalSamples = static_cast<int> (toneSeconds * sampleRate);
        const auto samplesPerTick = static_cast<int> (tickSeconds * sampleRate);
        int sinceTick = 0;

        for (int done = 0; done < totalSamples; done += blockSize)
        {
            // The last block's output is still here; channels beyond the main input must go in
            // silent.
            buffer.clear();
            tone.render (buffer, mainChannels);
            processor.processBlock (buffer, midi);

            // A tick is due every 1584 samples: the fourth block reaches 2048, and the 464 left
            // over count towards the next, so the rate does not drift.
            if ((sinceTick += blockSize) >= samplesPerTick)
            {
                sinceTick -= samplesPerTick;
                editor.timerCallback();
            }
        }

        editor.timerCallback();
        processor.releaseResources();
    }
} // namespace

juce::Image renderEditor (const SnapshotOptions& options, juce::String& error)
{
    // The editor reads both files as it opens, so it starts in the theme and at the width
    // asked for and never has to be resized, which would store the width.
    qor::writeThemeFile (options.lightTheme);
    qor::writeWindowWidth (options.width);

    NarveProcessor processor;

    if (! applyPreset (processor, options.preset, error))
        return {};

    // Declared after the processor it is given, so it is destroyed first.
    NarveEditor editor (processor);
    editor.setVisible (true);

    if (options.feedTone)
        feedTone (processor, editor);
    else
        editor.timerCallback();

    return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // Encoded in memory first, so a failed encoding leaves the old file alone.
    juce::MemoryOutputStream png;

    if (! juce::PNGImageFormat().writeImageToStream (image, png))
        return false;

    return file.replaceWithData (png.getData(), png.getDataSize());
}
} // namespace snapshot
