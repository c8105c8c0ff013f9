// A float input may hold samples that are no number or infinite: they are rendered as
// silence with one warning that counts them and says where the first is, no output holds
// one, and the peaks are those of the finite samples.

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace render_test
{
namespace
{
    // Must match the samples that takeWithNonFiniteSamples replaces: frames 0, 1000 and 1001. The
    // batch test spells the same 3 out in its text.
    constexpr int nonFiniteCount = 3;

    /** Half-scale tones with a NaN in the first sample and two infinities later on. */
    juce::AudioBuffer<float> takeWithNonFiniteSamples (bool cleaned)
    {
        // 4000 frames at the 22050 Hz used below last 4000 / 22050 = 0.181 s, which the batch
        // summary has to show as 0.18 s.
        juce::AudioBuffer<float> take (1, 4000);

        for (int i = 0; i < take.getNumSamples(); ++i)
            take.setSample (0, i, 0.5f * std::sin (0.05f * static_cast<float> (i)));

        // The cleaned take has zeros in the same three places and is otherwise identical, so it is
        // the input that "rendered as silence" has to be equal to.
        take.setSample (0, 0, cleaned ? 0.0f : std::numeric_limits<float>::quiet_NaN());
        take.setSample (0, 1000, cleaned ? 0.0f : std::numeric_limits<float>::infinity());
        take.setSample (0, 1001, cleaned ? 0.0f : -std::numeric_limits<float>::infinity());
        return take;
    }

    struct NonFiniteCase
    {
        const char* name;
        const char* output;
        const char* bits; // nullptr: follow the input
    };

    void PrintTo (const NonFiniteCase& testCase, std::ostream* out) { *out << testCase.name; }

    const NonFiniteCase nonFiniteCases[] = {
        { "ToFloatWav", "out.wav", nullptr },
        { "ToInteger16", "out.wav", "16" },
        { "ToFlac", "out.flac", nullptr },
    };

    class NonFiniteTake : public testing::Test
    {
    protected:
        // 32 bits, because an integer file could hold neither a NaN nor an infinity.
        void SetUp() override { writeAudio (scratch / "take.wav", takeWithNonFiniteSamples (false), 22050.0, 32); }

        juce::String expectedWarning() const
        {
            return "qor-narve-render: warning: input '" + path (scratch / "take.wav")
                + "': " + juce::String (nonFiniteCount)
                + " samples are not finite numbers (NaN or infinite), the first at 0.000 s (frame 0); they were "
                  "rendered as silence (written as 0), and the peaks are those of the finite samples\n";
        }

        ScratchFolder scratch;
    };

    class RenderNonFinite
        : public NonFiniteTake
        , public testing::WithParamInterface<NonFiniteCase>
    {
    };

    TEST_P (RenderNonFinite, RendersThemAsSilenceAndSaysSo)
    {
        // INPUT and OUTPUT come first; the extension of OUTPUT is what tells the FLAC case from
        // the WAV cases.
        juce::StringArray arguments { path (scratch / "take.wav"), path (scratch / GetParam().output) };

        if (GetParam().bits != nullptr)
            arguments.addArray ({ "--bits", GetParam().bits });

        const auto result = runRenderer (arguments);
        ASSERT_EQ (result.exitCode, 0) << result.text;
        // The whole of stderr is compared, newline included, so a second message of any kind fails
        // here.
        EXPECT_EQ (result.text, expectedWarning()) << "one warning, and no sample counted as clipped";

        const auto output = readAudio (scratch / GetParam().output);

        for (int i = 0; i < output.samples.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (output.samples.getSample (0, i))) << "sample " << i;

        // Integer output is rounded to its step size and cannot be compared exactly, so the 16-bit
        // and FLAC cases end with the finite check above.
        if (output.floatingPoint)
        {
            // The reference goes through the processor in this process with default settings,
            // matching the command line, which has no --set or --preset.
            const Audio cleaned { takeWithNonFiniteSamples (true), 22050.0, 32, true };
            expectSameAudio (output.samples, runInProcess (cleaned, {}).output);
        }
    }

    INSTANTIATE_TEST_SUITE_P (Table, RenderNonFinite, testing::ValuesIn (nonFiniteCases),
                              [] (const auto& row) { return std::string (row.param.name); });

    TEST_F (NonFiniteTake, BatchSummaryGivesThePeakOfTheFiniteSamples)
    {
        const auto summary = runRenderer ({ path (scratch / "take.wav"), "--out-dir", path (scratch / "mixed") }, true);
        ASSERT_EQ (summary.exitCode, 0) << summary.text;
        // Half scale is 20 * log10 (0.5) = -6.02 dB, shown as -6.0. An infinity counted into the
        // peak would change this number. The output peak is left open.
        EXPECT_TRUE (summary.text.startsWith ("take.wav  0.18 s  peak in -6.0 dBFS  peak out ")) << summary.text;
        EXPECT_TRUE (summary.text.trimEnd().endsWith ("  (peaks of the finite samples; 3 not finite, rendered as "
                                                      "silence)"))
            << summary.text;
    }
} // namespace
} // namespace render_test
