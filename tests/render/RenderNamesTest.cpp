// File names are bytes: a name that is not UTF-8 (Latin-1, as old archives have) is read,
// written and rendered in a batch as any other, and shown readably in messages.

#include "RenderProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <iterator>

namespace render_test
{
namespace
{
    // In UTF-8 the byte e9 opens a sequence of three, and the dot after it cannot continue one, so
    // the name is invalid as UTF-8.
    const std::string latin1Name = "caf\xe9.wav"; // "café.wav" in Latin-1
    // The doubled backslash makes this plain ASCII: a backslash, x, e and 9 as four separate
    // characters.
    const std::string latin1Shown = "caf\\xe9.wav";
    const std::string utf8Name = "caf\xc3\xa9-2.wav";

    // A file that cannot be opened reads as an empty string, so a missing output shows up as a
    // mismatch with the reference.
    std::string bytesOfFile (const std::string& name)
    {
        std::ifstream file (name, std::ios::binary);
        return { std::istreambuf_iterator<char> (file), {} };
    }

    // The names go to the system as the bytes they are, without passing through the framework's
    // text type.
    void copyFile (const std::string& from, const std::string& to)
    {
        std::ofstream (to, std::ios::binary) << bytesOfFile (from);
    }

    // Names come back as raw bytes, and those that start with a dot are left out, "." and ".."
    // among them. A folder that cannot be opened gives an empty list. The system lists in no set
    // order, hence the sort.
    std::vector<std::string> entriesOf (const std::string& folder)
    {
        std::vector<std::string> names;

        if (auto* listing = ::opendir (folder.c_str()))
        {
            while (const auto* entry = ::readdir (listing))
                if (entry->d_name[0] != '.')
                    names.push_back (entry->d_name);

            ::closedir (listing);
        }

        std::sort (names.begin(), names.end());
        return names;
    }

    class RenderNames : public testing::Test
    {
    protected:
        void SetUp() override
        {
            for (const auto& name : { latin1Name, utf8Name, std::string ("voice.wav") })
                copyFile (path (fixture ("voice.wav")).toStdString(), in (name));

            // Rendered under a plain ASCII name as the yardstick. Comparing whole files works only
            // while the same input gives the same bytes on every run, dither included.
            const auto reference = runRenderer ({ path (fixture ("voice.wav")), path (scratch / "reference.wav") });
            ASSERT_EQ (reference.exitCode, 0) << reference.text;
            rendered = bytesOfFile (in ("reference.wav"));
        }

        // Joins by hand, as a byte string, so a name that is not UTF-8 reaches the command line
        // unchanged.
        std::string in (const std::string& name) const { return path (scratch.get()).toStdString() + "/" + name; }

        ScratchFolder scratch;
        std::string rendered;
    };

    // SetUp() has already put a copy of the voice under this name, so the render must also replace
    // an existing file.
    TEST_F (RenderNames, WritesAnOutputWhoseNameIsNotUtf8)
    {
        const auto result = runRendererWithBytes ({ in ("voice.wav"), in (latin1Name) });
        ASSERT_EQ (result.exitCode, 0) << result.text;
        EXPECT_EQ (bytesOfFile (in (latin1Name)), rendered);
    }

    TEST_F (RenderNames, ReadsAnInputWhoseNameIsNotUtf8)
    {
        const auto result = runRendererWithBytes ({ in (latin1Name), in ("out.wav") });
        ASSERT_EQ (result.exitCode, 0) << result.text;
        EXPECT_EQ (bytesOfFile (in ("out.wav")), rendered);
    }

    TEST_F (RenderNames, RendersABatchUnderTheSameBytes)
    {
        const auto result = runRendererWithBytes ({ in (latin1Name), in (utf8Name), "--out-dir", in ("mixed") });
        ASSERT_EQ (result.exitCode, 0) << result.text;

        const std::vector<std::string> expected { latin1Name, utf8Name };
        auto sorted = expected;
        // Strings compare by unsigned bytes, so c3 comes before e9 and the UTF-8 name moves to the
        // front, as in the listing.
        std::sort (sorted.begin(), sorted.end());
        EXPECT_EQ (entriesOf (in ("mixed")), sorted);

        for (const auto& name : expected)
            EXPECT_EQ (bytesOfFile (in ("mixed/" + name)), rendered) << name;
    }

    // The file does not exist, so the renderer has to print its name: the one odd byte appears as
    // an escape and the rest of the path as it is.
    TEST_F (RenderNames, ShowsTheBytesThatAreNotUtf8Readably)
    {
        const auto result = runRendererWithBytes ({ in ("missing-" + latin1Name), in ("out.wav") });
        EXPECT_EQ (result.exitCode, 2);
        EXPECT_EQ (result.text,
                   "qor-narve-render: cannot read input '" + juce::String (in ("missing-" + latin1Shown))
                       + "': no such file\n");
    }
} // namespace
} // namespace render_test
