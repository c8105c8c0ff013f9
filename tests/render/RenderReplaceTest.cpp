// Replacing an existing OUTPUT keeps what the user set up around it: its permission bits
// and owner, a symbolic link (the render goes to the file it leads to), hard links (every
// name shows the render).

#include "RenderTestSupport.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace render_test
{
namespace
{
    // lstat describes a link itself, not its target. For a missing file the zeros remain, and
    // st_nlink == 0 then means that nothing was there.
    struct stat statusOf (const juce::File& file)
    {
        struct stat info = {};
        ::lstat (path (file).toRawUTF8(), &info);
        return info;
    }

    juce::String linkText (const juce::File& link)
    {
        char text[4096];
        // readlink adds no terminator, so the length sets the end. For anything but a link it
        // returns -1, which becomes an empty text and lets ordinary files go through the same
        // comparison.
        const auto length = ::readlink (path (link).toRawUTF8(), text, sizeof (text));
        return juce::String::fromUTF8 (text, static_cast<int> (juce::jmax<ssize_t> (0, length)));
    }

    // Counts names that begin with a dot, so that a hidden temporary file left beside the render
    // is noticed.
    int hiddenEntries (const juce::File& folder)
    {
        int count = 0;

        for (const auto& name : qor::test::entriesOf (folder))
            count += name.startsWithChar ('.') ? 1 : 0;

        return count;
    }

    /** Where the render must land, and what the user had must still be there. */
    struct Setup
    {
        juce::File output;  // the name given to the renderer
        juce::File written; // the file that must hold the render
    };

    Setup permissionBits (const ScratchFolder& scratch)
    {
        qor::test::writeBytes (scratch / "out.wav", "an earlier render");
        ::chmod (path (scratch / "out.wav").toRawUTF8(), 0640);
        return { scratch / "out.wav", scratch / "out.wav" };
    }

    Setup owner (const ScratchFolder& scratch)
    {
        // The numeric IDs need no matching account, but giving a file away takes root, hence
        // needsRoot in the table.
        qor::test::writeBytes (scratch / "out.wav", "an earlier render");
        ::chown (path (scratch / "out.wav").toRawUTF8(), 4321, 4322);
        return { scratch / "out.wav", scratch / "out.wav" };
    }

    Setup symbolicLink (const ScratchFolder& scratch)
    {
        // The link text is relative and so resolves from the folder that holds the link, not from
        // the working directory.
        qor::test::writeBytes ((scratch / "takes").getChildFile ("take.wav"), "an earlier render");
        ::symlink ("takes/take.wav", path (scratch / "out.wav").toRawUTF8());
        return { scratch / "out.wav", (scratch / "takes").getChildFile ("take.wav") };
    }

    Setup danglingLink (const ScratchFolder& scratch)
    {
        (scratch / "takes").createDirectory();
        ::symlink ("takes/new.wav", path (scratch / "out.wav").toRawUTF8());
        // The folder exists but the file does not, so the renderer has to create it through the
        // link.
        return { scratch / "out.wav", (scratch / "takes").getChildFile ("new.wav") };
    }

    Setup hardLink (const ScratchFolder& scratch)
    {
        qor::test::writeBytes (scratch / "out.wav", "an earlier render");
        ::link (path (scratch / "out.wav").toRawUTF8(), path (scratch / "second-name.wav").toRawUTF8());
        // Both names share one file. Had the renderer put a new file in place of out.wav,
        // second-name.wav would still hold the earlier bytes.
        return { scratch / "out.wav", scratch / "second-name.wav" };
    }

    struct ReplaceCase
    {
        const char* name;
        // Called by the test body, once the fixture has made the scratch folder.
        Setup (*stage) (const ScratchFolder&);
        bool needsRoot = false;
    };

    void PrintTo (const ReplaceCase& testCase, std::ostream* out) { *out << testCase.name; }

    const ReplaceCase replaceCases[] = {
        { "KeepsPermissionBits", permissionBits },
        { "KeepsTheOwner", owner, true },
        { "KeepsASymbolicLinkAndWritesTheFileItLeadsTo", symbolicLink },
        { "WritesTheFileADanglingLinkLeadsTo", danglingLink },
        { "KeepsHardLinks", hardLink },
    };

    class RenderReplace : public testing::TestWithParam<ReplaceCase>
    {
    protected:
        ScratchFolder scratch;
    };

    TEST_P (RenderReplace, KeepsWhatTheUserSetUp)
    {
        // Has to come before staging, as the chown in owner would fail for other users.
        if (GetParam().needsRoot && ::geteuid() != 0)
            GTEST_SKIP() << "only root may give a file to another owner";

        const auto setup = GetParam().stage (scratch);
        // Taken after staging and before the render, so these are the states that must survive it.
        const auto givenBefore = statusOf (setup.output);
        const auto writtenBefore = statusOf (setup.written);
        const auto linkBefore = linkText (setup.output);

        // A render to a fresh name gives the expected bytes, so the same input must produce the
        // same file twice.
        const auto reference = runRenderer ({ path (fixture ("voice.wav")), path (scratch / "reference.wav") });
        const auto result = runRenderer ({ path (fixture ("voice.wav")), path (setup.output) });
        ASSERT_EQ (result.exitCode, 0) << result.text;
        EXPECT_EQ (result.text, "");

        const auto rendered = qor::test::readBytes (scratch / "reference.wav");
        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole audio files.
        EXPECT_TRUE (qor::test::readBytes (setup.output) == rendered) << "the render, through the name given";
        EXPECT_TRUE (qor::test::readBytes (setup.written) == rendered) << "the render, in the file written";

        const auto given = statusOf (setup.output);
        // Just the file type is compared here; the permission bits and owner are checked on the
        // written file below.
        EXPECT_EQ (given.st_mode & S_IFMT, givenBefore.st_mode & S_IFMT) << "a link stays a link";
        EXPECT_EQ (linkText (setup.output), linkBefore);

        // Skipped for the dangling link, whose target had no earlier state to keep.
        if (writtenBefore.st_nlink > 0)
        {
            const auto written = statusOf (setup.written);
            EXPECT_EQ (written.st_mode, writtenBefore.st_mode);
            EXPECT_EQ (written.st_uid, writtenBefore.st_uid);
            EXPECT_EQ (written.st_gid, writtenBefore.st_gid);
            // For the hard link case the count must still be 2.
            EXPECT_EQ (written.st_nlink, writtenBefore.st_nlink);
        }

        EXPECT_EQ (hiddenEntries (scratch.get()), 0);
        // For the links this is the takes folder, where a temporary file beside the real target
        // would be; in the other cases it is the scratch folder again.
        EXPECT_EQ (hiddenEntries (setup.written.getParentDirectory()), 0);
    }

    INSTANTIATE_TEST_SUITE_P (Table, RenderReplace, testing::ValuesIn (replaceCases),
                              [] (const auto& row) { return std::string (row.param.name); });
} // namespace
} // namespace render_test
