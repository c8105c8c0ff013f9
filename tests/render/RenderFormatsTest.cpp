// Every input format and every output container and sample format, against the same
// processor run in process: float outputs hold its samples exactly, integer outputs hold
// them within their dither and rounding, and the dither is really there.

#include "PcmHeader.h"
#include "PcmWriter.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace render_test
{
namespace
{
    // One render: what goes in, what is asked for and what the output file must say about itself.
    struct FormatCase
    {
        const char* name;
        const char* input;     // "#name": a fixture; "@name": made in the scratch folder
        const char* reference; // a file the framework reads that holds the input's samples; nullptr: the input
        const char* output;
        const char* bits; // nullptr: follow the input
        int expectedBits;
        bool expectedFloat;
    };

    void PrintTo (const FormatCase& testCase, std::ostream* out) { *out << testCase.name; }

    // Following the input has two exceptions: 64-bit float comes back as 32-bit float, and float
    // into FLAC becomes 24-bit integer. "32" asks for integers and "32f" for float. The upper-case
    // extensions check that the container is chosen whatever the letter case.
    const FormatCase formatCases[] = {
        { "Wav8FollowsInput", "#u8.wav", nullptr, "out.wav", nullptr, 8, false },
        { "Wav16StereoFollowsInput", "#s16-stereo.wav", nullptr, "out.wav", nullptr, 16, false },
        { "Wav24FollowsInput", "#s24.wav", nullptr, "out.wav", nullptr, 24, false },
        { "Wav32IntegerFollowsInput", "#s32.wav", nullptr, "out.wav", nullptr, 32, false },
        { "WavFloatFollowsInput", "#f32.wav", nullptr, "out.wav", nullptr, 32, true },
        { "Rf64FollowsInput", "#rf64-s24.wav", "#s24.wav", "out.wav", nullptr, 24, false },
        { "Wav64BitFloatComesBackAs32", "#f64.wav", "#f32.wav", "out.wav", nullptr, 32, true },
        { "Extensible24ToAiff", "#ext-s24-stereo.wav", nullptr, "out.aiff", nullptr, 24, false },
        { "ExtensibleFloatToAifc", "#ext-f32.wav", nullptr, "out.aif", nullptr, 32, true },
        { "Aiff16ToFlac", "#s16.aiff", nullptr, "out.flac", nullptr, 16, false },
        { "Aiff24StereoToFlac", "#s24-stereo.aif", nullptr, "out.flac", nullptr, 24, false },
        { "AifcFloatToWav16", "#f32.aifc", "#f32.wav", "out.wav", "16", 16, false },
        { "Flac16In", "@s16.flac", nullptr, "out.wav", nullptr, 16, false },
        { "Flac24InToWav32Integer", "@s24.flac", nullptr, "out.WAV", "32", 32, false },
        { "FloatToFlacIs24", "#f32.wav", nullptr, "out.flac", nullptr, 24, false },
        { "Wav16ToAiffFloat", "#s16-stereo.wav", nullptr, "out.aiff", "32f", 32, true },
        { "Wav24ToWav16", "#s24.wav", nullptr, "out.wav", "16", 16, false },
        { "Wav16ToWav24", "#s16-stereo.wav", nullptr, "out.wav", "24", 24, false },
        { "Wav24ToAifc", "#s24.wav", nullptr, "out.aifc", nullptr, 24, false },
        { "FloatToAifc", "#f32.wav", nullptr, "out.AIFC", nullptr, 32, true },
    };

    class RenderFormats : public testing::TestWithParam<FormatCase>
    {
    protected:
        // The FLAC inputs are encoded afresh from WAV fixtures at the bit depth of each, so they
        // lose nothing and can serve as their own reference.
        void SetUp() override
        {
            writeAudio (scratch / "s16.flac", readAudio (fixture ("s16-stereo.wav")).samples, 22050.0, 16);
            writeAudio (scratch / "s24.flac", readAudio (fixture ("s24.wav")).samples, 22050.0, 24);
        }

        // The first character picks the folder and is then skipped: "#u8.wav" is the fixture
        // u8.wav, "@s16.flac" the file made in SetUp(). Anything but "#" counts as scratch, so a
        // name without a mark would lose its first letter.
        juce::File named (const char* name) const { return name[0] == '#' ? fixture (name + 1) : scratch / (name + 1); }

        ScratchFolder scratch;
    };

    // Both values are in units of full scale, so the test multiplies its limits by the step of the
    // bit depth.
    struct Difference
    {
        float largest = 0.0f;
        double rms = 0.0;
    };

    // The first buffer sets the size, so the second must have at least as many channels and
    // samples; the test asserts equal sizes before it calls this. An empty first buffer would
    // divide zero by zero and give no usable RMS.
    Difference differenceOf (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        Difference difference;
        double sum = 0.0;

        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            for (int i = 0; i < a.getNumSamples(); ++i)
            {
                const auto d = a.getSample (ch, i) - b.getSample (ch, i);
                difference.largest = juce::jmax (difference.largest, std::abs (d));
                // The cast makes the product and the sum double, so adding many tiny squares does
                // not lose them to float rounding.
                sum += static_cast<double> (d) * d;
            }

        difference.rms = std::sqrt (sum / (a.getNumChannels() * a.getNumSamples()));
        return difference;
    }

    // The renderer runs as a command on the input, while the processor runs in process on the same
    // samples, read from the reference where the framework cannot read the input itself.
    TEST_P (RenderFormats, HoldsTheProcessorsSamplesInTheChosenFormat)
    {
        const auto& format = GetParam();
        juce::StringArray arguments { path (named (format.input)), path (scratch / format.output) };

        if (format.bits != nullptr)
            arguments.addArray ({ "--bits", format.bits });

        const auto result = runRenderer (arguments);
        ASSERT_EQ (result.exitCode, 0) << result.text;
        // A render without a warning prints nothing, so any text at all fails the row.
        EXPECT_EQ (result.text, "");

        const auto input = readAudio (named (format.reference != nullptr ? format.reference : format.input));
        const auto expected = runInProcess (input, {}).output;
        const auto output = readAudio (scratch / format.output);
        EXPECT_EQ (output.sampleRate, input.sampleRate);
        EXPECT_EQ (output.bitsPerSample, format.expectedBits);
        EXPECT_EQ (output.floatingPoint, format.expectedFloat);
        // These two must end the test on a mismatch, since the comparisons below walk both buffers
        // with one set of indices.
        ASSERT_EQ (output.samples.getNumChannels(), expected.getNumChannels());
        ASSERT_EQ (output.samples.getNumSamples(), expected.getNumSamples());

        // Float outputs get no dither, so they must match exactly and the limits below do not
        // apply.
        if (format.expectedFloat)
        {
            expectSameAudio (output.samples, expected);
            return;
        }

        // TPDF dither spans one step either side and rounding half a step more; their
        // error has an RMS of half a step, where plain rounding would give 0.29 of one.
        const auto step = std::ldexp (1.0, 1 - format.expectedBits);
        const auto difference = differenceOf (output.samples, expected);
        // At 16 bits a step is 2^-15, about 0.0000305, which allows 0.0000458. The added 1.0e-7
        // leaves room for float rounding; at 32 bits, where a step is only 4.7e-10, it is nearly
        // the whole allowance.
        EXPECT_LE (difference.largest, 1.5 * step + 1.0e-7);

        // A 32-bit step is finer than a float sample can resolve near full scale, so the RMS there
        // would measure float rounding and not the dither.
        if (format.expectedBits < 32)
        {
            // 0.4 lies between the 0.29 of plain rounding and the 0.5 of dither, so an output
            // without dither fails here although it passes the limit on the largest error.
            EXPECT_GT (difference.rms, 0.4 * step);
            EXPECT_LT (difference.rms, 0.6 * step);
        }
    }

    INSTANTIATE_TEST_SUITE_P (Table, RenderFormats, testing::ValuesIn (formatCases),
                              [] (const auto& row) { return std::string (row.param.name); });

    /** How many samples must clip, and how many may, at the full scale of 16-bit integers with
        the dither's step either side. */
    std::pair<int, int> clippedRange (const juce::AudioBuffer<float>& samples)
    {
        constexpr double fullScale = 32768.0;
        int must = 0, may = 0;

        for (int ch = 0; ch < samples.getNumChannels(); ++ch)
            for (int i = 0; i < samples.getNumSamples(); ++i)
            {
                const auto v = samples.getSample (ch, i) * fullScale;
                // The largest integer is 32767. At 32768.5 even a full step of dither downwards
                // leaves 32767.5, which rounds to 32768 and clips. The negative side reaches one
                // further, to -32768, so its limit is -32769.5.
                must += (v >= fullScale + 0.5 || v < -fullScale - 1.5) ? 1 : 0;
                // From 32766.5 a full step upwards gives 32767.5, which can round out of range;
                // below -32767.5 a step downwards does the same at the other end. Every sample
                // counted in must is counted here too.
                may += (v >= fullScale - 1.5 || v < -fullScale + 0.5) ? 1 : 0;
            }

        return { must, may };
    }

    // One output type for the same fractional input rate: the rate its file must state and the
    // warning, if any.
    struct RateCase
    {
        const char* output;
        double storedRate;
        const char* warning; // after the input's name; nullptr: none
    };

    void PrintTo (const RateCase& testCase, std::ostream* out) { *out << testCase.output; }

    // 22254.545 Hz: what an old sampler's 44.5 kHz clock divided by two gives.
    constexpr double fractionalRate = 22254.545454545456;

    // 22254.545 lies nearer to 22255 than to 22254. AIFF stores its rate as an 80-bit float, whose
    // 64-bit mantissa holds any double exactly, so that row expects the very same number and no
    // warning.
    const RateCase rateCases[] = {
        { "out.wav", 22255.0, " runs at 22254.545 Hz, but WAV stores whole hertz: output '@out.wav' says 22255 Hz" },
        { "out.flac", 22255.0, " runs at 22254.545 Hz, but FLAC stores whole hertz: output '@out.flac' says 22255 Hz" },
        { "out.aiff", fractionalRate, nullptr },
    };

    /** The framework's AIFF writer and reader know only whole rates: the renderer's own do the AIFF here. */
    void writeAiffAt (const juce::File& file, double sampleRate)
    {
        std::vector<int> samples (2000);

        // The cast drops the fraction before the multiplication, so each value is a 16-bit sample
        // in the upper half of an int with zeros below. The peak of 10000 * 65536 = 655360000
        // stays within the int range.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int> (10000.0 * std::sin (0.03 * static_cast<double> (i))) * 65536;

        juce::FileOutputStream stream (file);
        render::PcmWriter writer (stream, render::Container::aiff, { 16, false }, sampleRate, 1);
        // One pointer for each channel; the file is mono, so there is one row.
        const int* rows[] = { samples.data() };
        ASSERT_TRUE (writer.writeHeader());
        ASSERT_TRUE (writer.writeIntegers (rows, static_cast<int> (samples.size())));
        ASSERT_TRUE (writer.finish());
    }

    // Picks the reader by extension, so that a fractional rate in an AIFF file is not read back as
    // a whole one.
    double storedRateOf (const juce::File& file)
    {
        if (! file.hasFileExtension ("aiff"))
            return readAudio (file).sampleRate;

        auto stream = file.createInputStream();
        render::PcmLayout layout;
        // EXPECT and not ASSERT, as ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE (render::readPcmHeader (*stream, layout).wasOk());
        return layout.sampleRate;
    }

    // Needs no shared state, but a type of its own ties the tests below to the table of rates.
    class RenderFractionalRate : public testing::TestWithParam<RateCase>
    {
    };

    TEST_P (RenderFractionalRate, RoundsToTheNearestWholeRateWithAWarningWhereTheTypeNeedsOne)
    {
        ScratchFolder scratch;
        writeAiffAt (scratch / "take.aiff", fractionalRate);

        const auto& rate = GetParam();
        const auto output = scratch / rate.output;
        const auto result = runRenderer ({ path (scratch / "take.aiff"), path (output) });
        ASSERT_EQ (result.exitCode, 0) << result.text;

        // The whole text is compared, line end included, so a second warning or a missing one
        // fails as well.
        if (rate.warning == nullptr)
            EXPECT_EQ (result.text, "");
        else
            EXPECT_EQ (result.text,
                       "qor-narve-render: warning: input '" + path (scratch / "take.aiff") + "'"
                           + juce::String (rate.warning).replace ("@", path (scratch.get()) + "/")
                           + " (write .aif, .aiff or .aifc to keep the rate)\n");

        EXPECT_EQ (storedRateOf (output), rate.storedRate);
    }

    // GoogleTest does not accept a dot in a parameter's name, so "out.wav" is listed as out_wav.
    const auto rateCaseName = [] (const auto& row)
    { return juce::String (row.param.output).replaceCharacter ('.', '_').toStdString(); };
    INSTANTIATE_TEST_SUITE_P (Table, RenderFractionalRate, testing::ValuesIn (rateCases), rateCaseName);

    TEST (RenderFormat, CountsTheSamplesThatClipInAnIntegerOutput)
    {
        ScratchFolder scratch;
        // The in-process run below must use the same two settings, or its range would describe
        // another signal.
        const juce::StringArray loud { "--set", "makeup=24", "--set", "output=12" };
        auto arguments = juce::StringArray { path (fixture ("voice.wav")), path (scratch / "out.wav"), "--bits", "16" };
        arguments.addArray (loud);
        const auto result = runRenderer (arguments);
        ASSERT_EQ (result.exitCode, 0) << result.text;

        const auto prefix = "qor-narve-render: warning: output '" + path (scratch / "out.wav") + "': ";
        // The count is cut out right behind this prefix, so without it there is nothing to parse
        // and the test ends.
        ASSERT_TRUE (result.text.startsWith (prefix)) << result.text;
        EXPECT_TRUE (result.text.endsWith (" samples clipped at the full scale of 16-bit integer (lower --set output, "
                                           "or write float with --bits 32f)\n"))
            << result.text;

        // Parsing stops at the first character that is not a digit, which drops " samples clipped"
        // and the rest.
        const auto counted = result.text.substring (prefix.length()).getIntValue();
        // Samples near the limit clip or not depending on their dither, so the count is held
        // between two bounds and not to one number.
        const auto [must, may] = clippedRange (
            runInProcess (readAudio (fixture ("voice.wav")), { -1, { { "makeup", 24.0f }, { "output", 12.0f } } })
                .output);
        // Makes sure the settings really push samples past full scale; with a lower bound of zero,
        // a count of zero could pass.
        EXPECT_GT (must, 0);
        EXPECT_GE (counted, must);
        EXPECT_LE (counted, may);

        // Index 3 is the value after "--bits": input, output and the option come before it, and
        // the settings follow. The same loud render then has to finish without any warning.
        arguments.set (3, "32f");
        EXPECT_EQ (runRenderer (arguments).text, "") << "float holds samples beyond full scale";
    }
} // namespace
} // namespace render_test
