// A batch renders each file as a render of that file alone would, in parallel, and goes on
// past the files that fail.

#include "RenderTestSupport.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

namespace render_test
{
namespace
{
    // A file that cannot be loaded gives an empty block rather than a test failure.
    juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }

    // Each test gets a new scratch folder with three readable takes and one text file posing as a
    // WAV. A failed assertion in SetUp keeps the test body from running.
    class RenderBatch : public testing::Test
    {
    protected:
        void SetUp() override
        {
            const auto voice = readAudio (fixture ("voice.wav"));
            juce::AudioBuffer<float> quieter (voice.samples);
            // A gain of 0.25 is about -12 dB, which sets take-2 apart from take-1 in the peak
            // levels that the summary reports.
            quieter.applyGain (0.25f);
            writeAudio (scratch / "take-1.wav", voice.samples, voice.sampleRate, 24);
            writeAudio (scratch / "take-2.wav", quieter, voice.sampleRate, 16);
            ASSERT_TRUE (fixture ("s24-stereo.aif").copyFileTo (scratch / "take-3.aif"));
            ASSERT_TRUE ((scratch / "notes.wav").replaceWithText ("not audio"));
        }

        // Passes the inputs in their listed order, then the output folder, then the extra options.
        // readStdout picks what the result's text holds: the tests pass true to get the summary
        // lines and false to get the error messages.
        RunResult renderBatch (const char* outDir, const juce::StringArray& extra, bool readStdout) const
        {
            juce::StringArray arguments;

            for (const auto* name : inputs)
                arguments.add (path (scratch / name));

            arguments.addArray ({ "--out-dir", path (scratch / outDir) });
            arguments.addArray (extra);
            return runRenderer (arguments, readStdout);
        }

        // The two bad inputs stand between good ones, so a batch that stopped at its first failure
        // would leave later takes unrendered. absent.wav is named here but SetUp never creates it.
        const std::vector<const char*> inputs { "take-1.wav", "notes.wav", "take-2.wav", "absent.wav", "take-3.aif" };
        ScratchFolder scratch;
    };

    // The inputs that must produce output, in the order in which the folder listing is compared.
    // The listing check passes their count as a literal 3, which has to change along with this
    // array.
    const char* const rendered[] = { "take-1.wav", "take-2.wav", "take-3.aif" };

    TEST_F (RenderBatch, RendersEveryReadableFileAsItsOwnRenderAndReportsTheOthers)
    {
        const auto errors = renderBatch ("out", { "--set", "threshold=-30dB" }, false);
        // The exit code reports the two failures even though the other three files are rendered.
        EXPECT_EQ (errors.exitCode, 2);
        EXPECT_TRUE (
            errors.text.contains ("input '" + path (scratch / "notes.wav") + "' is not a WAV, AIFF or FLAC file"))
            << errors.text;
        EXPECT_TRUE (errors.text.contains ("cannot read input '" + path (scratch / "absent.wav") + "': no such file"))
            << errors.text;
        // An exact listing also proves that the failed inputs leave nothing behind in the output
        // folder.
        EXPECT_EQ (qor::test::entriesOf (scratch / "out"), juce::StringArray (rendered, 3));

        for (const auto* name : rendered)
        {
            // The prefix goes in front so that the extension, and with it the container, stays
            // that of the batch output.
            const auto single = scratch.get().getChildFile (juce::String ("single-") + name);
            const auto result = runRenderer ({ path (scratch / name), path (single), "--set", "threshold=-30dB" });
            ASSERT_EQ (result.exitCode, 0) << result.text;
            // Comparing whole files, not just samples, covers the headers too. It also needs the
            // dither of integer outputs to repeat exactly from one run to the next.
            EXPECT_EQ (bytesOf ((scratch / "out").getChildFile (name)), bytesOf (single)) << name;
        }
    }

    TEST_F (RenderBatch, SaysPerFileInInputOrderWhatItFound)
    {
        const auto summary = renderBatch ("out", {}, true);
        const auto lines = juce::StringArray::fromLines (summary.text.trimEnd());
        ASSERT_EQ (lines.size(), static_cast<int> (inputs.size())) << summary.text;

        // Line i belongs to input i whether it was rendered or failed, so the order in which
        // parallel jobs finish must not show.
        for (size_t i = 0; i < inputs.size(); ++i)
            EXPECT_TRUE (lines[static_cast<int> (i)].startsWith (juce::String (inputs[i]) + "  "))
                << lines[static_cast<int> (i)];

        // take-1 is the voice fixture: about four seconds peaking near -2 dBFS, compressed.
        EXPECT_TRUE (lines[0].startsWith ("take-1.wav  3.97 s  peak in -2.0 dBFS  peak out ")) << lines[0];
        EXPECT_TRUE (lines[0].contains ("  gain reduction up to ")) << lines[0];
        EXPECT_TRUE (lines[1].startsWith ("notes.wav  failed: input '")) << lines[1];
        // take-2 is take-1 at a quarter of its level: -2.0 dBFS less 12.04 dB gives -14.0.
        EXPECT_TRUE (lines[2].contains ("peak in -14.0 dBFS")) << lines[2];
    }

    TEST_F (RenderBatch, GivesTheSameFilesOnOneJobAndOnMany)
    {
        renderBatch ("one", { "--jobs", "1" }, false);
        // Three jobs for five inputs make the jobs run side by side and also take on further files
        // once they are done.
        renderBatch ("many", { "--jobs", "3" }, false);

        for (const auto* name : rendered)
            EXPECT_EQ (bytesOf ((scratch / "one").getChildFile (name)),
                       bytesOf ((scratch / "many").getChildFile (name)))
                << name;
    }

    TEST_F (RenderBatch, RefusesTwoInputsOfOneNameBeforeWritingAnything)
    {
        ASSERT_TRUE ((scratch / "other").createDirectory());
        // The copy has the same file name in another folder, so both inputs map to the one path
        // out/take-1.wav.
        ASSERT_TRUE ((scratch / "take-1.wav").copyFileTo ((scratch / "other").getChildFile ("take-1.wav")));
        // Taken after the test's own folder and copy are in place, so that a later difference can
        // come only from the renderer, such as a newly created output folder.
        const auto before = qor::test::entriesOf (scratch.get());

        const auto result =
            runRenderer ({ path (scratch / "take-1.wav"), path ((scratch / "other").getChildFile ("take-1.wav")),
                           "--out-dir", path (scratch / "out") });
        EXPECT_EQ (result.exitCode, 2);
        EXPECT_TRUE (result.text.contains ("would both be written to '"
                                           + path ((scratch / "out").getChildFile ("take-1.wav")) + "'"))
            << result.text;
        EXPECT_EQ (qor::test::entriesOf (scratch.get()), before);
    }
} // namespace
} // namespace render_test
