/*
 * Runs the renderer program and holds its files and messages against NarveProcessor run in this
 * process. For the host comparisons one set of settings is given twice, as command-line words to
 * runRenderer and as a HostSetup to runInProcess, and the 32-bit float output must then equal the
 * host's sample for sample. The block size tests instead compare two runs of the program with each
 * other. The remaining tests check listings, help, version and hints, where the exact text or its
 * order is what counts.
 */
#include "RenderTestSupport.h"

#include "processor/NarveProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace render_test
{
namespace
{
    // Compared as a whole line. After block and time, the six meters stand in the order in which
    // takeMeters fills a MeterRow, so a new or moved meter has to change in both places.
    const char* const metersHeader = "block,time [s],inputPeak [linear],outputPeak [linear],gainReductionPeakDb [dB],"
                                     "detectorLevelDb [dB],gateGainDb [dB],gateOpen [0 or 1]";

    // The bounds come from a, so b needs at least as many channels and samples; callers compare
    // the sizes first. Two empty buffers give 0.
    float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        float largest = 0.0f;

        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            for (int i = 0; i < a.getNumSamples(); ++i)
                largest = juce::jmax (largest, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));

        return largest;
    }

    /** Values too small for any meter to show are written as 0; the others exactly. */
    void expectMeterValue (const juce::String& field, float expected)
    {
        // An expected 5.0e-10 must appear as the text 0. Anything from 1.0e-9 up must parse back
        // to the identical float; strtof rounds straight to float, without a detour through
        // double.
        if (std::abs (expected) < 1.0e-9f)
            EXPECT_EQ (field, "0") << expected;
        else
            EXPECT_EQ (std::strtof (field.toRawUTF8(), nullptr), expected) << field;
    }

    void expectMetersFile (const juce::File& file, const std::vector<MeterRow>& expected, const Audio& input,
                           int blockSize)
    {
        // Empty lines are dropped so that the newline after the last row does not count as a row.
        juce::StringArray lines;
        lines.addLines (file.loadFileAsString());
        lines.removeEmptyStrings();

        // One header and one row for each processed block. The assertion also guards the line
        // indices used in the loop.
        ASSERT_EQ (lines.size(), static_cast<int> (expected.size()) + 1);
        EXPECT_EQ (lines[0], metersHeader);

        for (size_t row = 0; row < expected.size(); ++row)
        {
            // Eight fields: block number, time and the six meters.
            const auto fields = juce::StringArray::fromTokens (lines[static_cast<int> (row) + 1], ",", "");
            ASSERT_EQ (fields.size(), 8) << lines[static_cast<int> (row) + 1];
            EXPECT_EQ (fields[0], juce::String (row));

            // The values are read when the block has been processed.
            const auto blockEnd = juce::jmin (static_cast<int> (row + 1) * blockSize, input.samples.getNumSamples());
            // With blocks of 100 and an input of 250 frames the rows end at frames 100, 200 and
            // 250: the last block is cut at the end of the input.
            EXPECT_NEAR (fields[1].getDoubleValue(), blockEnd / input.sampleRate, 1.0e-9) << "block " << row;
            // Checked as text because the loop below compares numbers and would accept 1.0 as
            // well.
            EXPECT_TRUE (fields[7] == "0" || fields[7] == "1") << fields[7];

            // Meter 0 is in field 2, behind the block number and the time.
            for (size_t value = 0; value < expected[row].size(); ++value)
                expectMeterValue (fields[static_cast<int> (value) + 2], expected[row][value]);
        }
    }

    // One row describes the same settings for both sides: the renderer gets the preset by name and
    // values as text, the host gets the preset by index and values as numbers.
    struct SettingsCase
    {
        const char* name;
        const char* presetName; // nullptr: no --preset
        // Has to be the index of presetName in the processor's program list, or the two sides
        // would load different presets. With -1 runInProcess selects no program.
        int presetIndex;
        std::vector<std::pair<const char*, float>> values;
        // Either empty or as long as values and in the same order, since both are read with one
        // index.
        std::vector<const char*> typed = {}; // the --set texts for values, when not the plain numbers
    };

    void PrintTo (const SettingsCase& testCase, std::ostream* out) { *out << testCase.name; }

    // The last case pairs each typed text with the number it must be read as: "8:1" is ratio 8,
    // "opto" is style 2, and "-40 dB" is gaterange 40, where the sign typed differs from the sign
    // stored.
    const SettingsCase settingsCases[] = {
        { "KillTheRoomThenSets", "Kill The Room", 11, { { "threshold", -30.0f }, { "mix", 50.0f } } },
        { "RnbSmooth", "R&B Smooth", 5, {} },
        { "GateOnlyOverDefaults", nullptr, -1, { { "mode", 1.0f }, { "gatethr", -40.0f }, { "gatehold", 20.0f } } },
        { "TypedAsHostsShowThem",
          nullptr,
          -1,
          { { "mode", 2.0f },
            { "style", 2.0f },
            { "threshold", -30.0f },
            { "ratio", 8.0f },
            { "attack", 2.5f },
            { "autorel", 0.0f },
            { "gaterange", 40.0f },
            { "mix", 50.0f } },
          { "comp + gate", "opto", "-30dB", "8:1", "2.5 ms", "off", "-40 dB", "50%" } },
    };

    class RenderMatchesHost : public testing::TestWithParam<SettingsCase>
    {
    protected:
        ScratchFolder scratch;
    };

    TEST_P (RenderMatchesHost, SampleForSampleWithMetersPerBlock)
    {
        const auto& settings = GetParam();
        // Float output holds the processor's samples exactly.
        juce::StringArray arguments {
            path (fixture ("voice.wav")), path (scratch / "out.wav"), "--bits", "32f", "--meters",
            path (scratch / "meters.csv")
        };
        // The command line has no --block, so the block size that HostSetup starts with has to
        // equal the renderer's default; otherwise the meter rows would not line up.
        HostSetup setup;
        setup.presetIndex = settings.presetIndex;

        if (settings.presetName != nullptr)
            arguments.addArray ({ "--preset", settings.presetName });

        // The values override the preset on both sides: runInProcess selects the program before it
        // sets them, so in the first case a threshold of -30 wins over the one in the preset.
        for (size_t i = 0; i < settings.values.size(); ++i)
        {
            const auto& [id, value] = settings.values[i];
            const auto text = settings.typed.empty() ? juce::String (value) : juce::String (settings.typed[i]);
            arguments.addArray ({ "--set", juce::String (id) + "=" + text });
            setup.values.emplace_back (id, value);
        }

        const auto result = runRenderer (arguments);
        ASSERT_EQ (result.exitCode, 0) << result.text;
        // Ordinary settings must bring no hint or warning on stderr.
        EXPECT_EQ (result.text, "");

        const auto input = readAudio (fixture ("voice.wav"));
        const auto output = readAudio (scratch / "out.wav");
        EXPECT_EQ (output.sampleRate, input.sampleRate);
        EXPECT_EQ (output.bitsPerSample, 32);
        EXPECT_TRUE (output.floatingPoint);

        // The host starts from the file the renderer read and uses the default 512-style framing
        // only through setup, so both the audio and the rows per block can be compared.
        const auto host = runInProcess (input, setup);
        expectSameAudio (output.samples, host.output);
        expectMetersFile (scratch / "meters.csv", host.meters, input, setup.blockSize);
    }

    INSTANTIATE_TEST_SUITE_P (Table, RenderMatchesHost, testing::ValuesIn (settingsCases),
                              [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

    // Covers what the table above does not: two main channels together with a sidechain that ends
    // before the input.
    TEST (Render, StereoWithShortSidechainMatchesHost)
    {
        ScratchFolder scratch;
        const auto voice = readAudio (fixture ("voice.wav"));
        const int length = voice.samples.getNumSamples();

        juce::AudioBuffer<float> stereo (2, length);
        stereo.copyFrom (0, 0, voice.samples, 0, 0, length);
        stereo.copyFrom (1, 0, voice.samples, 0, 0, length);
        // The second channel is at half level so that swapped or duplicated channels would show in
        // the comparison.
        stereo.applyGain (1, 0, length, 0.5f);
        writeAudio (scratch / "stereo.wav", stereo, voice.sampleRate);

        // A loud second of speech from the middle, ending well before the input does.
        juce::AudioBuffer<float> burst (1, static_cast<int> (voice.sampleRate));
        // Starting a third of the way in and lasting one second, the copy needs a fixture of at
        // least 1.5 s: two thirds of the length must cover the second.
        burst.copyFrom (0, 0, voice.samples, 0, length / 3, burst.getNumSamples());
        writeAudio (scratch / "sc.wav", burst, voice.sampleRate);

        const auto result =
            runRenderer ({ path (scratch / "stereo.wav"), path (scratch / "out.wav"), "--set", "extsc=1", "--set",
                           "threshold=-40", "--sidechain", path (scratch / "sc.wav"), "--bits", "32f" });
        ASSERT_EQ (result.exitCode, 0) << result.text;

        // Both inputs are read back from their files, so any rounding in writing them affects the
        // host run and the renderer alike.
        const auto sidechain = readAudio (scratch / "sc.wav");
        HostSetup setup;
        setup.values = { { "extsc", 1.0f }, { "threshold", -40.0f } };
        // Only a pointer is kept, so the sidechain buffer has to outlive the run below.
        setup.sidechain = &sidechain.samples;
        const auto host = runInProcess (readAudio (scratch / "stereo.wav"), setup);

        const auto output = readAudio (scratch / "out.wav");
        expectSameAudio (output.samples, host.output);

        // A counter-check: if both sides ignored the sidechain, the equality above would still
        // hold. The same settings without one must therefore differ by more than 0.01 somewhere.
        setup.sidechain = nullptr;
        EXPECT_GT (largestDifference (output.samples, runInProcess (readAudio (scratch / "stereo.wav"), setup).output),
                   0.01f)
            << "the sidechain should have steered the compressor";
    }

    struct BlockCase
    {
        const char* name;
        int blockSize;
        // Command-line words passed on as they stand, an option followed by its value.
        std::vector<const char*> settings;
    };

    void PrintTo (const BlockCase& testCase, std::ostream* out) { *out << testCase.name; }

    const BlockCase blockCases[] = {
        { "Default64", 64, {} },
        { "Default100", 100, {} },
        { "Default4096", 4096, {} },
        { "KillTheRoom64", 64, { "--preset", "Kill The Room" } },
    };

    class RenderBlockSize : public testing::TestWithParam<BlockCase>
    {
    protected:
        // The settings of the case go into both renders of a test, so what differs between them is
        // just extra. The name is the output file in scratch and must differ between the two
        // calls.
        juce::AudioBuffer<float> render (const char* name, const juce::StringArray& extra)
        {
            juce::StringArray arguments { path (fixture ("voice.wav")), path (scratch / name) };
            arguments.addArray (extra);

            for (const auto* setting : GetParam().settings)
                arguments.add (setting);

            const auto result = runRenderer (arguments);
            // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
            // has to return a buffer.
            EXPECT_EQ (result.exitCode, 0) << result.text;
            return readAudio (scratch / name).samples;
        }

        ScratchFolder scratch;
    };

    // Settings stay fixed over the file and the ramps keep their targets, so the host block
    // size only changes how the samples are framed.
    TEST_P (RenderBlockSize, GivesTheSameAudioAsTheDefaultBlock)
    {
        const auto reference = render ("512.wav", {});
        const auto other = render ("other.wav", { "--block", juce::String (GetParam().blockSize) });
        // Lengths first, since largestDifference takes its bounds from one of the two buffers.
        ASSERT_EQ (other.getNumSamples(), reference.getNumSamples());
        // A small tolerance in place of equality: 1.0e-6 is 120 dB below full scale.
        EXPECT_LE (largestDifference (other, reference), 1.0e-6f);
    }

    INSTANTIATE_TEST_SUITE_P (Table, RenderBlockSize, testing::ValuesIn (blockCases),
                              [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

    TEST (Render, ListsPresetsAndParametersInOrder)
    {
        // A processor made here supplies the expected names and their order, so the test needs no
        // list of its own.
        NarveProcessor processor;
        const auto presets = runRenderer ({ "--list-presets" }, true);
        const auto parameters = runRenderer ({ "--list-params" }, true);
        ASSERT_EQ (presets.exitCode, 0);
        ASSERT_EQ (parameters.exitCode, 0);

        juce::StringArray presetLines, parameterLines;
        // Without trimEnd the final newline would add an empty line and spoil the counts below.
        presetLines.addLines (presets.text.trimEnd());
        parameterLines.addLines (parameters.text.trimEnd());

        ASSERT_EQ (presetLines.size(), processor.getNumPrograms());
        // The index may be padded on the left, hence the trim; program 11 must read "11  Kill The
        // Room".
        for (int i = 0; i < processor.getNumPrograms(); ++i)
            EXPECT_EQ (presetLines[i].trim(), juce::String (i) + "  " + processor.getProgramName (i));

        const auto& all = processor.getParameters();
        // The first line is not a parameter, so parameter i is on line i + 1.
        ASSERT_EQ (parameterLines.size(), all.size() + 1);
        for (int i = 0; i < all.size(); ++i)
        {
            const auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (all[i]);
            // The space after the ID keeps an ID from matching a longer one that begins with the
            // same letters.
            EXPECT_TRUE (parameterLines[i + 1].startsWith (parameter->getParameterID() + " ")) << parameterLines[i + 1];
            EXPECT_TRUE (parameterLines[i + 1].contains (parameter->getName (64))) << parameterLines[i + 1];
        }
    }

    TEST (Render, HelpGoesToStdoutAndShowsAnExampleOfEveryOption)
    {
        const auto help = runRenderer ({ "--help" }, true);
        EXPECT_EQ (help.exitCode, 0);
        EXPECT_TRUE (help.text.startsWith ("Usage: qor-narve-render INPUT OUTPUT")) << help.text;

        // Lines indented by 24 spaces or more are taken as the place for examples; option entries
        // start after two spaces.
        juce::StringArray examples;
        for (const auto& line : juce::StringArray::fromLines (help.text))
            if (line.startsWith (juce::String::repeatedString (" ", 24)))
                examples.add (line);

        for (const auto* option : { "--preset", "--set", "--sidechain", "--bits", "--block", "--out-dir", "--jobs",
                                    "--meters", "--save-preset" })
        {
            // The line break and two spaces require an entry of its own for the option, not just a
            // mention in running text. The space behind the name rules out longer names and, in
            // the examples, asks for something to follow the option.
            EXPECT_TRUE (help.text.contains ("\n  " + juce::String (option) + " ")) << option;
            EXPECT_TRUE (examples.joinIntoString ("\n").contains (juce::String (option) + " ")) << option;
        }
    }

    TEST (Render, AFractionTypedForAPercentageRendersWithAHint)
    {
        ScratchFolder scratch;
        const auto result =
            runRenderer ({ path (fixture ("voice.wav")), path (scratch / "out.wav"), "--set", "mix=0.5" });
        EXPECT_EQ (result.exitCode, 0);
        // The value is still used as typed: 0.5 stays 0.5 %, and the hint offers the percentage
        // that the fraction would stand for, 0.5 * 100 = 50.
        EXPECT_EQ (result.text,
                   "qor-narve-render: warning: --set mix=0.5 is read as 0.5 %: Mix is in percent, so a "
                   "fraction of 0.5 is --set mix=50%\n");
    }

    TEST (Render, ExternalSidechainWithoutASidechainRendersWithAHint)
    {
        ScratchFolder scratch;
        const auto result =
            runRenderer ({ path (fixture ("voice.wav")), path (scratch / "out.wav"), "--set", "extsc=on" });
        EXPECT_EQ (result.exitCode, 0);
        // This is a warning and not an error: the run must still exit with 0, and stderr must hold
        // this one message.
        EXPECT_EQ (result.text,
                   "qor-narve-render: warning: External Sidechain is on but there is no --sidechain: "
                   "the detector hears the input, as with it off; add --sidechain SC.wav\n");
    }

    /** Both ends of each range as the listing shows them: "0.1 .. 100 step 0.01" gives 0.1 and 100. */
    std::vector<std::pair<juce::String, juce::String>> rangeEndsListed()
    {
        std::vector<std::pair<juce::String, juce::String>> ends;
        const auto listing = runRenderer ({ "--list-params" }, true).text;

        for (const auto& line : juce::StringArray::fromLines (listing.trimEnd()))
        {
            // Splitting at single spaces turns padding into empty fields, but the ID stays first
            // and the two ends stay directly beside the dots.
            const auto fields = juce::StringArray::fromTokens (line, " ", "");
            const int dots = fields.indexOf ("..");

            // indexOf gives -1 for a line without a range, such as a parameter listed by its
            // choices, and the line is skipped. The others add two pairs with the same ID, lower
            // end first.
            if (dots > 0)
                ends.insert (ends.end(), { { fields[0], fields[dots - 1] }, { fields[0], fields[dots + 1] } });
        }

        return ends;
    }

    TEST (Render, AcceptsBothEndsOfEveryRangeThatTheListingShows)
    {
        ScratchFolder scratch;
        const auto ends = rangeEndsListed();
        // Sixteen ranges with two ends each. The fixed count also stops the loop below from
        // passing on an empty list; it has to grow with each new ranged parameter.
        ASSERT_EQ (ends.size(), 2u * 16u);

        for (const auto& [id, end] : ends)
        {
            // The ends are passed as the listed text, so a bound rounded outward for display would
            // be refused here. Saving a preset checks the value without rendering audio, and each
            // run reuses the same file.
            const auto result = runRenderer ({ "--save-preset", path (scratch / "end.qorp"), "--set", id + "=" + end });
            EXPECT_EQ (result.exitCode, 0) << id << "=" << end << ": " << result.text;
        }
    }

    TEST (Render, VersionGoesToStdoutAndSucceeds)
    {
        const auto version = runRenderer ({ "--version" }, true);
        EXPECT_EQ (version.exitCode, 0);
        EXPECT_TRUE (version.text.startsWith ("qor-narve-render 1.")) << version.text;
        // Once the final newline is trimmed no other may remain: the version is a single line.
        EXPECT_EQ (version.text.trimEnd().indexOfChar ('\n'), -1) << version.text;
    }
} // namespace
} // namespace render_test
