/*
 * Checks preset files in both directions: what --save-preset writes, and what --preset reads from
 * a file. A saved preset has to render exactly like the settings behind it, and a hand-written one
 * like the same values set in an in-process host. The last group makes saving fail in several ways
 * and compares the scratch folder before and after, so that a failed save leaves earlier files as
 * they were.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

namespace render_test
{
namespace
{
    /** The "v" text of every "P" element, by its "id". */
    juce::StringPairArray storedValues (const juce::File& presetFile)
    {
        // A missing ID reads as an empty string, and if an ID occurs twice the later value
        // replaces the earlier one. A file that does not parse records a failure and gives an
        // empty table, so the caller's checks can still run.
        juce::StringPairArray values;
        const auto document = juce::XmlDocument::parse (presetFile);

        if (document == nullptr)
        {
            ADD_FAILURE() << "not XML: " << presetFile.getFullPathName();
            return values;
        }

        for (const auto* element : document->getChildWithTagNameIterator ("P"))
            values.set (element->getStringAttribute ("id"), element->getStringAttribute ("v"));

        return values;
    }

    // Renders the voice fixture as 32-bit float, so the samples come back without integer rounding
    // and two renders can be compared exactly.
    juce::AudioBuffer<float> render (const juce::File& output, const juce::StringArray& settings)
    {
        juce::StringArray arguments { path (fixture ("voice.wav")), path (output), "--bits", "32f" };
        arguments.addArray (settings);

        const auto result = runRenderer (arguments);
        EXPECT_EQ (result.exitCode, 0) << result.text;
        return readAudio (output).samples;
    }

    TEST (RenderPresetFile, SavedPresetRendersLikeTheSettingsItWasSavedFrom)
    {
        ScratchFolder scratch;
        const auto saved = runRenderer ({ "--save-preset", path (scratch / "trap.qorp"), "--preset", "Trap Tight",
                                          "--set", "mix=80", "--set", "attack=5.004" });
        ASSERT_EQ (saved.exitCode, 0) << saved.text;
        EXPECT_EQ (saved.text, "");

        const auto values = storedValues (scratch / "trap.qorp");
        // The attack was given as 5.004 but is stored as "5.0". The comparison render below
        // therefore uses 5.0, since 5.004 could sound different from the file.
        EXPECT_EQ (values["attack"], "5.0");
        EXPECT_EQ (values["mix"], "80.0");
        // These two parameters are left out of the file altogether, not stored with a default
        // value.
        EXPECT_FALSE (values.containsKey ("output"));
        EXPECT_FALSE (values.containsKey ("extsc"));

        const auto fromFile = render (scratch / "file.wav", { "--preset", path (scratch / "trap.qorp") });
        const auto fromSettings =
            render (scratch / "settings.wav", { "--preset", "Trap Tight", "--set", "mix=80", "--set", "attack=5.0" });
        expectSameAudio (fromFile, fromSettings);
    }

    TEST (RenderPresetFile, HandWrittenFileChangesOnlyWhatItNamesOverTheDefaults)
    {
        ScratchFolder scratch;
        ASSERT_TRUE ((scratch / "tweaks.qorp")
                         .replaceWithText ("<QORPRESET>\n"
                                           "  <P id=\"mode\" v=\"2\"/>\n"
                                           "  <P id=\"threshold\" v=\"-30\"/>\n"
                                           "  <P id=\"gatethr\" v=\"-40\"/>\n"
                                           "  <P id=\"output\" v=\"-12\"/>\n" // exempt: stays at 0 dB
                                           "</QORPRESET>\n"));

        const auto output =
            render (scratch / "out.wav", { "--preset", path (scratch / "tweaks.qorp"), "--set", "mix=50" });

        // The expected run starts from the defaults, as no preset index is set. It leaves out the
        // file's output line, which must have no effect, and adds the mix that came from --set.
        HostSetup setup;
        setup.values = { { "mode", 2.0f }, { "threshold", -30.0f }, { "gatethr", -40.0f }, { "mix", 50.0f } };
        expectSameAudio (output, runInProcess (readAudio (fixture ("voice.wav")), setup).output);
    }

    struct SaveFailure
    {
        const char* name;
        std::vector<const char*> arguments; // "@name" is the file of that name in the scratch folder
        int exitCode;
    };

    void PrintTo (const SaveFailure& testCase, std::ostream* out) { *out << testCase.name; }

    // The expected code is 2 when the preset or a setting cannot be understood, and 1 when the
    // target cannot be written. The first two rows aim at a file that already exists, so they also
    // show that its content survives.
    const SaveFailure saveFailures[] = {
        { "PresetFileNotXml", { "--save-preset", "@saved.qorp", "--preset", "@notes.qorp" }, 2 },
        { "UnknownParameter", { "--save-preset", "@saved.qorp", "--set", "loudness=3" }, 2 },
        { "FolderMissing", { "--save-preset", "@absent/saved.qorp" }, 1 },
        { "TargetIsFolder", { "--save-preset", "@folder.qorp" }, 1 },
    };

    class RenderSavePresetFailure : public testing::TestWithParam<SaveFailure>
    {
    protected:
        // Creates what the "@" names refer to. No folder called "absent" is made, which
        // FolderMissing depends on, and folder.qorp is a directory despite its extension. A failed
        // ASSERT here keeps the test body from running.
        void SetUp() override
        {
            ASSERT_TRUE ((scratch / "notes.qorp").replaceWithText ("a text file, not XML\n"));
            ASSERT_TRUE ((scratch / "saved.qorp").replaceWithText ("an earlier preset"));
            ASSERT_TRUE ((scratch / "folder.qorp").createDirectory());
        }

        RunResult run() const
        {
            juce::StringArray arguments;

            // The mark is skipped and the rest resolved inside the scratch folder, so
            // "@absent/saved.qorp" becomes the path of saved.qorp in a subfolder "absent". Other
            // arguments pass unchanged.
            for (const auto* argument : GetParam().arguments)
                arguments.add (argument[0] == '@' ? path (scratch / (argument + 1)) : juce::String (argument));

            return runRenderer (arguments);
        }

        // Lists files and folders at every depth, so a leftover temporary file or a newly made
        // folder shows up. The names are sorted because the order of a directory scan is not
        // fixed. Contents are not covered, so the test reads saved.qorp separately.
        juce::StringArray folderListing() const
        {
            juce::StringArray names;

            for (const auto& file : scratch.get().findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
                names.add (file.getRelativePathFrom (scratch.get()));

            names.sort (false);
            return names;
        }

        ScratchFolder scratch;
    };

    TEST_P (RenderSavePresetFailure, ReportsInOneLineAndLeavesTheFilesAsTheyWere)
    {
        const auto before = folderListing();
        const auto result = run();

        EXPECT_EQ (result.exitCode, GetParam().exitCode);
        EXPECT_TRUE (result.text.startsWith ("qor-narve-render: ")) << result.text;
        EXPECT_EQ (result.text.trimEnd().indexOfChar ('\n'), -1) << result.text;
        EXPECT_EQ ((scratch / "saved.qorp").loadFileAsString(), "an earlier preset");
        EXPECT_EQ (folderListing(), before);
    }

    INSTANTIATE_TEST_SUITE_P (Table, RenderSavePresetFailure, testing::ValuesIn (saveFailures),
                              [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });
} // namespace
} // namespace render_test
