#include "RenderTestSupport.h"

#include "processor/NarveProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace render_test
{
namespace
{
    const char* const metersHeader =
        "block,inputPeak,outputPeak,gainReductionPeakDb,detectorLevelDb,gateGainDb,gateOpen";

    float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        float largest = 0.0f;

        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            for (int i = 0; i < a.getNumSamples(); ++i)
                largest = juce::jmax (largest, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));

        return largest;
    }

    void expectMetersFile (const juce::File& file, const std::vector<MeterRow>& expected)
    {
        juce::StringArray lines;
        lines.addLines (file.loadFileAsString());
        lines.removeEmptyStrings();

        ASSERT_EQ (lines.size(), static_cast<int> (expected.size()) + 1);
        EXPECT_EQ (lines[0], metersHeader);

        for (size_t row = 0; row < expected.size(); ++row)
        {
            const auto fields = juce::StringArray::fromTokens (lines[static_cast<int> (row) + 1], ",", "");
            ASSERT_EQ (fields.size(), 7) << lines[static_cast<int> (row) + 1];
            EXPECT_EQ (fields[0], juce::String (row));
            EXPECT_TRUE (fields[6] == "0" || fields[6] == "1") << fields[6];

            for (size_t value = 0; value < expected[row].size(); ++value)
                EXPECT_EQ (std::strtof (fields[static_cast<int> (value) + 1].toRawUTF8(), nullptr),
                           expected[row][value])
                    << "block " << row << " column " << value + 1;
        }
    }

    struct SettingsCase
    {
        const char* name;
        const char* presetName; // nullptr: no --preset
        int presetIndex;
        std::vector<std::pair<const char*, float>> values;
    };

    void PrintTo (const SettingsCase& testCase, std::ostream* out) { *out << testCase.name; }

    const SettingsCase settingsCases[] = {
        { "KillTheRoomThenSets", "Kill The Room", 11, { { "threshold", -30.0f }, { "mix", 50.0f } } },
        { "RnbSmooth", "R&B Smooth", 5, {} },
        { "GateOnlyOverDefaults", nullptr, -1, { { "mode", 1.0f }, { "gatethr", -40.0f }, { "gatehold", 20.0f } } },
    };

    class RenderMatchesHost : public testing::TestWithParam<SettingsCase>
    {
    protected:
        ScratchFolder scratch;
    };

    TEST_P (RenderMatchesHost, SampleForSampleWithMetersPerBlock)
    {
        const auto& settings = GetParam();
        juce::StringArray arguments { path (fixture ("voice.wav")), path (scratch / "out.wav"), "--meters",
                                      path (scratch / "meters.csv") };
        HostSetup setup;
        setup.presetIndex = settings.presetIndex;

        if (settings.presetName != nullptr)
            arguments.addArray ({ "--preset", settings.presetName });

        for (const auto& [id, value] : settings.values)
        {
            arguments.addArray ({ "--set", juce::String (id) + "=" + juce::String (value) });
            setup.values.emplace_back (id, value);
        }

        const auto result = runRenderer (arguments);
        ASSERT_EQ (result.exitCode, 0) << result.text;
        EXPECT_EQ (result.text, "");

        const auto input = readWav (fixture ("voice.wav"));
        const auto output = readWav (scratch / "out.wav");
        EXPECT_EQ (output.sampleRate, input.sampleRate);
        EXPECT_EQ (output.bitsPerSample, 32);
        EXPECT_TRUE (output.floatingPoint);

        const auto host = runInProcess (input, setup);
        expectSameAudio (output.samples, host.output);
        expectMetersFile (scratch / "meters.csv", host.meters);
    }

    INSTANTIATE_TEST_SUITE_P (Table, RenderMatchesHost, testing::ValuesIn (settingsCases),
                              [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

    TEST (Render, StereoWithShortSidechainMatchesHost)
    {
        ScratchFolder scratch;
        const auto voice = readWav (fixture ("voice.wav"));
        const int length = voice.samples.getNumSamples();

        juce::AudioBuffer<float> stereo (2, length);
        stereo.copyFrom (0, 0, voice.samples, 0, 0, length);
        stereo.copyFrom (1, 0, voice.samples, 0, 0, length);
        stereo.applyGain (1, 0, length, 0.5f);
        writeWav (scratch / "stereo.wav", stereo, voice.sampleRate);

        // A loud second of speech from the middle, ending well before the input does.
        juce::AudioBuffer<float> burst (1, static_cast<int> (voice.sampleRate));
        burst.copyFrom (0, 0, voice.samples, 0, length / 3, burst.getNumSamples());
        writeWav (scratch / "sc.wav", burst, voice.sampleRate);

        const auto result =
            runRenderer ({ path (scratch / "stereo.wav"), path (scratch / "out.wav"), "--set", "extsc=1", "--set",
                           "threshold=-40", "--sidechain", path (scratch / "sc.wav") });
        ASSERT_EQ (result.exitCode, 0) << result.text;

        const auto sidechain = readWav (scratch / "sc.wav");
        HostSetup setup;
        setup.values = { { "extsc", 1.0f }, { "threshold", -40.0f } };
        setup.sidechain = &sidechain.samples;
        const auto host = runInProcess (readWav (scratch / "stereo.wav"), setup);

        const auto output = readWav (scratch / "out.wav");
        expectSameAudio (output.samples, host.output);

        setup.sidechain = nullptr;
        EXPECT_GT (largestDifference (output.samples, runInProcess (readWav (scratch / "stereo.wav"), setup).output),
                   0.01f)
            << "the sidechain should have steered the compressor";
    }

    struct BlockCase
    {
        const char* name;
        int blockSize;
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
        juce::AudioBuffer<float> render (const char* name, const juce::StringArray& extra)
        {
            juce::StringArray arguments { path (fixture ("voice.wav")), path (scratch / name) };
            arguments.addArray (extra);

            for (const auto* setting : GetParam().settings)
                arguments.add (setting);

            const auto result = runRenderer (arguments);
            EXPECT_EQ (result.exitCode, 0) << result.text;
            return readWav (scratch / name).samples;
        }

        ScratchFolder scratch;
    };

    // Settings stay fixed over the file and the ramps keep their targets, so the host block
    // size only changes how the samples are framed.
    TEST_P (RenderBlockSize, GivesTheSameAudioAsTheDefaultBlock)
    {
        const auto reference = render ("512.wav", {});
        const auto other = render ("other.wav", { "--block", juce::String (GetParam().blockSize) });
        ASSERT_EQ (other.getNumSamples(), reference.getNumSamples());
        EXPECT_LE (largestDifference (other, reference), 1.0e-6f);
    }

    INSTANTIATE_TEST_SUITE_P (Table, RenderBlockSize, testing::ValuesIn (blockCases),
                              [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

    TEST (Render, ListsPresetsAndParametersInOrder)
    {
        NarveProcessor processor;
        const auto presets = runRenderer ({ "--list-presets" }, true);
        const auto parameters = runRenderer ({ "--list-params" }, true);
        ASSERT_EQ (presets.exitCode, 0);
        ASSERT_EQ (parameters.exitCode, 0);

        juce::StringArray presetLines, parameterLines;
        presetLines.addLines (presets.text.trimEnd());
        parameterLines.addLines (parameters.text.trimEnd());

        ASSERT_EQ (presetLines.size(), processor.getNumPrograms());
        for (int i = 0; i < processor.getNumPrograms(); ++i)
            EXPECT_EQ (presetLines[i].trim(), juce::String (i) + "  " + processor.getProgramName (i));

        const auto& all = processor.getParameters();
        ASSERT_EQ (parameterLines.size(), all.size() + 1);
        for (int i = 0; i < all.size(); ++i)
        {
            const auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (all[i]);
            EXPECT_TRUE (parameterLines[i + 1].startsWith (parameter->getParameterID() + " ")) << parameterLines[i + 1];
            EXPECT_TRUE (parameterLines[i + 1].contains (parameter->getName (64))) << parameterLines[i + 1];
        }
    }

    TEST (Render, HelpGoesToStdoutAndSucceeds)
    {
        const auto help = runRenderer ({ "--help" }, true);
        EXPECT_EQ (help.exitCode, 0);
        EXPECT_TRUE (help.text.startsWith ("Usage: qor-narve-render INPUT.wav OUTPUT.wav")) << help.text;
    }
} // namespace
} // namespace render_test
