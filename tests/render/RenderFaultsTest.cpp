// Faults met after the render has begun or in what OUTPUT names: each is reported in one
// line with the file, the step and the system's reason, and every file the user had is
// left as it was, with no temporary file beside it.

#include "RenderTestSupport.h"
#include "StagedFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

namespace render_test
{
namespace
{
    using Fault = FaultyFolder::Fault;

    // One row of the table: what to stage, how to call the renderer and what it must answer.
    struct FaultCase
    {
        const char* name;
        std::optional<Fault> fault;         // staged on the folder "small"
        std::vector<const char*> arguments; // "@name": in the scratch folder; "!name": in "small"
        int exitCode;
        const char* message; // "{reason}": the system's words for the fault's errno
    };

    // GoogleTest finds this by the argument's type, so it must stay in the namespace of FaultCase;
    // without it a failing row would be printed as raw bytes.
    void PrintTo (const FaultCase& testCase, std::ostream* out) { *out << testCase.name; }

    // Large enough for the 16-bit render of the voice (175 kB), too small for its meters
    // at blocks of 8 samples or its 32-bit float render.
    constexpr long smallSize = 256 * 1024;

    // Rows with exit code 2 name something of the wrong kind, a folder or a pipe; rows with 1 fail
    // while a file is being created or written. The voice at 16 bits takes 175 kB, so as 32-bit
    // float it takes about 350 kB and overruns the small disk's 262 kB. A message may be just a
    // part of the printed line, since the test looks for it inside the output.
    const FaultCase faultCases[] = {
        { "MetersFileOnAFullDisk",
          Fault::full,
          { "@voice.wav", "@out.wav", "--meters", "!meters.csv", "--block", "8" },
          1,
          "cannot write meters file '@small/meters.csv': writing a row failed: {reason}" },
        { "OutputOnAFullDisk",
          Fault::full,
          { "@voice.wav", "!out.wav", "--bits", "32f", "--meters", "@meters.csv" },
          1,
          "cannot write output '@small/out.wav': writing the audio failed: {reason}" },
        { "BatchOnAFullDisk",
          Fault::full,
          { "@voice.wav", "--out-dir", "!", "--bits", "32f" },
          1,
          "cannot write output '@small/voice.wav': writing the audio failed: {reason}" },
        { "OutputOnAReadOnlyDisk",
          Fault::readOnly,
          { "@voice.wav", "!out.wav" },
          1,
          "cannot write output '@small/out.wav': creating a temporary file in '@small' failed: {reason}" },
        { "MetersFileOnAReadOnlyDisk",
          Fault::readOnly,
          { "@voice.wav", "@out.wav", "--meters", "!meters.csv" },
          1,
          "cannot write meters file '@small/meters.csv': creating a temporary file in '@small' failed: {reason}" },
        { "OutputFolderMissing",
          {},
          { "@voice.wav", "@missing/out.wav" },
          1,
          "cannot write output '@missing/out.wav': creating a temporary file in '@missing' failed: No such file or "
          "directory" },
        { "OutputIsAFolder",
          {},
          { "@voice.wav", "@folder.wav", "--meters", "@meters.csv" },
          2,
          "output '@folder.wav' is a folder, not a file; name a file to write, nothing was written" },
        { "OutputIsALinkToAFolder",
          {},
          { "@voice.wav", "@link-to-folder.wav" },
          2,
          "output '@link-to-folder.wav' (a symbolic link to '@folder.wav') is a folder, not a file" },
        { "OutputIsANamedPipe",
          {},
          { "@voice.wav", "@pipe.wav" },
          2,
          "output '@pipe.wav' is a named pipe, not a file" },
        { "MetersFileIsAFolder",
          {},
          { "@voice.wav", "@out.wav", "--meters", "@folder.wav" },
          2,
          "meters file '@folder.wav' is a folder, not a file" },
        { "BatchOutputIsAFolder",
          {},
          { "@voice.wav", "--out-dir", "@batch" },
          2,
          "output '@batch/voice.wav' is a folder, not a file" },
        { "InputIsANamedPipe",
          {},
          { "@pipe.wav", "@out.wav" },
          2,
          "cannot read input '@pipe.wav': it is a named pipe, not a file" },
    };

    // Every row starts from a fresh scratch folder holding all the files, folders and links that
    // any row names, so the snapshots also cover those that the row does not use.
    class RenderFaults : public testing::TestWithParam<FaultCase>
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (fixture ("voice.wav").copyFileTo (scratch / "voice.wav"));
            ASSERT_TRUE ((scratch / "out.wav").replaceWithText ("an earlier render"));
            ASSERT_TRUE ((scratch / "meters.csv").replaceWithText ("block\n0\n"));
            ASSERT_TRUE ((scratch / "folder.wav").createDirectory());
            ASSERT_TRUE ((scratch / "folder.wav").createSymbolicLink (scratch / "link-to-folder.wav", true));
            // In a batch the output takes the input's name, so a folder called voice.wav sits
            // exactly where the render of voice.wav would go.
            ASSERT_TRUE ((scratch / "batch").getChildFile ("voice.wav").createDirectory());
            // Opening a pipe to read blocks until someone opens it to write. Nobody does here, so
            // a renderer that opened it before looking at its kind would hang.
            ASSERT_EQ (::mkfifo (path (scratch / "pipe.wav").toRawUTF8(), 0644), 0);

            // Rows without a fault leave the pointer null, which the test and expectedMessage()
            // check before using it.
            if (const auto fault = GetParam().fault)
            {
                small = std::make_unique<FaultyFolder> (scratch / "small", *fault, smallSize);

                // The skip returns from SetUp(), and GoogleTest then leaves out the test body too.
                if (! small->canStage())
                    GTEST_SKIP() << "a read-only folder needs a mount or a user other than root";

                // These must be written before the test calls turnOn(), as afterwards the folder
                // is meant to refuse writing.
                ASSERT_TRUE ((scratch / "small").getChildFile ("out.wav").replaceWithText ("an earlier render"));
                ASSERT_TRUE ((scratch / "small").getChildFile ("meters.csv").replaceWithText ("block\n0\n"));
            }
        }

        // "@out.wav" becomes the path of out.wav in the scratch folder, and "--block" passes
        // unchanged. A bare "!" leaves an empty child name, which gives the folder "small" itself,
        // as the batch row needs for --out-dir.
        juce::String expand (const char* argument) const
        {
            const juce::String text (argument);

            if (text.startsWithChar ('@'))
                return path (scratch / (argument + 1));

            if (text.startsWithChar ('!'))
                return path ((scratch / "small").getChildFile (text.substring (1)));

            return text;
        }

        // "@small/out.wav" becomes the full path the renderer prints. The reason goes in last, so
        // the system's own words are not searched for "@". Without a staged fault it is empty, and
        // the rows of that kind have no "{reason}" to fill: the missing folder's row spells its
        // reason out.
        juce::String expectedMessage() const
        {
            const auto reason = small != nullptr ? juce::String (std::strerror (small->reason())) : juce::String();
            return juce::String (GetParam().message)
                .replace ("@", path (scratch.get()) + "/")
                .replace ("{reason}", reason);
        }

        ScratchFolder scratch;
        // Lies inside the scratch folder and is declared after it, so it is destroyed first, while
        // the folder around it still exists.
        std::unique_ptr<FaultyFolder> small;
    };

    TEST_P (RenderFaults, SaysWhyInOneLineAndLeavesEveryFileAsItWas)
    {
        juce::StringArray arguments;

        for (const auto* argument : GetParam().arguments)
            arguments.add (expand (argument));

        // Both snapshots are taken with the fault off, so a difference between them comes from the
        // render and not from the staging.
        const auto before = snapshotOf (scratch.get());

        if (small != nullptr)
            small->turnOn();

        const auto result = runRenderer (arguments);

        // Turned off before the first check, so the files in "small" can be read again for the
        // second snapshot whatever the checks find.
        if (small != nullptr)
            small->turnOff();

        EXPECT_EQ (result.exitCode, GetParam().exitCode) << result.text;
        EXPECT_TRUE (result.text.contains ("qor-narve-render: " + expectedMessage())) << result.text;
        // The message's own line end is trimmed first; a line break that remains means a second
        // line was printed.
        EXPECT_EQ (result.text.trimEnd().indexOfChar ('\n'), -1) << result.text;
        EXPECT_EQ (snapshotOf (scratch.get()), before);
    }

    // The names become part of the test names, so they must be unique and hold only letters,
    // digits and underscores.
    INSTANTIATE_TEST_SUITE_P (Table, RenderFaults, testing::ValuesIn (faultCases),
                              [] (const auto& row) { return std::string (row.param.name); });
} // namespace
} // namespace render_test
