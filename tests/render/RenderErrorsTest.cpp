/*
 * Runs the renderer on a table of command lines that it must refuse and checks that each refusal
 * is one clear line and leaves the disk as it was. For each test a new scratch folder is filled
 * with good and bad files, the row's arguments are expanded into real paths, and the folder is
 * listed before and after the run. Each row runs twice, once with no earlier output present and
 * once over an existing output and meters file. The listing must be taken after the test's own
 * files are written and before the renderer starts, or it would prove nothing.
 */
#include "RenderTestSupport.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

namespace render_test
{
namespace
{
    // The name doubles as the GoogleTest name of the row, so it must be unique and hold only
    // letters, digits and underscores. The arguments leave out the meters option, which run() puts
    // in front.
    struct ErrorCase
    {
        const char* name;
        std::vector<const char*> arguments; // "@name": that file in the scratch folder; "#name": that fixture
        const char* mentioned;              // the message must name the culprit
    };

    // Lets GoogleTest name a failing row instead of dumping the bytes of the struct.
    void PrintTo (const ErrorCase& testCase, std::ostream* out) { *out << testCase.name; }

    // Some rows lean on the meters option that run() adds: SavePresetWithRenderOption and
    // MetersInABatch are refused because of it, and MetersFileIsTheInput gives the option a second
    // time, where the later value must count. The sidechain rows also fix an order of checks. None
    // of them sets extsc=on, yet only the row with a sound sidechain file may get the message that
    // External Sidechain is off; a missing, three-channel or 44100 Hz file must be reported for
    // its own fault first.
    const ErrorCase errorCases[] = {
        { "NoArguments", {}, "INPUT" },
        { "MissingOutput", { "@voice.wav" }, "OUTPUT" },
        { "ExtraArgument", { "@voice.wav", "@out.wav", "spare" }, "spare" },
        { "UnknownOption", { "@voice.wav", "@out.wav", "--louder" }, "--louder" },
        { "OptionWithoutValue", { "@voice.wav", "@out.wav", "--preset" }, "--preset" },
        { "SetWithoutEquals", { "@voice.wav", "@out.wav", "--set", "attack" }, "ID=VALUE" },
        { "UnknownParameter", { "@voice.wav", "@out.wav", "--set", "loudness=3" }, "loudness" },
        { "ValueNotANumber", { "@voice.wav", "@out.wav", "--set", "attack=fast" }, "fast" },
        { "ValueWithAnotherUnit", { "@voice.wav", "@out.wav", "--set", "attack=5dB" }, "'5dB' is no value of Attack" },
        { "ValueBelowRange",
          { "@voice.wav", "@out.wav", "--set", "threshold=-90" },
          "-90 is outside Threshold's range -60 .. 0 dB" },
        { "ValueAboveRange",
          { "@voice.wav", "@out.wav", "--set", "mix=150%" },
          "150 is outside Mix's range 0 .. 100 %" },
        { "RatioWithExponent", { "@voice.wav", "@out.wav", "--set", "ratio=1e39" }, "'1e39' is no value of Ratio" },
        { "UnknownChoice", { "@voice.wav", "@out.wav", "--set", "mode=LOUD" }, "'LOUD' is no value of Mode" },
        { "ChoiceIndexOutsideRange",
          { "@voice.wav", "@out.wav", "--set", "style=3" },
          "3 is outside Style's range 0 .. 2" },
        { "UnknownSwitchWord",
          { "@voice.wav", "@out.wav", "--set", "extsc=maybe" },
          "'maybe' is no value of External Sidechain, which takes off or on" },
        { "EmptyValue", { "@voice.wav", "@out.wav", "--set", "mix=" }, "has no value" },
        { "SidechainWithExternalSidechainOff",
          { "@voice.wav", "@out.wav", "--sidechain", "@take-2.wav" },
          "External Sidechain is off; add --set extsc=on" },
        { "UnknownPreset", { "@voice.wav", "@out.wav", "--preset", "Shout" }, "Shout" },
        { "MissingPresetFile", { "@voice.wav", "@out.wav", "--preset", "@absent.qorp" }, "absent.qorp': no such file" },
        { "MissingPresetFileCapitalExtension",
          { "@voice.wav", "@out.wav", "--preset", "@absent.QORP" },
          "absent.QORP': no such file" },
        { "PresetFileNotXml", { "@voice.wav", "@out.wav", "--preset", "@notes.qorp" }, "not XML" },
        { "PresetFileOtherRoot", { "@voice.wav", "@out.wav", "--preset", "@state.qorp" }, "<QORSTATE>" },
        { "ExistingFileIsReadAsPreset", { "@voice.wav", "@out.wav", "--preset", "@notes.wav" }, "not XML" },
        { "SavePresetWithFiles", { "@voice.wav", "@out.wav", "--save-preset", "@saved.qorp" }, "voice.wav" },
        { "SavePresetWithRenderOption", { "--save-preset", "@saved.qorp" }, "--meters" },
        { "BlockNotANumber", { "@voice.wav", "@out.wav", "--block", "big" }, "big" },
        { "BlockZero", { "@voice.wav", "@out.wav", "--block", "0" }, "--block" },
        { "MissingInput", { "@absent.wav", "@out.wav" }, "absent.wav" },
        { "InputNotWav", { "@notes.wav", "@out.wav" }, "not a WAV" },
        { "InputThreeChannels", { "@three.wav", "@out.wav" }, "3 channels" },
        { "MissingSidechain", { "@voice.wav", "@out.wav", "--sidechain", "@absent.wav" }, "absent.wav" },
        { "SidechainNotWav", { "@voice.wav", "@out.wav", "--sidechain", "@notes.wav" }, "not a WAV" },
        { "SidechainThreeChannels", { "@voice.wav", "@out.wav", "--sidechain", "@three.wav" }, "3 channels" },
        { "SidechainOtherRate", { "@voice.wav", "@out.wav", "--sidechain", "@fast.wav" }, "44100" },
        { "OutputIsTheInput", { "@voice.wav", "@voice.wav" }, "is the input" },
        { "OutputIsTheInputThroughALink", { "@voice.wav", "@link-to-voice.wav" }, "is the input" },
        { "OutputIsTheSidechain", { "@voice.wav", "@take-2.wav", "--sidechain", "@take-2.wav" }, "is the sidechain" },
        { "MetersFileIsTheInput", { "@voice.wav", "@out.wav", "--meters", "@voice.wav" }, "is the input" },
        { "JobsWithoutOutDir", { "@voice.wav", "@out.wav", "--jobs", "2" }, "--jobs applies to --out-dir only" },
        { "JobsZero", { "@voice.wav", "--out-dir", "@batch", "--jobs", "0" }, "--jobs expects a whole number" },
        { "BatchWithoutInputs", { "--out-dir", "@batch" }, "missing INPUT files" },
        { "MetersInABatch", { "@voice.wav", "--out-dir", "@batch" }, "--meters names one file" },
        { "OutputOfUnknownType", { "@voice.wav", "@out.mp3" }, "out.mp3' has no known extension" },
        { "FlacOutputOfFloat", { "@voice.wav", "@out.flac", "--bits", "32f" }, "FLAC holds 16 or 24-bit integers" },
        { "BitsUnknown", { "@voice.wav", "@out.wav", "--bits", "20" }, "--bits expects 16, 24, 32" },
        { "InputIsAFolder", { "@folder.wav", "@out.wav" }, "folder.wav': it is a folder" },
        { "HeaderCutAt40Bytes",
          { "#header-cut-at-40.wav", "@out.wav" },
          "header-cut-at-40.wav' cannot be read: its header ends before the data chunk" },
        { "Float64WithoutChannelsOrRate",
          { "#f64-no-channels-no-rate.wav", "@out.wav" },
          "f64-no-channels-no-rate.wav' cannot be read: its header gives 0 channels" },
        { "SampleRateZero",
          { "#rate-zero.wav", "@out.wav" },
          "rate-zero.wav' cannot be read: its header gives a sample rate of 0 Hz" },
        { "FormatTagAdpcm", { "#adpcm.wav", "@out.wav" }, "adpcm.wav' cannot be read: its format tag is 0x0002" },
        { "BitDepth12",
          { "#bits-12.wav", "@out.wav" },
          "bits-12.wav' cannot be read: its header gives a bit depth of 12" },
        { "BlockAlignWrong",
          { "#block-align-wrong.wav", "@out.wav" },
          "block-align-wrong.wav' cannot be read: its block align of 3 bytes" },
        { "DataBeforeFmt",
          { "#data-before-fmt.wav", "@out.wav" },
          "data-before-fmt.wav' cannot be read: its data chunk comes before" },
        { "AifcULaw", { "#ulaw.aifc", "@out.wav" }, "ulaw.aifc' cannot be read: its compression type is 'ulaw'" },
        { "FlacDamaged", { "#damaged.flac", "@out.wav" }, "damaged.flac' cannot be read" },
        { "SidechainHeaderCut", { "@voice.wav", "@out.wav", "--sidechain", "#header-cut-at-40.wav" }, "sidechain '" },
    };

    // GoogleTest builds a new object, and so a new scratch folder, for each row of each test.
    // Whatever one run might write cannot reach the next.
    class RenderErrors : public testing::TestWithParam<ErrorCase>
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (fixture ("voice.wav").copyFileTo (scratch / "voice.wav"));
            // A second valid file of the same rate and channels, so that rows using it as the
            // sidechain fail for the reason they name and not for its format.
            ASSERT_TRUE (fixture ("voice.wav").copyFileTo (scratch / "take-2.wav"));
            // The link is the argument and voice.wav its target. Writing to the link would
            // overwrite the input, which a comparison of the two path strings alone would not
            // notice.
            ASSERT_TRUE ((scratch / "voice.wav").createSymbolicLink (scratch / "link-to-voice.wav", true));
            ASSERT_TRUE ((scratch / "notes.wav").replaceWithText ("a text file, not audio\n"));
            ASSERT_TRUE ((scratch / "notes.qorp").replaceWithText ("a text file, not XML\n"));
            // Well-formed XML, so it gets past the parser and is refused for its root element,
            // which the message must quote.
            ASSERT_TRUE ((scratch / "state.qorp").replaceWithText ("<QORSTATE preset=\"Default\"/>\n"));
            // The folder carries a WAV extension, so its name gives no reason to refuse it.
            ASSERT_TRUE ((scratch / "folder.wav").createDirectory());

            // Three channels are one more than stereo; the same file serves as main input in one
            // row and as sidechain in another.
            juce::AudioBuffer<float> silence (3, 256);
            silence.clear();
            writeAudio (scratch / "three.wav", silence, 22050.0);
            // Back to one channel, so that the sample rate is the only thing wrong with fast.wav.
            silence.setSize (1, 256);
            writeAudio (scratch / "fast.wav", silence, 44100.0);
        }

        /** Always writes the meters too, so that a late failure would have had files to leave behind. */
        RunResult run() const
        {
            juce::StringArray arguments { "--meters", (scratch / "meters.csv").getFullPathName() };

            // The first character decides and is then skipped: "@out.wav" becomes a path in the
            // scratch folder, "#adpcm.wav" the path of a fixture, and "--set" passes unchanged. A
            // literal argument that starts with either mark therefore cannot be written in the
            // table.
            for (const auto* argument : GetParam().arguments)
                arguments.add (argument[0] == '@'       ? path (scratch / (argument + 1))
                                   : argument[0] == '#' ? path (fixture (argument + 1))
                                                        : juce::String (argument));

            return runRenderer (arguments);
        }

        // Lists names and not contents, so it shows files that appeared or vanished but not one
        // that was overwritten in place.
        juce::StringArray folderListing() const { return qor::test::entriesOf (scratch.get()); }

        // Uses EXPECT and not ASSERT throughout, so a wrong message does not hide the checks of
        // the folder that follow in the tests.
        void expectOneLineRefusal (const RunResult& result) const
        {
            EXPECT_EQ (result.exitCode, 2);
            EXPECT_TRUE (result.text.startsWith ("qor-narve-render: ")) << result.text;
            EXPECT_TRUE (result.text.endsWithChar ('\n')) << result.text;
            // trimEnd takes off the closing newline that the check above asked for; a newline
            // still found after that would mean a second line of output.
            EXPECT_EQ (result.text.trimEnd().indexOfChar ('\n'), -1) << result.text;
            // A part of the message is enough, so rows can pin down a whole phrase or just the
            // offending word.
            EXPECT_TRUE (result.text.contains (GetParam().mentioned)) << result.text;
        }

        ScratchFolder scratch;
    };

    // Neither out.wav nor meters.csv exists here, so a renderer that opened its outputs before
    // checking its arguments would add a name to the listing.
    TEST_P (RenderErrors, CreatesNoOutput)
    {
        const auto before = folderListing();
        expectOneLineRefusal (run());
        EXPECT_EQ (folderListing(), before);
    }

    // The unnamed namespace keeps this apart from the helper of the same name in the batch tests.
    juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }

    // The counterpart for files that already exist, where an early open would truncate them
    // without changing the listing. Hence the bytes are compared as well.
    TEST_P (RenderErrors, LeavesExistingOutputUntouched)
    {
        // Plain text is enough, since the file is only compared and never read as audio; any
        // render would replace it with different bytes.
        ASSERT_TRUE ((scratch / "out.wav").replaceWithText ("an earlier render"));
        ASSERT_TRUE ((scratch / "meters.csv").replaceWithText ("block\n0\n"));
        const auto outputBefore = bytesOf (scratch / "out.wav");
        const auto metersBefore = bytesOf (scratch / "meters.csv");
        // Some rows name voice.wav itself as the output or the meters file, so the input needs the
        // same check.
        const auto takesBefore = bytesOf (scratch / "voice.wav");
        const auto before = folderListing();

        expectOneLineRefusal (run());

        EXPECT_EQ (bytesOf (scratch / "voice.wav"), takesBefore);
        EXPECT_EQ (bytesOf (scratch / "out.wav"), outputBefore);
        EXPECT_EQ (bytesOf (scratch / "meters.csv"), metersBefore);
        // Catches a temporary file left beside the outputs, which the comparisons of bytes would
        // miss.
        EXPECT_EQ (folderListing(), before);
    }

    INSTANTIATE_TEST_SUITE_P (Table, RenderErrors, testing::ValuesIn (errorCases),
                              [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });
} // namespace
} // namespace render_test
