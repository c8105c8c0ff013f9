#include "RenderTestSupport.h"

#include <gtest/gtest.h>

namespace render_test
{
namespace
{
    struct ErrorCase
    {
        const char* name;
        std::vector<const char*> arguments; // "@name" is the file of that name in the scratch folder
        const char* mentioned;              // the message must name the culprit
    };

    void PrintTo (const ErrorCase& testCase, std::ostream* out) { *out << testCase.name; }

    const ErrorCase errorCases[] = {
        { "NoArguments", {}, "INPUT" },
        { "MissingOutput", { "@voice.wav" }, "OUTPUT" },
        { "ExtraArgument", { "@voice.wav", "@out.wav", "spare" }, "spare" },
        { "UnknownOption", { "@voice.wav", "@out.wav", "--louder" }, "--louder" },
        { "OptionWithoutValue", { "@voice.wav", "@out.wav", "--preset" }, "--preset" },
        { "SetWithoutEquals", { "@voice.wav", "@out.wav", "--set", "attack" }, "ID=VALUE" },
        { "UnknownParameter", { "@voice.wav", "@out.wav", "--set", "loudness=3" }, "loudness" },
        { "ValueNotANumber", { "@voice.wav", "@out.wav", "--set", "attack=fast" }, "fast" },
        { "ValueWithUnit", { "@voice.wav", "@out.wav", "--set", "attack=5ms" }, "5ms" },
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
    };

    class RenderErrors : public testing::TestWithParam<ErrorCase>
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (fixture ("voice.wav").copyFileTo (scratch / "voice.wav"));
            ASSERT_TRUE ((scratch / "notes.wav").replaceWithText ("a text file, not audio\n"));
            ASSERT_TRUE ((scratch / "notes.qorp").replaceWithText ("a text file, not XML\n"));
            ASSERT_TRUE ((scratch / "state.qorp").replaceWithText ("<QORSTATE preset=\"Default\"/>\n"));

            juce::AudioBuffer<float> silence (3, 256);
            silence.clear();
            writeWav (scratch / "three.wav", silence, 22050.0);
            silence.setSize (1, 256);
            writeWav (scratch / "fast.wav", silence, 44100.0);
        }

        /** Always writes the meters too, so that a late failure would have had files to leave behind. */
        RunResult run() const
        {
            juce::StringArray arguments { "--meters", (scratch / "meters.csv").getFullPathName() };

            for (const auto* argument : GetParam().arguments)
                arguments.add (argument[0] == '@' ? (scratch / (argument + 1)).getFullPathName()
                                                  : juce::String (argument));

            return runRenderer (arguments);
        }

        /** Every entry of the scratch folder, hidden temporary files included. */
        juce::StringArray folderListing() const
        {
            juce::StringArray names;

            for (const auto& file : scratch.get().findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
                names.add (file.getFileName());

            names.sort (false);
            return names;
        }

        void expectOneLineRefusal (const RunResult& result) const
        {
            EXPECT_EQ (result.exitCode, 2);
            EXPECT_TRUE (result.text.startsWith ("qor-narve-render: ")) << result.text;
            EXPECT_TRUE (result.text.endsWithChar ('\n')) << result.text;
            EXPECT_EQ (result.text.trimEnd().indexOfChar ('\n'), -1) << result.text;
            EXPECT_TRUE (result.text.contains (GetParam().mentioned)) << result.text;
        }

        ScratchFolder scratch;
    };

    TEST_P (RenderErrors, CreatesNoOutput)
    {
        const auto before = folderListing();
        expectOneLineRefusal (run());
        EXPECT_EQ (folderListing(), before);
    }

    juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }

    TEST_P (RenderErrors, LeavesExistingOutputUntouched)
    {
        ASSERT_TRUE ((scratch / "out.wav").replaceWithText ("an earlier render"));
        ASSERT_TRUE ((scratch / "meters.csv").replaceWithText ("block\n0\n"));
        const auto outputBefore = bytesOf (scratch / "out.wav");
        const auto metersBefore = bytesOf (scratch / "meters.csv");
        const auto before = folderListing();

        expectOneLineRefusal (run());

        EXPECT_EQ (bytesOf (scratch / "out.wav"), outputBefore);
        EXPECT_EQ (bytesOf (scratch / "meters.csv"), metersBefore);
        EXPECT_EQ (folderListing(), before);
    }

    INSTANTIATE_TEST_SUITE_P (Table, RenderErrors, testing::ValuesIn (errorCases),
                              [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });
} // namespace
} // namespace render_test
