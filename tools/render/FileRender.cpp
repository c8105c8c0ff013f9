/*
 * Renders one job from its input to its output and turns every way it can end into a
 * CommandStatus. renderFile ties the job, the options and the outcome together in a Render, which
 * runRender passes through the steps: compare the paths, open the sources, set up a processor,
 * render to files. The order matters, since the buses need the channel counts of the opened files.
 * The first failing step ends the render, and warnings gathered up to then stay in the outcome.
 */
#include "FileRender.h"

#include "InputFiles.h"
#include "Messages.h"
#include "MetersCsv.h"
#include "OutputFiles.h"
#include "ProcessorSetup.h"
#include "RenderLoop.h"
#include "SameFile.h"

#include "processor/ParameterIds.h"

#include <optional>

namespace render
{
namespace
{
    using ReaderPtr = std::unique_ptr<juce::AudioFormatReader>;

    // For steps that judge what the user supplied: a failure ends with exit status 2.
    CommandStatus inputStatus (const juce::Result& result)
    {
        return result.wasOk() ? CommandStatus::success() : CommandStatus::badInput (result.getErrorMessage());
    }

    // For steps that render or write: a failure ends with exit status 1.
    CommandStatus ioStatus (const juce::Result& result)
    {
        return result.wasOk() ? CommandStatus::success() : CommandStatus::ioFailure (result.getErrorMessage());
    }

    /** One render's files and findings while it runs. */
    struct Render
    {
        // The three references belong to renderFile's caller and to renderFile itself, so a Render
        // must not outlive that call.
        const FileJob& job;
        const RenderOptions& options;
        FileOutcome& outcome;
        // sidechain stays null when the job has none, and later steps test for that.
        ReaderPtr input, sidechain;
    };

    /** A file the render writes may not be one it reads, however it is spelled: the take
        would be replaced by its own render. */
    CommandStatus checkNothingIsOverwritten (const FileJob& job)
    {
        const std::pair<const char*, juce::File> written[] = { { "output", job.output },
                                                               { "meters file", job.meters } };
        const std::pair<const char*, juce::File> read[] = { { "input", job.input }, { "sidechain", job.sidechain } };

        // Tries each written file against each read one. File() stands for a file that was not
        // asked for, and such pairs are skipped.
        for (const auto& [writtenRole, writtenFile] : written)
            for (const auto& [readRole, readFile] : read)
                if (writtenFile != juce::File() && readFile != juce::File() && isSameFile (writtenFile, readFile))
                    return CommandStatus::badInput (juce::String (writtenRole) + " " + quoted (writtenFile) + " is the "
                                                    + readRole + " " + quoted (readFile)
                                                    + "; choose another file to write, nothing was written");

        // Both would be moved to the same place, the second over the first. Equal paths settle it
        // at once; isSameFile is asked about paths that are spelled differently.
        if (job.meters != juce::File() && (job.meters == job.output || isSameFile (job.meters, job.output)))
            return CommandStatus::badInput ("the meters file and the output are both " + quoted (job.output));

        return CommandStatus::success();
    }

    /** An input or sidechain file, or the reason it cannot be rendered; a file that holds
        less than its header claims is rendered as far as it goes, with a warning. */
    CommandStatus openSource (const juce::File& file, const juce::String& role, ReaderPtr& reader,
                              juce::StringArray& warnings)
    {
        auto opened = openInputFile (file, role);

        if (opened.reader == nullptr)
            return CommandStatus::badInput (opened.error);

        if (opened.reader->numChannels > 2)
            return CommandStatus::badInput (role + " " + quoted (file) + " has "
                                            + juce::String (opened.reader->numChannels)
                                            + " channels; only mono and stereo are supported");

        // Added only after the channel check, so a refused file gives its error without a warning
        // beside it.
        if (opened.warning.isNotEmpty())
            warnings.add (opened.warning);

        // The reader now belongs to the Render and stays open until the render is over.
        reader = std::move (opened.reader);
        return CommandStatus::success();
    }

    /** The input and, when asked for, the sidechain, which must run at the input's rate. */
    CommandStatus openSources (Render& render)
    {
        const auto& job = render.job;
        auto& warnings = render.outcome.warnings;

        if (auto status = openSource (job.input, "input", render.input, warnings); status.failed())
            return status;

        if (job.sidechain == juce::File())
            return CommandStatus::success();

        if (auto status = openSource (job.sidechain, "sidechain", render.sidechain, warnings); status.failed())
            return status;

        // Nothing here resamples, so a 44100 Hz sidechain is refused for a 48000 Hz input. The
        // rates are floating-point numbers, hence the approximate comparison.
        if (! juce::approximatelyEqual (render.sidechain->sampleRate, render.input->sampleRate))
            return CommandStatus::badInput ("sidechain " + quoted (job.sidechain) + " runs at "
                                            + juce::String (render.sidechain->sampleRate) + " Hz but the input at "
                                            + juce::String (render.input->sampleRate) + " Hz");

        return CommandStatus::success();
    }

    /** A sidechain file is read only for the detector, which listens to it only with the
        external sidechain switched on. */
    juce::Result checkSidechainIsHeard (NarveProcessor& processor, const FileJob& job)
    {
        const auto* externalSidechain =
            processor.getParameterTree().getParameter (qor::ParameterIds::externalSidechain);

        // getValue is normalised to 0 to 1, so a switch counts as on from 0.5. This has to run
        // after the parameters are applied, because a preset or --set may have switched it on.
        if (job.sidechain == juce::File() || externalSidechain->getValue() >= 0.5f)
            return juce::Result::ok();

        return juce::Result::fail ("--sidechain " + quoted (job.sidechain)
                                   + " would not be heard: " + externalSidechain->getName (64) + " is off; add --set "
                                   + qor::ParameterIds::externalSidechain + "=on");
    }

    /** Buses first, then the parameters. */
    CommandStatus setUpProcessor (NarveProcessor& processor, Render& render)
    {
        // 0 channels means no sidechain bus.
        const int sidechainChannels =
            render.sidechain != nullptr ? static_cast<int> (render.sidechain->numChannels) : 0;
        auto result = configureBuses (processor, static_cast<int> (render.input->numChannels), sidechainChannels);

        // Each step runs only if the one before it succeeded, so result holds the first error.
        if (result.wasOk())
            result = applyParameters (processor, render.options, render.outcome.warnings);

        if (result.wasOk())
            result = checkSidechainIsHeard (processor, render.job);

        return inputStatus (result);
    }

    /** The output's container by its extension, and its sample format. */
    CommandStatus chooseOutputFormat (const Render& render, Container& container, SampleFormat& format)
    {
        const auto& output = render.job.output;
        const auto known = containerFor (output);

        if (! known.has_value())
            return CommandStatus::badInput ("output " + quoted (output)
                                            + " has no known extension: write .wav, .aif, .aiff or .flac");

        container = *known;
        // The input's own format, which chooseSampleFormat receives beside the --bits choice; that
        // choice is empty when the option was not given.
        const SampleFormat inputFormat { static_cast<int> (render.input->bitsPerSample),
                                         render.input->usesFloatingPointData };

        if (auto result = chooseSampleFormat (container, render.options.bits, inputFormat, format); result.failed())
            return CommandStatus::badInput ("output " + quoted (output) + ": " + result.getErrorMessage());

        return CommandStatus::success();
    }

    // Names the output and the format, because in a batch this text is printed among those of
    // other files.
    juce::String clippingWarning (const juce::File& output, SampleFormat format, juce::int64 clipped)
    {
        return "output " + quoted (output) + ": " + juce::String (clipped) + " samples clipped at the full scale of "
            + describe (format) + " (lower --set output, or write float with --bits 32f)";
    }

    /** Renders into the temporary files and moves them into place only when all went well. */
    CommandStatus renderToFiles (NarveProcessor& processor, Render& render, RenderProgress& progress)
    {
        Container container {};
        SampleFormat format;

        // Settled before any file is opened for writing, so an unknown extension leaves nothing
        // behind.
        if (auto status = chooseOutputFormat (render, container, format); status.failed())
            return status;

        auto& input = *render.input;
        AudioFileWriter output (render.job.output, container, format);

        if (auto status = ioStatus (output.open (input.sampleRate, static_cast<int> (input.numChannels)));
            status.failed())
            return status;

        // Stays empty without --meters; below, emplace creates the writer and open is called on it
        // in one step.
        std::optional<MetersCsv> meters;

        if (render.job.meters != juce::File())
            if (auto status = ioStatus (meters.emplace (render.job.meters).open()); status.failed())
                return status;

        auto& summary = render.outcome.summary;
        // The length according to the header: 480000 samples at 48000 Hz are 10 seconds.
        summary.seconds = static_cast<double> (input.lengthInSamples) / input.sampleRate;
        // Reported only once the output files are open. A job refused earlier never calls started
        // or finished.
        progress.started (input.lengthInSamples, input.sampleRate);

        const auto afterBlock = [&] (juce::int64 blockIndex, juce::int64 samplesDone)
        {
            // One reading serves both the summary and the meters row, so the two agree.
            const auto reading = MeterReading::take (processor.getEngine());
            summary.largestGainReductionDb = juce::jmax (summary.largestGainReductionDb, reading.gainReductionPeakDb);

            // The time is that of the block's end: with blocks of 512 at 48000 Hz, the second row
            // has 1024 samples done and reads about 0.0213 s.
            if (meters.has_value())
                meters->writeRow (blockIndex, static_cast<double> (samplesDone) / input.sampleRate, reading);

            progress.advanced (samplesDone);
        };

        Peaks peaks;
        const auto rendered = renderBlocks (processor, { input, render.sidechain.get() }, output,
                                            render.options.blockSize, afterBlock, peaks);
        // Called before the result is looked at, so that the display also ends when rendering
        // failed.
        progress.finished();
        summary.inputPeak = peaks.input;
        summary.outputPeak = peaks.output;

        if (auto status = ioStatus (rendered); status.failed())
            return status;

        // The output moves into place only here, after every block has been rendered and written
        // without error.
        if (auto status = ioStatus (output.commit()); status.failed())
            return status;

        if (const auto clipped = output.clippedSamples(); clipped > 0)
            render.outcome.warnings.add (clippingWarning (render.job.output, format, clipped));

        // The meters file is committed last, and not at all if the output's commit failed.
        return meters.has_value() ? ioStatus (meters->commit()) : CommandStatus::success();
    }

    // Compares the paths before anything is opened.
    CommandStatus runRender (Render& render, RenderProgress& progress)
    {
        if (auto status = checkNothingIsOverwritten (render.job); status.failed())
            return status;

        if (auto status = openSources (render); status.failed())
            return status;

        // A fresh processor for each render, so no settings or signal state pass from one file to
        // the next and parallel jobs share none. It is created once the sources are known to be
        // usable.
        NarveProcessor processor;

        if (auto status = setUpProcessor (processor, render); status.failed())
            return status;

        return renderToFiles (processor, render, progress);
    }
} // namespace

// The preset goes first, so that assignments override it: with --set threshold=-24dB the preset's
// own threshold is replaced. Without a preset the processor keeps its defaults. The batch also
// calls this once on a spare processor to check the values before any file is rendered.
juce::Result applyParameters (NarveProcessor& processor, const RenderOptions& options, juce::StringArray& warnings)
{
    if (options.preset.isNotEmpty())
        if (auto result = applyPreset (processor, options.preset); result.failed())
            return result;

    return applyAssignments (processor, options.assignments, warnings);
}

// Reports failures through the outcome's status. Batch workers call this at the same time with the
// same options, which must therefore stay unchanged while they run; each call has its own outcome
// and processor.
FileOutcome renderFile (const FileJob& job, const RenderOptions& options, RenderProgress& progress)
{
    FileOutcome outcome;
    Render render { job, options, outcome, {}, {} };
    outcome.status = runRender (render, progress);
    return outcome;
}
} // namespace render
