/*
 * Renders several inputs into one folder on worker threads while the calling thread alone handles
 * the display and the messages. Names, parameters and the folder are checked first, and a failure
 * there ends the batch before a render starts. Each input then becomes an entry that one worker
 * fills in and the calling thread reads, with atomics marking what may be read when. Workers draw
 * the next entry from a shared counter, so a long file does not hold up the others. Once the
 * workers are joined, the summaries are printed in input order and the highest exit code becomes
 * the result.
 */
#include "BatchRender.h"

#include "FileRender.h"
#include "InputFiles.h"
#include "Messages.h"
#include "ProgressBar.h"
#include "SystemFiles.h"

#include <atomic>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace render
{
namespace
{
    /** Counts one file's rendered samples where the display can read them. */
    class CountedProgress : public RenderProgress
    {
    public:
        void started (juce::int64, double) override {}
        // The count is a running total, so it replaces the old value instead of adding to it.
        void advanced (juce::int64 samplesDone) override { done = samplesDone; }
        void finished() override {}

        std::atomic<juce::int64> done { 0 };
    };

    // Held by pointer because its atomics make it neither copyable nor movable, and workers keep
    // references to it. The worker that drew the entry writes progress and outcome; reported
    // belongs to the calling thread alone.
    struct BatchFile
    {
        FileJob job;
        juce::int64 length = 0; // what the header says, to weigh the progress
        double seconds = 0.0;
        CountedProgress progress;
        FileOutcome outcome;
        // Set after outcome is complete; until it reads true, the calling thread must not touch
        // outcome while workers run.
        std::atomic<bool> finished { false };
        bool reported = false;
    };

    using BatchFiles = std::vector<std::unique_ptr<BatchFile>>;

    /** Two inputs of one name would be written to one output, the second over the first. */
    CommandStatus checkNamesAreDistinct (const RenderOptions& options)
    {
        // Each pair is compared once, so a/kick.wav and b/kick.wav are refused, and so is one file
        // listed twice.
        for (int i = 0; i < options.inputs.size(); ++i)
            for (int j = 0; j < i; ++j)
                if (options.inputs[i].getFileName() == options.inputs[j].getFileName())
                    return CommandStatus::badInput (
                        "inputs " + quoted (options.inputs[j]) + " and " + quoted (options.inputs[i])
                        + " would both be written to "
                        + quoted (options.outDir.getChildFile (options.inputs[i].getFileName())));

        return CommandStatus::success();
    }

    CommandStatus prepareOutDir (const juce::File& outDir)
    {
        // A path that does not exist yet passes this test and is created below.
        if (const auto status = statusOf (outDir); status.exists() && ! status.isFolder())
            return CommandStatus::badInput ("--out-dir " + quoted (outDir) + " is " + kindOf (status)
                                            + ", not a folder");

        if (const auto error = createFolder (outDir); error != 0)
            return CommandStatus::ioFailure ("cannot create the folder " + quoted (outDir) + ": "
                                             + systemReason (error));

        return CommandStatus::success();
    }

    /** The values are checked once, before any file, and their hints printed once. */
    CommandStatus checkParameters (const RenderOptions& options, juce::StringArray& warnings)
    {
        // This processor only tries the values out and is dropped on return. The warnings go back
        // to the caller so that the same texts can be left out of each file's own report.
        NarveProcessor processor;

        if (auto result = applyParameters (processor, options, warnings); result.failed())
            return CommandStatus::badInput (result.getErrorMessage());

        printWarnings (warnings);
        return CommandStatus::success();
    }

    BatchFiles planFiles (const RenderOptions& options)
    {
        BatchFiles files;

        for (const auto& input : options.inputs)
        {
            auto file = std::make_unique<BatchFile>();
            file->job = { input, options.outDir.getChildFile (input.getFileName()), options.sidechain, {} };

            // An input that cannot be opened keeps its entry with length 0: it adds nothing to the
            // progress, and its failure comes from the render itself, so the other files still
            // run.
            if (const auto opened = openInputFile (input, "input"); opened.reader != nullptr)
            {
                file->length = opened.reader->lengthInSamples;
                file->seconds = static_cast<double> (file->length) / opened.reader->sampleRate;
            }

            files.push_back (std::move (file));
        }

        return files;
    }

    // Without --jobs the core count decides, taken as 1 where the system reports 0. More workers
    // than files would be idle, so 8 cores and 3 files give 3.
    int jobCount (const RenderOptions& options, size_t fileCount)
    {
        const auto cores = static_cast<int> (juce::jmax (1u, std::thread::hardware_concurrency()));
        return juce::jmin (options.jobs > 0 ? options.jobs : cores, static_cast<int> (fileCount));
    }

    // A gain of 0 has no finite level in decibels, hence the word; 0.5 reads as -6.0 dBFS.
    juce::String decibels (float gain)
    {
        return gain > 0.0f ? juce::String (juce::Decibels::gainToDecibels (gain), 1) + " dBFS" : "silent";
    }

    juce::String summaryLine (const BatchFile& file)
    {
        const auto name = readableName (file.job.input.getFileName());
        const auto& outcome = file.outcome;

        if (outcome.status.failed())
            return name + "  failed: " + outcome.status.message;

        const auto& summary = outcome.summary;
        auto line = name + "  " + juce::String (summary.seconds, 2) + " s  peak in " + decibels (summary.inputPeak)
            + "  peak out " + decibels (summary.outputPeak) + "  gain reduction up to "
            + juce::String (summary.largestGainReductionDb, 1) + " dB";

        if (summary.nonFiniteInputSamples > 0)
            line << "  (peaks of the finite samples; " << summary.nonFiniteInputSamples
                 << " not finite, rendered as silence)";

        return line;
    }

    /** Prints what the files that have finished since the last call have to say. */
    void reportFinished (BatchFiles& files, const juce::StringArray& printedOnce, std::optional<ProgressBar>& bar)
    {
        for (auto& file : files)
        {
            // Skips files still being rendered, whose outcome a worker may be writing, and those
            // handled by an earlier call.
            if (file->reported || ! file->finished.load())
                continue;

            file->reported = true;
            auto warnings = file->outcome.warnings;
            const auto& status = file->outcome.status;

            // Parameter warnings come up again with every file; those already printed before the
            // batch are removed by their exact text from this copy, and outcome keeps its full
            // list.
            for (const auto& warning : printedOnce)
                warnings.removeString (warning);

            if (warnings.isEmpty() && ! status.failed())
                continue;

            // The bar is ended before other text is written. It may be updated again afterwards,
            // so finish() can be called more than once on one bar.
            if (bar.has_value())
                bar->finish();

            printWarnings (warnings);

            if (status.failed())
                std::cerr << "qor-narve-render: " << status.message << "\n";
        }
    }

    /** A bar when the whole batch lasts long enough to be worth one. */
    std::optional<ProgressBar> progressBarFor (const BatchFiles& files)
    {
        // The total is in samples, the same measure samplesDone() sums, while the seconds only
        // decide whether a bar is shown.
        juce::int64 total = 0;
        double seconds = 0.0;

        for (const auto& file : files)
        {
            total += file->length;
            seconds += file->seconds;
        }

        if (! ProgressBar::wanted (seconds))
            return {};

        return std::optional<ProgressBar> (std::in_place, total);
    }

    juce::int64 samplesDone (const BatchFiles& files)
    {
        juce::int64 done = 0;

        // Capped at the planned length so that the sum cannot pass the bar's total: 1024 samples
        // done of a planned 1000 count as 1000.
        for (const auto& file : files)
            done += juce::jmin (file->progress.done.load(), file->length);

        return done;
    }

    /** Runs the files on the workers and keeps the display up to date until all are done. */
    void runFiles (BatchFiles& files, const RenderOptions& options, int jobs, const juce::StringArray& printedOnce)
    {
        // The post-increment hands each index to exactly one worker. With 3 files and 2 workers, 0
        // and 1 go out first, 2 to whoever is done sooner, and 3 and 4 end the loops.
        std::atomic<size_t> next { 0 };
        std::mutex mutex;
        std::condition_variable changed;
        int running = jobs;

        const auto work = [&]
        {
            for (auto i = next++; i < files.size(); i = next++)
            {
                auto& file = *files[i];
                // The outcome must be stored before finished is set, since the flag is what lets
                // the calling thread read it.
                file.outcome = renderFile (file.job, options, file.progress);
                file.finished = true;
                changed.notify_one();
            }

            // The count changes under the mutex so that the waiting thread cannot miss the signal
            // between testing it and going to sleep.
            const std::lock_guard<std::mutex> lock (mutex);
            --running;
            changed.notify_one();
        };

        std::vector<std::thread> workers;

        for (int i = 0; i < jobs; ++i)
            workers.emplace_back (work);

        // Workers are already running here, but the bar is planned from length and seconds, which
        // they do not write.
        auto bar = progressBarFor (files);

        for (bool allDone = false; ! allDone;)
        {
            std::unique_lock<std::mutex> lock (mutex);
            // Returns when the last worker has signed off or after 100 ms, whichever is first, so
            // the display moves about ten times a second.
            allDone = changed.wait_for (lock, std::chrono::milliseconds (100), [&] { return running == 0; });
            // Released before printing, so that slow output does not hold up a worker signing off.
            lock.unlock();

            // Also runs in the last round, when every file is finished, so no report is lost.
            reportFinished (files, printedOnce, bar);

            if (bar.has_value() && ! allDone)
                bar->update (samplesDone (files));
        }

        // The workers use this function's locals by reference, and destroying a thread that has
        // not been joined would terminate the program.
        for (auto& worker : workers)
            worker.join();

        if (bar.has_value())
            bar->finish();
    }
} // namespace

CommandStatus renderBatch (const RenderOptions& options)
{
    // The checks that touch no output come first, so a repeated name or a bad value does not leave
    // a new folder behind.
    if (auto status = checkNamesAreDistinct (options); status.failed())
        return status;

    juce::StringArray parameterWarnings;

    if (auto status = checkParameters (options, parameterWarnings); status.failed())
        return status;

    if (auto status = prepareOutDir (options.outDir); status.failed())
        return status;

    auto files = planFiles (options);
    runFiles (files, options, jobCount (options, files.size()), parameterWarnings);

    // Exit codes are ranked by number: one file with 1 and another with 2 give 2.
    int worst = 0;

    for (const auto& file : files)
    {
        std::cout << summaryLine (*file) << "\n";
        worst = juce::jmax (worst, file->outcome.status.exitCode);
    }

    std::cout << std::flush;

    if (worst == 0)
        return CommandStatus::success();

    // Each failure has been reported with its file; the status only says that one happened.
    return { worst, {} };
}
} // namespace render
