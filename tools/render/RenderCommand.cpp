/*
 * Sends a parsed command line to the action it names and turns each outcome into a CommandStatus.
 * A parse error ends the command before the options are used. Listings and preset saving each
 * build a processor of their own, while rendering goes to the batch or to the single-file
 * renderer, the latter with a progress object that may draw a bar.
 */
#include "RenderCommand.h"

#include "BatchRender.h"
#include "FileRender.h"
#include "Listings.h"
#include "Messages.h"
#include "PresetFiles.h"
#include "ProgressBar.h"

#include <iostream>
#include <optional>

namespace render
{
namespace
{
    /** A bar on the terminal for a render long enough to be worth one. */
    class TerminalProgress : public RenderProgress
    {
    public:
        void started (juce::int64 totalSamples, double sampleRate) override
        {
            // The length of the audio decides, not the time the render takes. Without a bar, the
            // two methods below do nothing.
            if (ProgressBar::wanted (static_cast<double> (totalSamples) / sampleRate))
                bar.emplace (totalSamples);
        }

        void advanced (juce::int64 samplesDone) override
        {
            if (bar.has_value())
                bar->update (samplesDone);
        }

        void finished() override
        {
            if (bar.has_value())
                bar->finish();
        }

    private:
        std::optional<ProgressBar> bar;
    };

    CommandStatus render (const RenderOptions& options)
    {
        TerminalProgress progress;
        const auto outcome =
            renderFile ({ options.input, options.output, options.sidechain, options.meters }, options, progress);
        // Printed whatever the status is, so a failed render still shows its warnings.
        printWarnings (outcome.warnings);
        return outcome.status;
    }

    CommandStatus savePreset (const RenderOptions& options)
    {
        NarveProcessor processor;
        juce::StringArray warnings;

        // A refused value ends here, before the preset file is written. It counts as bad input,
        // whereas a failed write below counts as an I/O failure.
        if (auto result = applyParameters (processor, options, warnings); result.failed())
            return CommandStatus::badInput (result.getErrorMessage());

        printWarnings (warnings);

        if (auto result = savePresetFile (processor, options.presetToSave); result.failed())
            return CommandStatus::ioFailure (result.getErrorMessage());

        return CommandStatus::success();
    }

    // Takes the listing as a function pointer, so both listings share the processor's construction
    // and the flush.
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

    // There is no default label, so a compiler can warn when an action is added without a case.
    // Rendering breaks out to the return below the switch.
    switch (options.action)
    {
        case RenderOptions::Action::help:
            std::cout << usageText() << std::flush;
            return CommandStatus::success();
        case RenderOptions::Action::version:
            std::cout << versionText() << std::flush;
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

    return options.isBatch() ? renderBatch (options) : render (options);
}
} // namespace render
