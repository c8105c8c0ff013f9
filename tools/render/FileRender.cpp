/*
 * Takes one render from its first checks to the finished files. File clashes, write targets,
 * sources and then the processor's buses and parameters are dealt with in that order; each step
 * returns a CommandStatus, and the first failure ends the render. A Render struct carries the
 * opened sources, the targets and the outcome from step to step. The audio then goes block by
 * block into an AudioFileWriter, with an optional row of meters per block, and both files are
 * committed in one call after both have finished. Warnings collect in the outcome along the way.
 */
#include "FileRender.h"

#include "InputFiles.h"
#include "Messages.h"
#include "MetersCsv.h"
#include "OutputFiles.h"
#include "OutputTarget.h"
#include "ProcessorSetup.h"
#include "RenderLoop.h"
#include "SameFile.h"

#include "processor/ParameterIds.h"

#include <cmath>
#include <optional>

namespace render
{
namespace
{
    // For what is found wrong with the request or its sources: a failure becomes exit status 2.
    CommandStatus inputStatus (const juce::Result& result)
    {
        return result.wasOk() ? CommandStatus::success() : CommandStatus::badInput (result.getErrorMessage());
    }

    // For opening, filling and committing the files written: a failure becomes exit status 1.
    CommandStatus ioStatus (const juce::Result& result)
    {
        return result.wasOk() ? CommandStatus::success() : CommandStatus::ioFailure (result.getErrorMessage());
    }

    /** One render's files and findings while it runs. */
    struct Render
    {
        // The first three members are references, so the job, the options and the outcome must
        // outlive the struct. renderFile fills the members by position, so their order matters
        // there.
        const FileJob& job;
        const RenderOptions& options;
        FileOutcome& outcome;
        OpenedInput input, sidechain;
        OutputTarget output, meters;
    };

    /** A file the render writes may not be one it reads, however it is spelled: the take
        would be replaced by its own render. */
    CommandStatus checkNothingIsOverwritten (const FileJob& job)
    {
        const std::pair<const char*, juce::File> written[] = { { "output", job.output },
                                                               { "meters file", job.meters } };
        const std::pair<const char*, juce::File> read[] = { { "input", job.input }, { "sidechain", job.sidechain } };

        // Tests each written file against each read one, four pairs in all. An empty File stands
        // for one that was not asked for and is skipped, so two absent files do not count as a
        // clash.
        for (const auto& [writtenRole, writtenFile] : written)
            for (const auto& [readRole, readFile] : read)
                if (writtenFile != juce::File() && readFile != juce::File() && isSameFile (writtenFile, readFile))
                    return CommandStatus::badInput (juce::String (writtenRole) + " " + quoted (writtenFile) + " is the "
                                                    + readRole + " " + quoted (readFile)
                                                    + "; choose another file to write, nothing was written");

        // The loop above compares only written files with read ones, so the two written files need
        // a test of their own. Equal paths settle it without asking isSameFile.
        if (job.meters != juce::File() && (job.meters == job.output || isSameFile (job.meters, job.output)))
            return CommandStatus::badInput ("the meters file and the output are both " + quoted (job.output));

        return CommandStatus::success();
    }

    /** The files written, through their links; each must be a regular file or not exist yet. */
    CommandStatus findTargets (Render& render)
    {
        const auto& job = render.job;
        render.output = findOutputTarget (job.output, "output");

        if (! render.output.ok())
            return CommandStatus::badInput (render.output.error);

        if (job.meters == juce::File())
            return CommandStatus::success();

        render.meters = findOutputTarget (job.meters, "meters file");

        if (! render.meters.ok())
            return CommandStatus::badInput (render.meters.error);

        // Compares the resolved targets, not the paths given: two different names can lead to one
        // file through links, and one result would then take the place of the other.
        if (render.meters.target == render.output.target)
            return CommandStatus::badInput ("the meters file " + quoted (job.meters) + " and the output "
                                            + quoted (job.output) + " lead to one file "
                                            + quoted (render.output.target));

        return CommandStatus::success();
    }

    /** An input or sidechain file, or the reason it cannot be rendered; a file that holds
        less than its header claims is rendered as far as it goes, with a warning. */
    CommandStatus openSource (const juce::File& file, const juce::String& role, OpenedInput& source,
                              juce::StringArray& warnings)
    {
        // Stored in the Render even on failure; the error text is taken from it below, and the
        // reader is later used from there by the render itself.
        source = openInputFile (file, role);

        if (source.reader == nullptr)
            return CommandStatus::badInput (source.error);

        // Checked here for input and sidechain alike, so the channel counts passed on to the buses
        // and the writer are at most 2.
        if (source.reader->numChannels > 2)
            return CommandStatus::badInput (role + " " + quoted (file) + " has "
                                            + juce::String (source.reader->numChannels)
                                            + " channels; only mono and stereo are supported");

        // Added only once the file has been accepted; a refused file reports its error alone.
        if (source.warning.isNotEmpty())
            warnings.add (source.warning);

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

        const auto sidechainRate = render.sidechain.reader->sampleRate;
        const auto inputRate = render.input.reader->sampleRate;

        // Nothing here resamples, so a 48000 Hz sidechain with a 44100 Hz input is refused. The
        // comparison is approximate, to let rates pass that differ only by floating-point
        // rounding.
        if (! juce::approximatelyEqual (sidechainRate, inputRate))
            return CommandStatus::badInput ("sidechain " + quoted (job.sidechain) + " runs at "
                                            + juce::String (sidechainRate) + " Hz but the input at "
                                            + juce::String (inputRate) + " Hz");

        return CommandStatus::success();
    }

    /** A sidechain file is read only for the detector, which listens to it only with the
        external sidechain switched on. */
    juce::Result checkSidechainIsHeard (NarveProcessor& processor, const FileJob& job)
    {
        // The id must name a parameter of the tree, as the pointer is used without a test.
        const auto* externalSidechain =
            processor.getParameterTree().getParameter (qor::ParameterIds::externalSidechain);

        // getValue is normalised to the range 0 to 1, so a switch counts as on from 0.5 upwards.
        if (job.sidechain == juce::File() || externalSidechain->getValue() >= 0.5f)
            return juce::Result::ok();

        return juce::Result::fail ("--sidechain " + quoted (job.sidechain)
                                   + " would not be heard: " + externalSidechain->getName (64) + " is off; add --set "
                                   + qor::ParameterIds::externalSidechain + "=on");
    }

    /** Buses first, then the parameters. */
    CommandStatus setUpProcessor (NarveProcessor& processor, Render& render)
    {
        const auto* sidechain = render.sidechain.reader.get();
        // With no sidechain reader the count is 0, which asks configureBuses for a layout without
        // a sidechain.
        const int sidechainChannels = sidechain != nullptr ? static_cast<int> (sidechain->numChannels) : 0;
        auto result =
            configureBuses (processor, static_cast<int> (render.input.reader->numChannels), sidechainChannels);

        if (result.wasOk())
            result = applyParameters (processor, render.options, render.outcome.warnings);

        // Has to follow applyParameters, because the preset or a --set may be what switches the
        // external sidechain on. Asked earlier, it would see the default and could refuse a valid
        // command.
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
                                            + " has no known extension: write .wav, .aif, .aiff, .aifc or .flac");

        container = *known;
        // The input's own format is handed over as well, for the case where no --bits was given
        // and the output follows the input.
        const SampleFormat inputFormat { static_cast<int> (render.input.reader->bitsPerSample),
                                         render.input.reader->usesFloatingPointData };

        if (auto result = chooseSampleFormat (container, render.options.bits, inputFormat, format); result.failed())
            return CommandStatus::badInput ("output " + quoted (output) + ": " + result.getErrorMessage());

        return CommandStatus::success();
    }

    juce::String clippingWarning (const juce::File& output, SampleFormat format, juce::int64 clipped)
    {
        return "output " + quoted (output) + ": " + juce::String (clipped) + " samples clipped at the full scale of "
            + describe (format) + " (lower --set output, or write float with --bits 32f)";
    }

    // Names every container but FLAC as WAV, so it suits only a container that rounds the rate.
    // Another one that does so would need its own name here.
    juce::String rateWarning (const Render& render, Container container, double storedRate)
    {
        return render.input.name + " runs at " + juce::String (render.input.reader->sampleRate, 3) + " Hz, but "
            + (container == Container::flac ? "FLAC" : "WAV") + " stores whole hertz: output "
            + quoted (render.job.output) + " says " + juce::String (juce::roundToInt (storedRate))
            + " Hz (write .aif, .aiff or .aifc to keep the rate)";
    }

    /** What became of the samples that were no number or infinite, when there were any. */
    void addNonFiniteWarning (const OpenedInput& source, const NonFiniteSamples& found, const char* renderedAs,
                              juce::StringArray& warnings)
    {
        // firstFrame has a meaning only when something was counted, so the zero case leaves before
        // it is used.
        if (found.count == 0)
            return;

        // Turns the frame into a time at the source's own rate: frame 66150 at 44100 Hz is
        // reported as 1.500 s.
        const auto seconds = static_cast<double> (found.firstFrame) / source.reader->sampleRate;
        warnings.add (source.name + ": " + juce::String (found.count)
                      + " samples are not finite numbers (NaN or infinite), the first at " + juce::String (seconds, 3)
                      + " s (frame " + juce::String (found.firstFrame) + "); they were " + renderedAs);
    }

    // Copies the loop's findings into the outcome. It runs before the loop's result is looked at,
    // so a render that failed halfway still reports the peaks and non-finite samples met until
    // then.
    void noteFindings (Render& render, const RenderFindings& findings)
    {
        auto& summary = render.outcome.summary;
        summary.inputPeak = findings.inputPeak;
        summary.outputPeak = findings.outputPeak;
        summary.nonFiniteInputSamples = findings.inputNonFinite.count;

        auto& warnings = render.outcome.warnings;
        addNonFiniteWarning (render.input, findings.inputNonFinite,
                             "rendered as silence (written as 0), and the peaks are those of the finite samples",
                             warnings);

        if (render.sidechain.reader != nullptr)
            addNonFiniteWarning (render.sidechain, findings.sidechainNonFinite, "fed to the detector as silence",
                                 warnings);
    }

    /** Renders into the temporary files and puts them into place only when all went well. */
    CommandStatus renderToFiles (NarveProcessor& processor, Render& render, RenderProgress& progress)
    {
        Container container {};
        SampleFormat format;

        // Settled before the writer is opened, so an unknown extension or an unsuitable sample
        // format ends the render with no output begun.
        if (auto status = chooseOutputFormat (render, container, format); status.failed())
            return status;

        auto& input = *render.input.reader;
        const auto storedRate = storedSampleRate (container, input.sampleRate);

        // Any difference counts, even a fraction of a hertz, since the output would then play at a
        // slightly different speed from the input. The render goes on with a warning.
        if (std::abs (storedRate - input.sampleRate) > 0.0)
            render.outcome.warnings.add (rateWarning (render, container, storedRate));

        AudioFileWriter output (render.output, container, format);

        // The file is opened with the rate its container can store, while times and progress below
        // keep using the input's exact rate.
        if (auto status = ioStatus (output.open (storedRate, static_cast<int> (input.numChannels))); status.failed())
            return status;

        // Stays empty when no meters file was asked for; the later steps test this optional and
        // not the job's path.
        std::optional<MetersCsv> meters;

        if (render.job.meters != juce::File())
            if (auto status = ioStatus (meters.emplace (render.meters).open()); status.failed())
                return status;

        auto& summary = render.outcome.summary;
        // For a cut FLAC file lengthInSamples has already been lowered to the frames present, so
        // the duration and the progress total cover what is really rendered.
        summary.seconds = static_cast<double> (input.lengthInSamples) / input.sampleRate;
        progress.started (input.lengthInSamples, input.sampleRate);

        const auto afterBlock = [&] (juce::int64 blockIndex, juce::int64 samplesDone)
        {
            // Taken once per block and shared by the summary and the CSV row, so both speak of the
            // same reading.
            const auto reading = MeterReading::take (processor.getEngine());
            // A running maximum over the blocks that starts from the summary's 0.
            summary.largestGainReductionDb = juce::jmax (summary.largestGainReductionDb, reading.gainReductionPeakDb);

            // The row's time is samplesDone over the input's rate: 24000 samples at 48000 Hz give
            // 0.5 s.
            if (meters.has_value())
                meters->writeRow (blockIndex, static_cast<double> (samplesDone) / input.sampleRate, reading);

            progress.advanced (samplesDone);
        };

        RenderFindings findings;
        // A null pointer tells the loop that there is no sidechain, whereas the input is always
        // passed.
        const auto* sidechain = render.sidechain.reader != nullptr ? &render.sidechain : nullptr;
        const auto rendered = renderBlocks (processor, { render.input, sidechain }, output, render.options.blockSize,
                                            afterBlock, findings);
        // Comes before the result is tested, so a progress display that was started is also told
        // of the end when rendering fails.
        progress.finished();
        noteFindings (render, findings);

        if (auto status = ioStatus (rendered); status.failed())
            return status;

        // Finishing may fail too, so it has to succeed for both files before either is put into
        // place.
        if (auto status = ioStatus (output.finish()); status.failed())
            return status;

        // Plain pointers into output and meters, which own the files and must stay alive until the
        // commit below is done.
        std::vector<ReplacedFile*> files { &output.file() };

        if (meters.has_value())
        {
            if (auto status = ioStatus (meters->finish()); status.failed())
                return status;

            files.push_back (&meters->file());
        }

        // One call for both files, so that audio and meters from different renders do not end up
        // side by side.
        if (auto status = ioStatus (commitTogether (files)); status.failed())
            return status;

        // Reported only after the commit, as the message speaks of an output that exists.
        if (const auto clipped = output.clippedSamples(); clipped > 0)
            render.outcome.warnings.add (clippingWarning (render.job.output, format, clipped));

        return CommandStatus::success();
    }

    CommandStatus runRender (Render& render, RenderProgress& progress)
    {
        // Comes first, since it needs only the job's paths and refuses a clash before a source is
        // opened or an output begun.
        if (auto status = checkNothingIsOverwritten (render.job); status.failed())
            return status;

        if (auto status = findTargets (render); status.failed())
            return status;

        if (auto status = openSources (render); status.failed())
            return status;

        // A local of this call, so no settings or signal state pass from one render to another
        // running beside it. It is built only after the sources have opened.
        NarveProcessor processor;

        if (auto status = setUpProcessor (processor, render); status.failed())
            return status;

        return renderToFiles (processor, render, progress);
    }

    /** The detector listens to the input when the sidechain bus has nothing to give it. */
    juce::String externalSidechainHint (NarveProcessor& processor, const RenderOptions& options)
    {
        const auto* externalSidechain =
            processor.getParameterTree().getParameter (qor::ParameterIds::externalSidechain);

        // Only a real render can lack a sidechain file; when a preset is saved or parameters are
        // listed, the switch may be on without a hint.
        if (options.action != RenderOptions::Action::render || options.sidechain != juce::File()
            || externalSidechain->getValue() < 0.5f)
            return {};

        return externalSidechain->getName (64) + " is on but there is no --sidechain: the detector hears the input, "
            + "as with it off; add --sidechain SC.wav";
    }
} // namespace

juce::Result applyParameters (NarveProcessor& processor, const RenderOptions& options, juce::StringArray& warnings)
{
    if (options.preset.isNotEmpty())
        if (auto result = applyPreset (processor, options.preset); result.failed())
            return result;

    // Runs after the preset so that a --set overrides the value the preset gave. A failure returns
    // at once and leaves the processor with whatever was applied before it.
    if (auto result = applyAssignments (processor, options.assignments, warnings); result.failed())
        return result;

    // Reads the switch as preset and assignments left it, so it has to come last.
    if (const auto hint = externalSidechainHint (processor, options); hint.isNotEmpty())
        warnings.add (hint);

    return juce::Result::ok();
}

FileOutcome renderFile (const FileJob& job, const RenderOptions& options, RenderProgress& progress)
{
    FileOutcome outcome;
    // The four empty braces are the input, the sidechain, the output and the meters. The outcome
    // is bound by reference, so warnings and summary values gathered before a failure still reach
    // the caller.
    Render render { job, options, outcome, {}, {}, {}, {} };
    outcome.status = runRender (render, progress);
    return outcome;
}
} // namespace render
