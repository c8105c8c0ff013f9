#include "RenderCommand.h"

#include "Listings.h"
#include "MetersCsv.h"
#include "PresetFiles.h"
#include "ProcessorSetup.h"
#include "ProgressBar.h"
#include "RenderLoop.h"
#include "WavFiles.h"

#include <iostream>
#include <optional>

namespace render
{
namespace
{
    using ReaderPtr = std::unique_ptr<juce::AudioFormatReader>;

    juce::String quoted (const juce::File& file) { return "'" + file.getFullPathName() + "'"; }

    juce::String tooManyChannels (const juce::String& role, const juce::File& file, unsigned int channels)
    {
        return role + " " + quoted (file) + " has " + juce::String (channels)
            + " channels; only mono and stereo are supported";
    }

    /** The input, or the reason it cannot be rendered. */
    CommandStatus openInput (const juce::File& file, ReaderPtr& reader)
    {
        juce::String error;
        reader = openWav (file, "input", error);

        if (reader == nullptr)
            return CommandStatus::badInput (error);

        if (reader->numChannels > 2)
            return CommandStatus::badInput (tooManyChannels ("input", file, reader->numChannels));

        return CommandStatus::success();
    }

    /** The sidechain, which must match the input's sample rate. */
    CommandStatus openSidechain (const juce::File& file, double inputSampleRate, ReaderPtr& reader)
    {
        juce::String error;
        reader = openWav (file, "sidechain", error);

        if (reader == nullptr)
            return CommandStatus::badInput (error);

        if (reader->numChannels > 2)
            return CommandStatus::badInput (tooManyChannels ("sidechain", file, reader->numChannels));

        if (! juce::approximatelyEqual (reader->sampleRate, inputSampleRate))
            return CommandStatus::badInput ("sidechain " + quoted (file) + " runs at "
                                            + juce::String (reader->sampleRate) + " Hz but the input at "
                                            + juce::String (inputSampleRate) + " Hz");

        return CommandStatus::success();
    }

    /** The preset, then each --set, in that order. */
    juce::Result applyParameters (NarveProcessor& processor, const RenderOptions& options)
    {
        if (options.preset.isNotEmpty())
            if (auto result = applyPreset (processor, options.preset); result.failed())
                return result;

        return applyAssignments (processor, options.assignments);
    }

    CommandStatus inputStatus (const juce::Result& result)
    {
        return result.wasOk() ? CommandStatus::success() : CommandStatus::badInput (result.getErrorMessage());
    }

    /** Buses first, then the parameters. */
    CommandStatus setUpProcessor (NarveProcessor& processor, const RenderOptions& options, int mainChannels,
                                  int sidechainChannels)
    {
        auto result = configureBuses (processor, mainChannels, sidechainChannels);

        if (result.wasOk())
            result = applyParameters (processor, options);

        return inputStatus (result);
    }

    CommandStatus ioStatus (const juce::Result& result)
    {
        return result.wasOk() ? CommandStatus::success() : CommandStatus::ioFailure (result.getErrorMessage());
    }

    /** The input and, when asked for, the sidechain, or the reason they cannot be used. */
    CommandStatus openSources (const RenderOptions& options, ReaderPtr& input, ReaderPtr& sidechain)
    {
        if (auto status = openInput (options.input, input); status.failed())
            return status;

        if (options.sidechain == juce::File())
            return CommandStatus::success();

        return openSidechain (options.sidechain, input->sampleRate, sidechain);
    }

    /** Renders into the temporary files and moves them into place only when all went well. */
    CommandStatus renderToFiles (NarveProcessor& processor, const RenderOptions& options,
                                 juce::AudioFormatReader& input, juce::AudioFormatReader* sidechain)
    {
        WavFileWriter output (options.output);

        if (auto status = ioStatus (output.open (input.sampleRate, static_cast<int> (input.numChannels)));
            status.failed())
            return status;

        std::optional<MetersCsv> meters;

        if (options.meters != juce::File())
            if (auto status = ioStatus (meters.emplace (options.meters).open()); status.failed())
                return status;

        std::optional<ProgressBar> progress;

        if (ProgressBar::wanted (static_cast<double> (input.lengthInSamples) / input.sampleRate))
            progress.emplace (input.lengthInSamples);

        const auto afterBlock = [&] (juce::int64 blockIndex, juce::int64 samplesDone)
        {
            if (meters.has_value())
                meters->writeRow (blockIndex, processor.getEngine());

            if (progress.has_value())
                progress->update (samplesDone);
        };

        const auto rendered = renderBlocks (processor, { input, sidechain }, output, options.blockSize, afterBlock);

        if (progress.has_value())
            progress->finish();

        if (auto status = ioStatus (rendered); status.failed())
            return status;

        if (auto status = ioStatus (output.commit()); status.failed())
            return status;

        return meters.has_value() ? ioStatus (meters->commit()) : CommandStatus::success();
    }

    CommandStatus render (const RenderOptions& options)
    {
        ReaderPtr input, sidechain;

        if (auto status = openSources (options, input, sidechain); status.failed())
            return status;

        const int sidechainChannels = sidechain != nullptr ? static_cast<int> (sidechain->numChannels) : 0;
        NarveProcessor processor;

        if (auto status = setUpProcessor (processor, options, static_cast<int> (input->numChannels), sidechainChannels);
            status.failed())
            return status;

        return renderToFiles (processor, options, *input, sidechain.get());
    }

    CommandStatus savePreset (const RenderOptions& options)
    {
        NarveProcessor processor;

        if (auto status = inputStatus (applyParameters (processor, options)); status.failed())
            return status;

        return ioStatus (savePresetFile (processor, options.presetToSave));
    }

    CommandStatus printListing (juce::String (*listing) (NarveProcessor&))
    {
        NarveProcessor processor;
        std::cout << listing (processor) << std::flush;
        return CommandStatus::success();
    }
} // namespace

CommandStatus runCommand (const ParsedCommandLine& commandLine)
{
    if (! commandLine.ok())
        return CommandStatus::badInput (commandLine.error);

    const auto& options = commandLine.options;

    switch (options.action)
    {
        case RenderOptions::Action::help:
            std::cout << usageText() << std::flush;
            return CommandStatus::success();
        case RenderOptions::Action::listPresets:
            return printListing (presetListing);
        case RenderOptions::Action::listParams:
            return printListing (parameterListing);
        case RenderOptions::Action::savePreset:
            return savePreset (options);
        case RenderOptions::Action::render:
            break;
    }

    return render (options);
}
} // namespace render
