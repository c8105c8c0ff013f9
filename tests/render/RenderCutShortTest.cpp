// A file that holds fewer frames than its header claims is rendered as far as it goes,
// with one warning line that names it.

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

namespace render_test
{
namespace
{
    // One row per fixture, with the frame count that its header gives. The count is 64 bits wide
    // because a header may claim far more than the file holds.
    struct CutShortCase
    {
        const char* fixtureName;
        juce::int64 framesClaimed;
    };

    // GoogleTest finds this by argument lookup and prints the fixture's name for a failing row
    // instead of the raw bytes of the struct.
    void PrintTo (const CutShortCase& testCase, std::ostream* out) { *out << testCase.fixtureName; }

    // Both fixtures in the table hold this many frames, whatever their headers say.
    constexpr int framesPresent = 480;

    // The first claim works out at 2147483640 frames, and the warning must print it in full
    // although only 480 are there.
    const CutShortCase cutShortCases[] = {
        { "claims-huge-data.wav", 0xfffffff0 / 2 },
        { "data-cut-short.wav", 1000 },
    };

    class RenderCutShort : public testing::TestWithParam<CutShortCase>
    {
    };

    TEST_P (RenderCutShort, RendersTheFramesPresentAndSaysSo)
    {
        ScratchFolder scratch;
        const auto input = fixture (GetParam().fixtureName);
        const auto result = runRenderer ({ path (input), path (scratch / "out.wav") });

        // A file cut short earns a warning, not an error, so the exit code stays 0.
        ASSERT_EQ (result.exitCode, 0) << result.text;
        // The whole text is compared, so a second warning line or any other output fails the test
        // as well.
        EXPECT_EQ (result.text,
                   "qor-narve-render: warning: input '" + path (input) + "' holds " + juce::String (framesPresent)
                       + " of the " + juce::String (GetParam().framesClaimed)
                       + " frames its header claims (the file is cut short); the " + juce::String (framesPresent)
                       + " present are rendered\n");
        EXPECT_EQ (readAudio (scratch / "out.wav").samples.getNumSamples(), framesPresent);
    }

    // GoogleTest takes only letters, digits and underscores in these names, so dashes and dots are
    // replaced: data-cut-short.wav becomes data_cut_short_wav.
    const auto cutShortCaseName = [] (const auto& row)
    { return juce::File::createLegalFileName (row.param.fixtureName).replaceCharacters ("-.", "__").toStdString(); };
    INSTANTIATE_TEST_SUITE_P (Table, RenderCutShort, testing::ValuesIn (cutShortCases), cutShortCaseName);

    // This plain test can share the suite's name because the table's instances run under
    // Table/RenderCutShort.
    TEST (RenderCutShort, FlacRendersItsCompleteFramesAndSaysSo)
    {
        ScratchFolder scratch;
        const auto voice = readAudio (fixture ("voice.wav"));
        const auto total = voice.samples.getNumSamples();
        writeAudio (scratch / "whole.flac", voice.samples, voice.sampleRate, 16);

        juce::MemoryBlock bytes;
        ASSERT_TRUE ((scratch / "whole.flac").loadFileAsData (bytes));
        // Half the bytes of a compressed stream do not end at a frame count known beforehand, so
        // the count is read from the warning further down.
        ASSERT_TRUE ((scratch / "cut.flac").replaceWithData (bytes.getData(), bytes.getSize() / 2));

        const auto result = runRenderer ({ path (scratch / "cut.flac"), path (scratch / "out.wav") });
        ASSERT_EQ (result.exitCode, 0) << result.text;

        const auto prefix = "qor-narve-render: warning: input '" + path (scratch / "cut.flac") + "' holds ";
        ASSERT_TRUE (result.text.startsWith (prefix)) << result.text;
        // getIntValue reads the digits right after the prefix and stops at the space that follows
        // them. The assertion on the prefix has to come first, or the substring would start at the
        // wrong place.
        const auto present = result.text.substring (prefix.length()).getIntValue();
        EXPECT_TRUE (result.text.contains (" of the " + juce::String (total) + " frames its header claims"))
            << result.text;
        // The limits are wide because compression varies along the file: half the bytes need not
        // hold half the frames, but must hold more than a quarter and fewer than all.
        EXPECT_GT (present, total / 4);
        EXPECT_LT (present, total);
        // Ties the number in the message to what was really written.
        EXPECT_EQ (readAudio (scratch / "out.wav").samples.getNumSamples(), present);
    }
} // namespace
} // namespace render_test
