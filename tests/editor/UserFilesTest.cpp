/*
 * Runs the settings-file functions on real files below the fixture's documents folder and checks
 * paths, parsing and what writes leave behind. The two reading tables describe a starting state as
 * a Content, let prepare() put it on disk and compare the reader's answer. The other tests set up
 * their own obstacle, such as a pipe or a blocked folder, and check the result together with the
 * entries that remain. Each table case first removes what the last one left.
 */
#include "support/FileTestSupport.h"

#include "editor/UserFiles.h"

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace qor::test
{
namespace
{
    class UserFiles : public CleanDocuments
    {
    };

    /** What a settings file holds before it is read: bytes, a folder of its name, or nothing. */
    struct Content
    {
        std::optional<std::string> bytes;
        bool folder = false;
    };

    const Content noFile {};
    const Content folderOfThatName { std::nullopt, true };
    // A literal is cut at its first NUL when it becomes a std::string, so content with NUL bytes
    // has to come from utf16().
    Content text (std::string bytes) { return { std::move (bytes), false }; }

    // Returns void because ASSERT_TRUE needs it; a failure there leaves prepare() but not the
    // calling test. Creating "inside" makes its missing parents too, which turns the file's own
    // path into a folder.
    void prepare (const juce::File& file, const Content& content)
    {
        if (content.folder)
            ASSERT_TRUE (file.getChildFile ("inside").create());
        else if (content.bytes)
            writeBytes (file, *content.bytes);
    }

    std::string utf16 (const std::string& ascii, bool bigEndian)
    {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";

        // The braces build a string of exactly two chars, so the NUL survives: 'l' (0x6C) becomes
        // 00 6C big-endian and 6C 00 little-endian. Correct for ASCII input only.
        for (const auto c : ascii)
            bytes += bigEndian ? std::string { '\0', c } : std::string { c, '\0' };

        return bytes;
    }
} // namespace

TEST_F (UserFiles, FolderIsCreatedWithItsParentsOnEveryCall)
{
    const auto expected = documents().getChildFile ("OSKAVO").getChildFile ("QOR");

    for (int call = 0; call < 2; ++call)
    {
        EXPECT_EQ (UserDataFolder(), expected);
        EXPECT_TRUE (expected.isDirectory());
        // Makes the second pass prove that the folder is created again, not just found.
        documents().deleteRecursively();
    }

    EXPECT_EQ (windowSizeFile(), expected.getChildFile ("window_QOR-NARVE.txt"));
    EXPECT_EQ (themeFile(), expected.getChildFile ("theme.txt"));
    EXPECT_EQ (entriesOf (expected), juce::StringArray()) << "asking for a path writes no file";
}

TEST_F (UserFiles, ThemeFileSelectsLightOnlyForTheWordLight)
{
    const struct
    {
        const char* what;
        Content content;
        bool light;
    } cases[] = {
        { "as written", text ("light"), true },
        { "capitalised, line feed", text ("Light\n"), true },
        { "CR LF", text ("Light\r\n"), true },
        { "spaces and tabs", text (" \tLIGHT  "), true },
        { "UTF-8 byte-order mark", text ("\xEF\xBB\xBFlight"), true },
        { "UTF-16 little-endian", text (utf16 ("Light\r\n", false)), true },
        { "UTF-16 big-endian", text (utf16 ("light", true)), true },
        { "dark", text ("dark"), false },
        { "more words", text ("light dark"), false },
        { "longer word", text ("lighter"), false },
        { "empty", text (""), false },
        { "no file", noFile, false },
        { "folder named theme.txt", folderOfThatName, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        themeFile().deleteRecursively();
        prepare (themeFile(), c.content);
        EXPECT_EQ (readsAsLightTheme (themeFile()), c.light);
    }
}

TEST_F (UserFiles, WindowWidthIsTheLeadingIntegerWhenWithinRange)
{
    // Widths from 660 to 1760 count; the rest give 1100. Cut to 64 bits, 2^64 + 1200 would be 1200
    // and pass as a width. C0 B5, E0 80 B5 and F0 80 80 B5 each carry the bits of 0x35, '5', so a
    // lenient decoder would read 1555, while the lone 1 is too small. The byte-order mark is a
    // separate literal because \xBF1234 would be one hex escape.
    const struct
    {
        const char* what;
        Content content;
        int width;
    } cases[] = {
        { "no file", noFile, 1100 },
        { "folder named like the file", folderOfThatName, 1100 },
        { "as written", text ("1200"), 1200 },
        { "trimmed", text (" 900\n"), 900 },
        { "1000", text ("1000"), 1000 },
        { "lowest", text ("660"), 660 },
        { "highest", text ("1760"), 1760 },
        { "below", text ("659"), 1100 },
        { "above", text ("1761"), 1100 },
        { "far above", text ("2000"), 1100 },
        { "unit after the digits", text ("1200px"), 1200 },
        { "plus sign", text ("+1200"), 1200 },
        { "minus sign", text ("-1200"), 1100 },
        { "digits after a space", text ("12 00"), 1100 },
        { "2^64 + 1200 does not wrap", text ("18446744073709552816"), 1100 },
        { "UTF-16", text (utf16 ("1234", false)), 1234 },
        { "UTF-8 byte-order mark", text (std::string ("\xEF\xBB\xBF") + "1234"), 1234 },
        { "overlong encodings of 5 are no digits", text ("1\xC0\xB5\xE0\x80\xB5\xF0\x80\x80\xB5"), 1100 },
        { "digits up to invalid UTF-8", text ("900\xED\xA0\x80\xFF"), 900 },
        { "text", text ("wide"), 1100 },
        { "empty", text (""), 1100 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        windowSizeFile().deleteRecursively();
        prepare (windowSizeFile(), c.content);
        EXPECT_EQ (readWindowWidth (windowSizeFile()), c.width);
    }
}

// A pipe without a writer, an endless device and a huge file are read at once, or not
// at all; none of them is a theme or a width.
TEST_F (UserFiles, SpecialAndHugeFilesAreNeverWaitedOn)
{
    const auto folder = UserDataFolder();
    const auto pipe = folder.getChildFile ("pipe");
    const auto endless = folder.getChildFile ("endless");
    const auto huge = folder.getChildFile ("huge");

    // Opening a pipe for reading normally blocks until a writer appears, so a plain open in either
    // reader would hang the test.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (endless, true));
    {
        juce::FileOutputStream out (huge);
        ASSERT_TRUE (out.openedOk());
        out.writeText ("light", false, false, nullptr);
        out.flush();
        // Grows the file to 2^30 bytes (1 GiB), with zeros after the five bytes of "light".
        ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), juce::int64 (1) << 30), 0);
    }

    for (const auto& file : { pipe, endless })
    {
        SCOPED_TRACE (file.getFileName());
        EXPECT_FALSE (readsAsLightTheme (file));
        EXPECT_EQ (readWindowWidth (file), 1100);
    }

    EXPECT_TRUE (readsAsLightTheme (huge)) << "only the start of the file is read";
}

TEST_F (UserFiles, WritesReplaceTheWholeFileWithExactlyTheText)
{
    const struct
    {
        std::function<bool()> write;
        juce::File file;
        std::string bytes;
    } cases[] = {
        { [] { return writeThemeFile (true); }, themeFile(), "light" },
        { [] { return writeThemeFile (false); }, themeFile(), "dark" },
        { [] { return writeWindowWidth (1234); }, windowSizeFile(), "1234" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bytes);
        documents().deleteRecursively();
        // Longer than any new text, so overwriting in place without shortening the file would
        // show: "light" would leave "lightous, longer content".
        writeBytes (c.file, "previous, longer content\r\n");
        ASSERT_TRUE (c.write());
        EXPECT_EQ (readBytes (c.file), c.bytes);
        EXPECT_EQ (entriesOf (UserDataFolder()), juce::StringArray (c.file.getFileName())) << "no temporary left";
    }
}

TEST_F (UserFiles, WriteIntoAFolderNamedLikeTheFileFailsAndKeepsTheFolder)
{
    ASSERT_TRUE (themeFile().createDirectory());

    EXPECT_FALSE (writeThemeFile (true));
    EXPECT_TRUE (themeFile().isDirectory());
}

TEST_F (UserFiles, WriteWhereNoFolderCanBeMadeFails)
{
    // A plain file holds the name of the parent folder, so no folder can be created below it.
    writeBytes (documents().getChildFile ("OSKAVO"), "a file where the folder belongs");

    EXPECT_FALSE (writeWindowWidth (1234));
    EXPECT_EQ (readWindowWidth (windowSizeFile()), 1100);
    EXPECT_EQ (entriesOf (documents()), juce::StringArray ("OSKAVO"));
}

TEST_F (UserFiles, FailedWriteLeavesTheOldFileAsItWas)
{
    // With 0 not even the first byte fits; with 2 a write of "light" can start but not finish. The
    // limit object lives in the inner block only, because the next pass has to write the four
    // bytes of "dark" again.
    for (const long limit : { 0L, 2L })
    {
        SCOPED_TRACE (limit);
        writeBytes (themeFile(), "dark");

        {
            const ScopedFileSizeLimit refuseBytes (limit);
            EXPECT_FALSE (writeThemeFile (true));
        }

        EXPECT_EQ (readBytes (themeFile()), "dark");
        EXPECT_EQ (entriesOf (UserDataFolder()), juce::StringArray ("theme.txt")) << "no temporary left";
    }
}
} // namespace qor::test
