// The built LV2 bundle as JUCE's LV2 host finds, shows and plays it. The bundle declares
// the sidechain ports as required, so the host always connects them (silent where the
// track has none); Lv2SidechainTest.cpp holds the host that asks to leave them off.

#include "HostSupport.h"
#include "PluginHosts.h"
#include "VocalSignal.h"
#include "processor/NarveProcessor.h"

#include <gtest/gtest.h>

namespace
{
using namespace qor::host;

juce::AudioProcessor::BusesLayout sidechainConnected() { return makeLayout (Set::stereo(), Set::stereo()); }

TEST (Lv2Scan, FindsThePluginByItsUriInTheBundlesFolder)
{
    Lv2Host host;
    const auto types = host.scan();
    // Stops the test on an empty scan, because getFirst() would then be null and is dereferenced
    // below.
    ASSERT_EQ (types.size(), 1);

    const auto& type = *types.getFirst();
    EXPECT_EQ (type.fileOrIdentifier, lv2Uri);
    EXPECT_EQ (type.name, "QOR-NARVE");
    EXPECT_EQ (type.descriptiveName, "QOR-NARVE");
    EXPECT_EQ (type.manufacturerName, "KORVI");
    EXPECT_EQ (type.pluginFormatName, "LV2");
    EXPECT_FALSE (type.isInstrument);
    // Main input and sidechain, main output: the ports of the default stereo layout.
    EXPECT_EQ (type.numInputChannels, 4);
    EXPECT_EQ (type.numOutputChannels, 2);
}

// gtest builds a new fixture for each test, so each starts with its own plug-in instance. The host
// is declared before the plug-in and is therefore destroyed after it.
class Lv2Plugin : public testing::Test
{
protected:
    void SetUp() override
    {
        // createInstance() has already recorded why it failed; this fatal check keeps the test
        // body from using a null plug-in.
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (sampleRate, blockSize);
    }

    void TearDown() override
    {
        // TearDown runs even after a fatal failure in SetUp, hence the null check.
        if (plugin != nullptr)
            plugin->releaseResources();
    }

    /** The LV2 host learns the plug-in's values from the block after a change. */
    void playSilentBlock()
    {
        // One buffer serves both buses, since render() copies no more channels than each bus has:
        // with 4 inputs, main and sidechain each read its first two.
        juce::AudioBuffer<float> silence (plugin->getTotalNumInputChannels(), blockSize);
        silence.clear();
        render (*plugin, silence, silence);
    }

    juce::String textOf (const char* name)
    {
        auto* parameter = findParameter (*plugin, name);
        // A missing parameter yields a marker text, so the comparison fails with a readable name
        // instead of dereferencing null.
        return parameter != nullptr ? parameter->getCurrentValueAsText() : "<missing " + juce::String (name) + ">";
    }

    Lv2Host host;
    std::unique_ptr<juce::AudioPluginInstance> plugin = host.createInstance();
};

// A parameter's display name and the text it shows at its default. The table feeds both the check
// of the parameter names and the check of the starting values, so a new parameter needs a row
// here.
struct DefaultRow
{
    const char* name;
    const char* text;
};

// clang-format off
const DefaultRow defaults[] = {
    { "Mode",                 "COMP" },
    { "Style",                "CLEAN" },
    { "Threshold",            "-18" },
    { "Ratio",                "4" },
    { "Attack",               "5" },
    { "Release",              "80" },
    { "Knee",                 "6" },
    { "Makeup",               "0" },
    { "Auto Release",         "On" },
    { "Gate Threshold",       "-52" },
    { "Gate Range",           "30" },
    { "Gate Hold",            "60" },
    { "Sidechain HPF 120 Hz", "On" },
    { "External Sidechain",   "Off" },
    { "Mix",                  "100" },
    { "Output",               "0" },
};
// clang-format on

TEST_F (Lv2Plugin, HostSeesTheSixteenParametersAndTheEnabledPortAsBypass)
{
    // Bypass has no row in the table because the host derives it from the enabled port. With the
    // sixteen rows, seventeen names are expected.
    juce::StringArray expected ("Bypass");

    for (const auto& row : defaults)
        expected.add (row.name);

    juce::StringArray names;

    for (auto* parameter : plugin->getParameters())
        names.add (parameter->getName (1024));

    // The LV2 host orders parameters by their URIs, not by the layout.
    expected.sort (false);
    names.sort (false);
    EXPECT_EQ (names, expected);

    ASSERT_NE (plugin->getBypassParameter(), nullptr);
    EXPECT_EQ (plugin->getBypassParameter()->getName (1024), "Bypass");
}

TEST_F (Lv2Plugin, ParametersStartAtTheirDefaults)
{
    playSilentBlock();

    for (const auto& row : defaults)
        EXPECT_EQ (textOf (row.name), juce::String (row.text)) << row.name;
}

TEST_F (Lv2Plugin, ProgramListHoldsTheTwelveFactoryPresets)
{
    // The count is written by hand and must follow factoryPresetNames: too small drops names from
    // the comparison, too large reads past the array.
    juce::StringArray expected (factoryPresetNames, 12);
    juce::StringArray names;

    for (int i = 0; i < plugin->getNumPrograms(); ++i)
        names.add (plugin->getProgramName (i));

    // The list comes in the order lilv finds the bundle's preset resources.
    expected.sort (false);
    names.sort (false);
    EXPECT_EQ (names, expected);
}

TEST_F (Lv2Plugin, ChosenPresetShowsAfterTheNextBlock)
{
    // The four values checked below differ from the defaults (100, -18, 4 and 0), so a preset that
    // never arrived would fail. Going back to Default then shows that a second change arrives too.
    plugin->setCurrentProgram (programNamed (*plugin, "Parallel Punch"));
    playSilentBlock();

    EXPECT_EQ (textOf ("Mix"), "45");
    EXPECT_EQ (textOf ("Threshold"), "-30");
    EXPECT_EQ (textOf ("Ratio"), "8");
    EXPECT_EQ (textOf ("Makeup"), "8");

    plugin->setCurrentProgram (programNamed (*plugin, "Default"));
    playSilentBlock();

    EXPECT_EQ (textOf ("Mix"), "100");
    EXPECT_EQ (textOf ("Threshold"), "-18");
}

struct ChoiceRow
{
    const char* preset;
    const char* parameter;
    const char* label;
};

// One instance steps through the presets in turn. No expected label is the default COMP or CLEAN,
// so a parameter stuck at its default fails its row.
TEST_F (Lv2Plugin, ChoiceParametersShowTheLabelOfTheirValue)
{
    // clang-format off
    const ChoiceRow rows[] = {
        { "Noise Gate Only",   "Mode",  "GATE" },
        { "Kill The Room",     "Mode",  "COMP + GATE" },
        { "Rap Vocal Upfront", "Style", "PUNCH" },
        { "R&B Smooth",        "Style", "OPTO" },
    };
    // clang-format on

    for (const auto& row : rows)
    {
        plugin->setCurrentProgram (programNamed (*plugin, row.preset));
        playSilentBlock();
        EXPECT_EQ (textOf (row.parameter), juce::String (row.label)) << row.preset;
    }
}

struct LabelCase
{
    // Becomes part of the test's name, where gtest takes letters, digits and underscores; hence
    // "CompAndGate" beside the label "COMP + GATE".
    const char* description;
    const char* parameter;
    const char* label;
};

/** A host sends a choice as the value of the scale point with the chosen label. */
class Lv2ChoiceByLabel : public testing::TestWithParam<LabelCase>
{
protected:
    // Serves the hosted plug-in and the reference alike, so both take the same steps in the same
    // order. A failed ASSERT leaves just this helper, which is why the test wraps its calls in
    // ASSERT_NO_FATAL_FAILURE.
    static void prepareWithChoice (juce::AudioProcessor& plugin, const LabelCase& choice)
    {
        plugin.prepareToPlay (sampleRate, blockSize);
        auto* parameter = findParameter (plugin, choice.parameter);
        ASSERT_NE (parameter, nullptr);
        // The label is first turned into the normalised 0 to 1 value that setValueNotifyingHost()
        // expects.
        parameter->setValueNotifyingHost (parameter->getValueForText (choice.label));
    }

    const juce::AudioBuffer<float> voice = makeVocalTake (2, 2.0, 4);
    // Has no channels, so render() copies nothing and the sidechain bus stays at the zeros it was
    // cleared to.
    const juce::AudioBuffer<float> noSidechain {};
};

TEST_P (Lv2ChoiceByLabel, PluginPlaysTheChosenChoice)
{
    Lv2Host host;
    auto hosted = host.createInstance();
    ASSERT_NE (hosted, nullptr);
    ASSERT_NO_FATAL_FAILURE (prepareWithChoice (*hosted, GetParam()));

    NarveProcessor reference;
    ASSERT_NO_FATAL_FAILURE (prepareWithChoice (reference, GetParam()));
    // A third processor without the choice shows what the take sounds like when the choice is
    // ignored.
    NarveProcessor atDefaults;
    atDefaults.prepareToPlay (sampleRate, blockSize);

    const auto expected = render (reference, voice, noSidechain);
    // The two limits work together. The reference must differ from the defaults by more than
    // 0.001, so a hosted plug-in that ignored the choice would miss the expected output by far
    // more than the 0.000001 allowed here.
    EXPECT_LE (maxDifference (render (*hosted, voice, noSidechain), expected), 1.0e-6f);
    EXPECT_GT (maxDifference (expected, render (atDefaults, voice, noSidechain)), 1.0e-3f)
        << "the choice is not audible";

    hosted->releaseResources();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Choices, Lv2ChoiceByLabel, testing::Values (
    LabelCase{ "Gate",        "Mode",  "GATE" },
    LabelCase{ "CompAndGate", "Mode",  "COMP + GATE" },
    LabelCase{ "Punch",       "Style", "PUNCH" },
    LabelCase{ "Opto",        "Style", "OPTO" }),
    [] (const auto& row) { return std::string (row.param.description); });
// clang-format on

struct AudioCase
{
    const char* description;
    // Presets are chosen by name, because the order of the LV2 program list does not follow the
    // factory order.
    const char* preset;
    // Decides both the parameter's setting and whether the sidechain bus carries a voice or
    // silence.
    bool externalSidechain;
};

class Lv2Audio : public testing::TestWithParam<AudioCase>
{
protected:
    /** The same set-up for the hosted and the in-process plug-in. */
    static void configure (juce::AudioProcessor& plugin, const AudioCase& audioCase)
    {
        // The bus layout has to be settled before prepareToPlay, which prepares the processor for
        // it.
        ASSERT_TRUE (plugin.setBusesLayout (sidechainConnected()));
        plugin.setCurrentProgram (programNamed (plugin, audioCase.preset));
        plugin.prepareToPlay (sampleRate, blockSize);

        // Set last, so that the preset chosen above does not have the final word on the switch.
        // 1.0 is the normalised value for on.
        if (audioCase.externalSidechain)
            findParameter (plugin, "External Sidechain")->setValueNotifyingHost (1.0f);
    }

    const juce::AudioBuffer<float> voice = makeVocalTake (2, 3.0, 1);
    // Generated from another seed than the main voice, at the same length, as render() reads both
    // buses at the same offsets.
    const juce::AudioBuffer<float> sidechainVoice = makeVocalTake (2, 3.0, 2);
};

TEST_P (Lv2Audio, MatchesTheInProcessProcessorSampleForSample)
{
    const auto& audioCase = GetParam();
    juce::AudioBuffer<float> silence (2, voice.getNumSamples());
    silence.clear();
    const auto& sidechain = audioCase.externalSidechain ? sidechainVoice : silence;

    Lv2Host host;
    auto hosted = host.createInstance();
    ASSERT_NE (hosted, nullptr);
    configure (*hosted, audioCase);

    NarveProcessor reference;
    configure (reference, audioCase);

    const auto expected = render (reference, voice, sidechain);
    EXPECT_LE (maxDifference (render (*hosted, voice, sidechain), expected), 1.0e-6f);
    // Guards the comparison above: if the preset left the take unchanged, a hosted plug-in that
    // merely passed audio through would match as well.
    EXPECT_GT (maxDifference (expected, voice), 1.0e-3f);

    if (audioCase.externalSidechain)
    {
        // Swaps the sidechain voice for silence and expects a different result; if it made no
        // difference, the match above would say nothing about the sidechain.
        EXPECT_GT (maxDifference (expected, render (reference, voice, silence)), 1.0e-3f);
    }

    hosted->releaseResources();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Takes, Lv2Audio, testing::Values (
    AudioCase{ "ParallelPunch",              "Parallel Punch",    false },
    AudioCase{ "RnBSmooth",                  "R&B Smooth",        false },
    AudioCase{ "KillTheRoom",                "Kill The Room",     false },
    AudioCase{ "RecordSafeOnTheSidechain",   "Record Safe",       true },
    AudioCase{ "RapVocalOnTheSidechain",     "Rap Vocal Upfront", true }),
    [] (const auto& row) { return std::string (row.param.description); });
// clang-format on
} // namespace
