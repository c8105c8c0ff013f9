// A render stopped halfway by a signal that ends the program (an interrupt, a closed
// terminal, a broken pipe) leaves no partial or temporary file, and an output that existed
// before keeps its bytes.

#include "RenderProcess.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>

namespace render_test
{
namespace
{
    int hiddenFiles (const juce::File& folder)
    {
        int count = 0;

        for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
            count += file.getFileName().startsWithChar ('.') ? 1 : 0;

        return count;
    }

    struct InterruptCase
    {
        const char* name;
        int signal;
        bool batch; // copies of the take into a folder, all at once
    };

    const InterruptCase interruptCases[] = {
        { "SingleBySIGINT", SIGINT, false },   { "SingleBySIGTERM", SIGTERM, false },
        { "BatchBySIGINT", SIGINT, true },     { "BatchBySIGTERM", SIGTERM, true },
        { "SingleBySIGHUP", SIGHUP, false },   { "SingleBySIGQUIT", SIGQUIT, false },
        { "SingleBySIGPIPE", SIGPIPE, false }, { "SingleBySIGUSR1", SIGUSR1, false },
        { "BatchBySIGHUP", SIGHUP, true },     { "BatchBySIGPIPE", SIGPIPE, true },
    };

    void PrintTo (const InterruptCase& testCase, std::ostream* out) { *out << testCase.name; }

    class RenderInterrupt : public testing::TestWithParam<InterruptCase>
    {
    };

    TEST_P (RenderInterrupt, LeavesNothingBehind)
    {
        const auto& interrupt = GetParam();
        ScratchFolder scratch;

        // Three minutes in blocks of 8 samples: long enough to be caught halfway.
        juce::AudioBuffer<float> take (2, 48000 * 180);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < take.getNumSamples(); ++i)
                take.setSample (ch, i, 0.3f * std::sin (0.01f * static_cast<float> (i)));

        writeAudio (scratch / "take.wav", take, 48000.0);
        ASSERT_TRUE ((scratch / "out.wav").replaceWithText ("an earlier render"));
        juce::StringArray arguments { path (scratch / "take.wav"), "--block", "8" };
        auto written = scratch.get();
        int temporaryFiles = 2; // the output and the meters file

        if (interrupt.batch)
        {
            // More files at once than a single render ever writes.
            constexpr int takes = 6;

            for (int i = 2; i <= takes; ++i)
            {
                const auto copy = scratch.get().getChildFile ("take-" + juce::String (i) + ".wav");
                ASSERT_TRUE ((scratch / "take.wav").copyFileTo (copy));
                arguments.add (path (copy));
            }

            ASSERT_TRUE ((scratch / "mixed").createDirectory());
            written = scratch / "mixed";
            arguments.addArray ({ "--out-dir", path (written), "--jobs", juce::String (takes) });
            temporaryFiles = takes;
        }
        else
        {
            arguments.addArray ({ path (scratch / "out.wav"), "--meters", path (scratch / "meters.csv") });
        }

        const auto before = qor::test::entriesOf (scratch.get());
        const auto writtenBefore = qor::test::entriesOf (written);
        RunningRenderer renderer (bytesOf (arguments));
        ASSERT_TRUE (renderer.started());

        // Waits until the render is writing every file (at most ten seconds), then stops it.
        for (int tries = 0; tries < 1000 && hiddenFiles (written) < temporaryFiles; ++tries)
            juce::Thread::sleep (10);

        ASSERT_EQ (hiddenFiles (written), temporaryFiles) << "the render never wrote all its files at once";
        renderer.sendSignal (interrupt.signal);
        const auto result = renderer.finish();

        EXPECT_EQ (renderer.endingSignal(), interrupt.signal) << "the render finished first: " << result.text;
        EXPECT_EQ (qor::test::entriesOf (scratch.get()), before);
        EXPECT_EQ (qor::test::entriesOf (written), writtenBefore);
        EXPECT_EQ ((scratch / "out.wav").loadFileAsString(), "an earlier render");
    }

    INSTANTIATE_TEST_SUITE_P (Table, RenderInterrupt, testing::ValuesIn (interruptCases),
                              [] (const auto& row) { return std::string (row.param.name); });
} // namespace
} // namespace render_test
