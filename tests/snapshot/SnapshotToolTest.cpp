/*
 * Runs the snapshot tool as a separate process and checks what a caller can observe: exit status,
 * printed text, the picture file and the documents folder. Each test passes its arguments to
 * runSnapshotTool and judges the returned ToolRun. The fixture places the picture beside the
 * documents folder rather than in it, so writing the picture cannot create the folder whose
 * absence the last test checks.
 */
#include "support/FileTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qor::test
{
namespace
{
    struct ToolRun
    {
        // Stays -1 when the process cannot be started, which matches neither the 0 nor the 2 that
        // the tests expect.
        int exitCode = -1;
        juce::String output;
    };

    ToolRun runSnapshotTool (const juce::StringArray& arguments)
    {
        juce::StringArray command { QOR_SNAPSHOT_TOOL };
        command.addArray (arguments);

        juce::ChildProcess process;
        ToolRun run;

        if (! process.start (command))
            return run;

        // Reading comes before waiting: it drains the pipe until the tool closes its output, so a
        // long message cannot fill the pipe and stall the tool.
        run.output = process.readAllProcessOutput();
        process.waitForProcessToFinish (10000);
        run.exitCode = static_cast<int> (process.getExitCode());
        return run;
    }

    class SnapshotTool : public CleanDocuments
    {
    protected:
        void SetUp() override
        {
            CleanDocuments::SetUp();
            // A picture left by an earlier run would let a test pass without the tool having drawn
            // anything.
            picture.deleteFile();
        }

        void TearDown() override { picture.deleteFile(); }

        juce::File picture = documents().getSiblingFile ("snapshot.png");
    };
} // namespace

TEST_F (SnapshotTool, RendersTheEditorAtTheGivenWidth)
{
    const auto run = runSnapshotTool (
        { "--theme", "light", "--width", "660", "--preset", "noise gate only", "--tone", picture.getFullPathName() });

    ASSERT_EQ (run.exitCode, 0) << run.output;
    // A missing or unreadable file gives a null image of width 0, so the size checks below fail as
    // well.
    const auto image = juce::ImageFileFormat::loadFrom (picture);
    EXPECT_EQ (image.getWidth(), 660);
    EXPECT_EQ (image.getHeight(), 420);
}

TEST_F (SnapshotTool, RefusesBadOptionsWithExitStatusTwo)
{
    // Width 659 is one below the 660 accepted above, "900px" has digits followed by text, and the
    // last two cases lack a width value and any argument at all.
    const juce::StringArray cases[] = {
        { "--theme", "blue", picture.getFullPathName() },
        { "--width", "659", picture.getFullPathName() },
        { "--width", "1761", picture.getFullPathName() },
        { "--width", "900px", picture.getFullPathName() },
        { "--preset", "No Such Preset", picture.getFullPathName() },
        { "--loud", picture.getFullPathName() },
        { "--width" },
        {},
    };

    for (const auto& arguments : cases)
    {
        const auto run = runSnapshotTool (arguments);
        EXPECT_EQ (run.exitCode, 2) << arguments.joinIntoString (" ");
        EXPECT_TRUE (run.output.startsWith ("qor-narve-snapshot: ")) << run.output;
    }

    // The cases share one path, so this single check after the loop catches a picture written by
    // any of them.
    EXPECT_FALSE (picture.exists());
}

TEST_F (SnapshotTool, LeavesTheUsersFilesAlone)
{
    // The run must succeed first, since a tool that stopped early would also leave no folder
    // behind.
    ASSERT_EQ (runSnapshotTool ({ "--width", "1200", picture.getFullPathName() }).exitCode, 0);

    EXPECT_FALSE (documents().exists());
}
} // namespace qor::test
