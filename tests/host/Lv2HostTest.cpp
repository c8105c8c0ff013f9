// The built LV2 bundle as JUCE's LV2 host finds, shows, plays and keeps it, with the
// in-process NarveProcessor as the reference. Every parameter is an input control port,
// which the host shows as a parameter of the port's range mapped linearly onto 0..1; the
// meters and the latency are output ports, which the host keeps to itself. The sidechain
// ports are optional: Lv2SidechainTest.cpp holds the host that leaves them off.

#include "HostSupport.h"
#include "PluginHosts.h"
#include "VocalSignal.h"
#include "processor/NarveProcessor.h"
#include "processor/ParameterTable.h"
#include "processor/lv2/Lv2Ports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
using namespace qor::host;
using qor::Parameter;
using qor::ParameterKind;
using qor::ParameterRow;

// Walked from top to bottom wherever values are gathered, so the lists made by valuesOf and
// savedDocument share one order and can be compared index by index.
const auto& rows = qor::parameterRows::table;

// An aggregate, so the test tables can write settings as nested braces.
struct Setting
{
    Parameter parameter;
    float value; // in the parameter's own units
};

using Settings = std::vector<Setting>;

/** The hosted port of a parameter, or the in-process processor's parameter. */
juce::AudioProcessorParameter* parameterOf (juce::AudioProcessor& plugin, Parameter p)
{
    // The display name is the key both sides share: the hosted port and the in-process parameter
    // are objects of different classes, but each carries the name of its table row.
    auto* parameter = findParameter (plugin, qor::rowOf (p).name);

    // A non-fatal failure: the test goes on, so callers have to check the result for nullptr
    // before using it.
    if (parameter == nullptr)
        ADD_FAILURE() << "no parameter " << qor::rowOf (p).name;

    return parameter;
}

/** A value in the parameter's own units, as the host holds it. */
float realValue (juce::AudioProcessor& plugin, Parameter p)
{
    // In process the parameter tree already holds the value in its own units, so it is read
    // directly, with no mapping and no rounding from one.
    if (auto* processor = dynamic_cast<NarveProcessor*> (&plugin))
        return processor->getParameterTree().getRawParameterValue (qor::idOf (p))->load();

    auto* parameter = parameterOf (plugin, p);

    // NaN is within no tolerance of any number, so a comparison with a missing parameter fails too
    // and cannot pass by accident on a made-up value.
    if (parameter == nullptr)
        return std::numeric_limits<float>::quiet_NaN();

    const auto& travel = qor::rowOf (p).travel;
    // Undoes the host's linear mapping. For a travel from -60 to 0, a port at 0.5 reads -60 + 0.5
    // * 60 = -30.
    return travel.start + parameter->getValue() * (travel.end - travel.start);
}

// Sets the values in list order, so a later entry for the same parameter wins. A parameter that is
// not found is reported by parameterOf and skipped; the others are still set.
void applySettings (juce::AudioProcessor& plugin, const Settings& settings)
{
    for (const auto& setting : settings)
    {
        auto* parameter = parameterOf (plugin, setting.parameter);

        if (parameter == nullptr)
            continue;

        const auto& travel = qor::rowOf (setting.parameter).travel;

        // The in-process parameter converts through its own range, whatever that range's shape. A
        // hosted port is no RangedAudioParameter and knows only 0..1, so its value is mapped
        // linearly here, the inverse of what realValue does.
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            ranged->setValueNotifyingHost (ranged->convertTo0to1 (setting.value));
        else
            parameter->setValueNotifyingHost ((setting.value - travel.start) / (travel.end - travel.start));
    }
}

/** Every parameter's value as the host holds it. */
Settings valuesOf (juce::AudioProcessor& plugin)
{
    Settings values;

    // One entry per table row, even when the parameter is missing (its value is then NaN), so the
    // list is always as long as the table.
    for (const auto& row : rows)
        values.push_back ({ row.parameter, realValue (plugin, row.parameter) });

    return values;
}

/** Within what a port's linear mapping onto 0..1 keeps of a float. */
float toleranceOf (Parameter p)
{
    const auto& travel = qor::rowOf (p).travel;
    // Scales with the range because the rounding happens on the 0..1 value: a travel of 60 units
    // allows a difference of 0.0006, a travel of 1 only 0.00001.
    return 1.0e-5f * (travel.end - travel.start);
}

// Compares by position, not by parameter, so both lists have to be in table order. `what` says in
// the failure message which of a test's several comparisons went wrong.
void expectValues (const Settings& actual, const Settings& expected, const char* what)
{
    // Has to be fatal, since the loop indexes both lists by the size of the first. It is also what
    // catches a saved document that lacks a parameter. It ends this function only; the calling
    // test goes on.
    ASSERT_EQ (actual.size(), expected.size());

    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR (actual[i].value, expected[i].value, toleranceOf (expected[i].parameter))
            << what << ": " << qor::rowOf (expected[i].parameter).name;
}

/** What the plug-in keeps in the state the host saves: its own document, the one the
    VST3 keeps too, with the preset name and every value. */
struct Document
{
    // Stands until a document has been read, so a state without one fails the preset comparison
    // with a telling text, and the empty value list fails the size check.
    juce::String preset = "<no document>";
    Settings values;
};

// Takes the plug-in's XML document out of the text that the host wraps around it. When there is no
// document, or it does not parse, the placeholder Document comes back instead of a failure, and
// the caller's comparisons report it.
Document savedDocument (juce::AudioProcessor& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    const auto text = state.toString();
    Document document;

    if (! text.contains (qor::lv2::documentKey))
        return document;

    // The XML parser needs the bare document, so the text is cut from the opening tag to the last
    // closing tag, both included. The opening tag is searched without its ">" because attributes
    // such as the preset name follow it.
    const auto xml = juce::parseXML (
        text.fromFirstOccurrenceOf ("<QORNARVE", true, false).upToLastOccurrenceOf ("</QORNARVE>", true, false));

    if (xml == nullptr)
        return document;

    // A document without the attribute gives an empty string, which stays distinct from the "<no
    // document>" placeholder.
    document.preset = xml->getStringAttribute ("preset");

    // Found by id, so the order of the elements in the document does not matter. A missing one is
    // left out, not filled with a default, which makes the list shorter and fails expectValues.
    for (const auto& row : rows)
        if (auto* param = xml->getChildByAttribute ("id", row.id))
            document.values.push_back ({ row.parameter, static_cast<float> (param->getDoubleAttribute ("value")) });

    return document;
}

juce::AudioBuffer<float> silenceLike (const juce::AudioBuffer<float>& take)
{
    juce::AudioBuffer<float> silence (take.getNumChannels(), take.getNumSamples());
    // A new AudioBuffer's samples are uninitialised; without this the "silence" would be whatever
    // the memory held.
    silence.clear();
    return silence;
}

TEST (Lv2Scan, FindsThePluginByItsUriInTheBundlesFolder)
{
    Lv2Host host;
    const auto types = host.scan();
    // Fatal, because the first entry is dereferenced next. Exactly one also means that the bundle
    // does not offer the plug-in twice.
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

class Lv2Plugin : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies use `plugin`
        // without a check of their own.
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (sampleRate, blockSize);
    }

    void TearDown() override
    {
        // TearDown runs even after SetUp has failed, hence the check for an instance that was
        // never made.
        if (plugin != nullptr)
            plugin->releaseResources();
    }

    // Declared before `plugin`: members are built in this order and destroyed in reverse, so the
    // host exists when createInstance() is called and outlives the instance it made.
    Lv2Host host;
    std::unique_ptr<juce::AudioPluginInstance> plugin = host.createInstance();
};

/** What the host shows at one end of a port's range. */
juce::String textAtEnd (const ParameterRow& row, bool top)
{
    // The ends of a choice are its first and last names: with four names, the top is index 3.
    if (row.kind == ParameterKind::choice)
        return row.choices.names[top ? row.choices.count - 1 : 0];

    if (row.kind == ParameterKind::toggle)
        return top ? "On" : "Off";

    const auto value = top ? row.travel.end : row.travel.start;
    // A parameter that moves in whole steps is shown without decimals, so its end goes through
    // int; with a finer step the text is the float's own.
    return row.travel.step >= 1.0f ? juce::String (static_cast<int> (value)) : juce::String (value);
}

TEST_F (Lv2Plugin, EveryParameterIsAnInputPortInTheProcessorsOrderStartingAtItsDefault)
{
    const auto& parameters = plugin->getParameters();
    // Equal counts keep the indexing below in range, and together with the loop they prove that
    // the host shows no parameter beyond the table's.
    ASSERT_EQ (parameters.size(), qor::parameterCount);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        // Fetched by position, not by name: this is what checks the order of the ports.
        auto* parameter = parameters[qor::indexOf (row.parameter)];
        auto* hosted = dynamic_cast<juce::AudioPluginInstance::HostedParameter*> (parameter);
        ASSERT_NE (hosted, nullptr);

        // The host builds the ID from the port's symbol, so this pins the symbol to the row's id,
        // which a saved session depends on to find the port again.
        EXPECT_EQ (hosted->getParameterID(), "sym:" + juce::String (row.id));
        EXPECT_EQ (parameter->getName (1024), row.name);
        EXPECT_EQ (parameter->getText (0.0f, 1024), textAtEnd (row, false));
        EXPECT_EQ (parameter->getText (1.0f, 1024), textAtEnd (row, true));
        EXPECT_EQ (parameter->isBoolean(), row.kind == ParameterKind::toggle);
        // Only a choice lists its values; for every other kind the list has to be empty.
        EXPECT_EQ (parameter->getAllValueStrings(),
                   row.kind == ParameterKind::choice ? juce::StringArray (row.choices.names, row.choices.count)
                                                     : juce::StringArray());

        // The same linear mapping as in applySettings: a default of -15 in a travel from -60 to 0
        // is 45 / 60 = 0.75.
        const auto normalisedDefault = (row.defaultValue - row.travel.start) / (row.travel.end - row.travel.start);
        EXPECT_FLOAT_EQ (parameter->getDefaultValue(), normalisedDefault);
        EXPECT_FLOAT_EQ (parameter->getValue(), normalisedDefault);
    }
}

TEST_F (Lv2Plugin, MetersAndLatencyAreNoParametersAndThereIsNoBypass)
{
    for (const auto& meter : qor::lv2::meterRows)
        EXPECT_EQ (findParameter (*plugin, meter.name), nullptr) << meter.name;

    for (const auto* name : { "Latency", "Bypass", "Enabled" })
        EXPECT_EQ (findParameter (*plugin, name), nullptr) << name;

    EXPECT_EQ (plugin->getBypassParameter(), nullptr);

    // The latency reaches the host through an output port, which the plug-in writes when it runs,
    // so some audio is played before the value is read.
    const auto voice = makeVocalTake (2, 0.1, 1);
    render (*plugin, voice, silenceLike (voice));
    EXPECT_EQ (plugin->getLatencySamples(), 0);
}

TEST_F (Lv2Plugin, ProgramListHoldsTheTwelveFactoryPresets)
{
    juce::StringArray expected (factoryPresetNames, 12);
    juce::StringArray names;

    for (int i = 0; i < plugin->getNumPrograms(); ++i)
        names.add (plugin->getProgramName (i));

    // The list comes in the order lilv finds the bundle's preset resources.
    expected.sort (false);
    // Both lists are sorted by the same case-sensitive rule, so the comparison is of the names
    // alone, and a missing, extra or doubled preset still fails.
    names.sort (false);
    EXPECT_EQ (names, expected);
}

TEST (Lv2Programs, EachPresetSetsTheProcessorsValuesAndLeavesOutput)
{
    Lv2Host host;
    auto hosted = host.createInstance();
    ASSERT_NE (hosted, nullptr);
    NarveProcessor reference;

    // Away from the defaults first: what a preset leaves as it is (Output) and what the
    // factory presets turn off (External Sidechain). The host hands the values to the
    // plug-in's ports with the next block.
    const Settings awayFromDefaults { { Parameter::output, 3.0f }, { Parameter::externalSidechain, 1.0f } };
    hosted->prepareToPlay (sampleRate, blockSize);
    applySettings (*hosted, awayFromDefaults);
    applySettings (reference, awayFromDefaults);
    const auto voice = makeVocalTake (2, 0.1, 1);
    render (*hosted, voice, silenceLike (voice));

    for (int program = 0; program < reference.getNumPrograms(); ++program)
    {
        const auto name = reference.getProgramName (program);
        SCOPED_TRACE (name);
        // Looked up by name, since the host's program order is that of the bundle's resources and
        // need not match the processor's index used on the next line.
        hosted->setCurrentProgram (programNamed (*hosted, name));
        reference.setCurrentProgram (program);

        for (const auto& row : rows)
            EXPECT_NEAR (realValue (*hosted, row.parameter), realValue (reference, row.parameter),
                         toleranceOf (row.parameter))
                << row.name;

        // Checked against the number itself: the comparison with the reference would also pass if
        // a preset changed Output on both sides alike.
        EXPECT_EQ (realValue (*hosted, Parameter::output), 3.0f);

        // No block has been played since the preset was chosen, so the document has to carry the
        // new name straight away.
        EXPECT_EQ (savedDocument (*hosted).preset, name);
    }
}

struct SettingCase
{
    // Becomes part of the test's name, so it has to be unique within the suite and made of
    // letters, digits and underscores only.
    const char* description;
    const char* parameter;
    // Used in both directions: turned into a value to send, then expected back as the hosted
    // parameter's current text.
    const char* text;
};

/** A host sends a choice as the value of the scale point with the chosen label, and any
    other value in the parameter's own units. */
class Lv2Setting : public testing::TestWithParam<SettingCase>
{
protected:
    // Takes the base class so that both plug-ins are set by the very same calls, each turning the
    // text into a value with its own parameter. The ASSERT leaves only this function, which is why
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    static void prepareWith (juce::AudioProcessor& plugin, const SettingCase& setting)
    {
        plugin.prepareToPlay (sampleRate, blockSize);
        auto* parameter = findParameter (plugin, setting.parameter);
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (parameter->getValueForText (setting.text));
    }

    const juce::AudioBuffer<float> voice = makeVocalTake (2, 2.0, 4);
    const juce::AudioBuffer<float> noSidechain {};
};

TEST_P (Lv2Setting, PluginPlaysTheValueTheHostSends)
{
    Lv2Host host;
    auto hosted = host.createInstance();
    ASSERT_NE (hosted, nullptr);
    ASSERT_NO_FATAL_FAILURE (prepareWith (*hosted, GetParam()));
    EXPECT_EQ (findParameter (*hosted, GetParam().parameter)->getCurrentValueAsText(), GetParam().text);

    NarveProcessor reference;
    ASSERT_NO_FATAL_FAILURE (prepareWith (reference, GetParam()));
    // A control that never receives the setting. Without it, a setting with no effect on this take
    // would let the test pass even if the host's value never arrived.
    NarveProcessor atDefaults;
    atDefaults.prepareToPlay (sampleRate, blockSize);

    const auto expected = render (reference, voice, noSidechain);
    EXPECT_LE (maxDifference (render (*hosted, voice, noSidechain), expected), 1.0e-6f);
    EXPECT_GT (maxDifference (expected, render (atDefaults, voice, noSidechain)), 1.0e-3f)
        << "the setting is not audible";

    hosted->releaseResources();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Values, Lv2Setting, testing::Values (
    SettingCase{ "Gate",            "Mode",         "GATE" },
    SettingCase{ "CompAndGate",     "Mode",         "COMP + GATE" },
    SettingCase{ "Punch",           "Style",        "PUNCH" },
    SettingCase{ "Opto",            "Style",        "OPTO" },
    SettingCase{ "Threshold",       "Threshold",    "-30" },
    SettingCase{ "Mix",             "Mix",          "50" },
    SettingCase{ "Output",          "Output",       "-6" },
    SettingCase{ "AutoReleaseOff",  "Auto Release", "Off" }),
    [] (const auto& row) { return std::string (row.param.description); });
// clang-format on

struct AudioCase
{
    const char* description;
    const char* preset;
    bool externalSidechain;
    // For { 100, 1, 3, 480 } the blocks start at samples 0, 100, 101, 104 and 584, where the list
    // begins again.
    std::vector<int> blockLengths; // the host's blocks, over again; the reference plays blocks of 512
};

class Lv2Audio : public testing::TestWithParam<AudioCase>
{
protected:
    /** The same set-up for the hosted and the in-process plug-in, each prepared for its
        longest block. */
    static void configure (juce::AudioProcessor& plugin, const AudioCase& audioCase, int longestBlock)
    {
        // The layout comes first, as buses have to be settled before prepareToPlay. The sidechain
        // bus is on in every case, also in those that feed it silence.
        ASSERT_TRUE (plugin.setBusesLayout (makeLayout (Set::stereo(), Set::stereo())));
        plugin.setCurrentProgram (programNamed (plugin, audioCase.preset));
        plugin.prepareToPlay (sampleRate, longestBlock);

        // Has to follow the preset, since the factory presets turn External Sidechain off.
        if (audioCase.externalSidechain)
            applySettings (plugin, { { Parameter::externalSidechain, 1.0f } });
    }

    const juce::AudioBuffer<float> voice = makeVocalTake (2, 3.0, 1);
    const juce::AudioBuffer<float> sidechainVoice = makeVocalTake (2, 3.0, 2);
};

TEST_P (Lv2Audio, MatchesTheInProcessProcessorSampleForSample)
{
    const auto& audioCase = GetParam();
    const auto silence = silenceLike (voice);
    // Both alternatives are named const buffers of the same type, so this binds to one of them
    // without copying the samples.
    const auto& sidechain = audioCase.externalSidechain ? sidechainVoice : silence;
    const auto& blocks = audioCase.blockLengths;

    Lv2Host host;
    auto hosted = host.createInstance();
    ASSERT_NE (hosted, nullptr);
    // Prepared for the longest block of the list, 8192 for { 8192, 5000, 1, 6000 }, while the
    // reference is prepared for 512. A match therefore also shows that the output does not depend
    // on how the host cuts the audio.
    configure (*hosted, audioCase, *std::max_element (blocks.begin(), blocks.end()));

    NarveProcessor reference;
    configure (reference, audioCase, blockSize);

    const auto expected = render (reference, voice, sidechain);
    EXPECT_LE (maxDifference (render (*hosted, voice, sidechain, blocks), expected), 1.0e-6f);
    // The preset has to change the voice audibly, otherwise two plug-ins that merely pass the
    // audio through would match as well.
    EXPECT_GT (maxDifference (expected, voice), 1.0e-3f);

    if (audioCase.externalSidechain)
    {
        // The same voice over a silent sidechain has to sound different; if it did not, the match
        // above would say nothing about whether the sidechain signal arrives.
        EXPECT_GT (maxDifference (expected, render (reference, voice, silence)), 1.0e-3f);
    }

    hosted->releaseResources();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Takes, Lv2Audio, testing::Values (
    AudioCase{ "ParallelPunch",                 "Parallel Punch",    false, { blockSize } },
    AudioCase{ "RnBSmooth",                     "R&B Smooth",        false, { blockSize } },
    AudioCase{ "KillTheRoomInBlocksOfAnyLength", "Kill The Room",    false, { 1, 7, 512, 64, 1, 1, 300, 33 } },
    AudioCase{ "NoiseGateOnlyInBlocksOfOne",    "Noise Gate Only",   false, { 1 } },
    AudioCase{ "TrapTightInLongBlocks",         "Trap Tight",        false, { 8192, 5000, 1, 6000 } },
    AudioCase{ "RecordSafeOnTheSidechain",      "Record Safe",       true,  { blockSize } },
    AudioCase{ "RapVocalOnTheSidechainInBlocksOfAnyLength", "Rap Vocal Upfront", true, { 100, 1, 3, 480 } }),
    [] (const auto& row) { return std::string (row.param.description); });
// clang-format on

struct RoundTripCase
{
    const char* description;
    Settings before; // played before the preset
    const char* preset;
    Settings edits; // on top of the preset, which reach the plug-in with the next block
    // When false, the state is saved while the preset's values still wait for the next block. In
    // the "Default" case threshold -30 and mix 50 have been played, yet the state has to hold the
    // preset's values and not those two.
    bool playsAfterThePreset;
};

class Lv2StateRoundTrip : public testing::TestWithParam<RoundTripCase>
{
protected:
    const juce::AudioBuffer<float> voice = makeVocalTake (2, 1.0, 5);
    const juce::AudioBuffer<float> noSidechain {};
};

TEST_P (Lv2StateRoundTrip, NewInstanceHoldsAndPlaysTheValuesAndKeepsThePresetName)
{
    const auto& roundTrip = GetParam();
    Lv2Host host;
    auto saved = host.createInstance();
    ASSERT_NE (saved, nullptr);
    saved->prepareToPlay (sampleRate, blockSize);
    applySettings (*saved, roundTrip.before);
    // Plays the earlier values into the plug-in, so that it really holds something the preset has
    // to replace.
    render (*saved, voice, noSidechain);
    saved->setCurrentProgram (programNamed (*saved, roundTrip.preset));
    applySettings (*saved, roundTrip.edits);

    if (roundTrip.playsAfterThePreset)
        render (*saved, voice, noSidechain);

    // The host's view is the yardstick for all that follows: the saved document, the reopened host
    // and the reopened document are each compared with it.
    const auto values = valuesOf (*saved);
    const auto document = savedDocument (*saved);
    EXPECT_EQ (document.preset, juce::String (roundTrip.preset));
    expectValues (document.values, values, "the saved document's value");

    juce::MemoryBlock state;
    saved->getStateInformation (state);
    auto reopened = host.createInstance();
    ASSERT_NE (reopened, nullptr);
    // Restored before prepareToPlay, so the state has to survive the preparation and be in force
    // from the first block.
    reopened->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    reopened->prepareToPlay (sampleRate, blockSize);

    expectValues (valuesOf (*reopened), values, "the reopened host's value");
    const auto reopenedDocument = savedDocument (*reopened);
    EXPECT_EQ (reopenedDocument.preset, juce::String (roundTrip.preset));
    expectValues (reopenedDocument.values, values, "the reopened document's value");

    NarveProcessor reference;
    reference.prepareToPlay (sampleRate, blockSize);
    // The reference gets the plain values and no preset, so equal audio means that the values
    // alone account for what the reopened plug-in plays.
    applySettings (reference, values);
    EXPECT_LE (maxDifference (render (*reopened, voice, noSidechain), render (reference, voice, noSidechain)), 1.0e-6f);
    reopened->releaseResources();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (States, Lv2StateRoundTrip, testing::Values (
    RoundTripCase{ "PresetAndEditsAfterPlaying",
                   {}, "Parallel Punch", { { Parameter::threshold, -30.0f }, { Parameter::output, 3.0f } }, true },
    RoundTripCase{ "PresetBackToDefaultsSavedBeforeTheNextBlock",
                   { { Parameter::threshold, -30.0f }, { Parameter::mix, 50.0f } }, "Default",
                   {}, false }),
    [] (const auto& row) { return std::string (row.param.description); });
// clang-format on

/** A state of release 1.0.0's LV2, whose framework client kept no port values: the
    host's ports stay at their defaults, the plug-in plays the state's values. */
struct LegacyCase
{
    const char* description;
    // A case gives either this or `text`; when both are set, stateOf takes the fixture.
    const char* fixture; // the state as a host saved it: a file among the fixtures, or the text
    const char* text;
    // For the case that stores only a program number, this is the name at that index counted from
    // 0: number 8 is "Parallel Punch" in factoryPresetNames.
    const char* preset;
    Settings edits; // on top of the preset
};

juce::String stateOf (const LegacyCase& legacy)
{
    // The file calls its own preset <>, which a state kept as a string cannot.
    if (legacy.fixture != nullptr)
        return juce::File (QOR_HOST_FIXTURES)
            .getChildFile (legacy.fixture)
            .loadFileAsString()
            .replace ("<>", "<urn:qor-narve:saved>");

    // Reached only without a fixture, so `text` must not be null there.
    return legacy.text;
}

class Lv2LegacyState : public testing::TestWithParam<LegacyCase>
{
protected:
    const juce::AudioBuffer<float> voice = makeVocalTake (2, 1.0, 6);
    const juce::AudioBuffer<float> noSidechain {};
};

TEST_P (Lv2LegacyState, PluginPlaysAndSavesTheStatesValuesAndPreset)
{
    const auto& legacy = GetParam();
    const auto state = stateOf (legacy);
    // A fixture that cannot be read loads as an empty string. Stopping here tells a missing file
    // apart from a state that the plug-in fails to restore.
    ASSERT_TRUE (state.isNotEmpty());

    Lv2Host host;
    auto reopened = host.createInstance();
    ASSERT_NE (reopened, nullptr);
    // The size is in UTF-8 bytes, not characters, and leaves out the terminating zero.
    reopened->setStateInformation (state.toRawUTF8(), static_cast<int> (state.getNumBytesAsUTF8()));
    reopened->prepareToPlay (sampleRate, blockSize);

    NarveProcessor reference;
    reference.setCurrentProgram (programNamed (reference, legacy.preset));
    // After the program, which would otherwise overwrite the edits.
    applySettings (reference, legacy.edits);
    reference.prepareToPlay (sampleRate, blockSize);

    EXPECT_LE (maxDifference (render (*reopened, voice, noSidechain), render (reference, voice, noSidechain)), 1.0e-6f);
    const auto document = savedDocument (*reopened);
    EXPECT_EQ (document.preset, juce::String (legacy.preset));
    // Compared with the reference's values and not with valuesOf (*reopened): the hosted ports
    // stay at their defaults for such a state, so only the document and the audio show what the
    // plug-in took from it.
    expectValues (document.values, valuesOf (reference), "the saved document's value");
    reopened->releaseResources();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (States, Lv2LegacyState, testing::Values (
    LegacyCase{ "StateStringOfAnArdourSession",
                "ardour-lv2-1.0.0/plugins/189/state1/state.ttl", nullptr, "Trap Tight",
                { { Parameter::threshold, -10.0f }, { Parameter::ratio, 2.0f } } },
    LegacyCase{ "ProgramNumber", nullptr,
                "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                "<urn:qor-narve:saved> a pset:Preset ;\n"
                "    <http://lv2plug.in/ns/lv2core#appliesTo> <https://korvi.audio/plugins/qor-narve> ;\n"
                "    state:state [ <https://korvi.audio/plugins/qor-narve:Program> 8 ] .\n",
                "Parallel Punch", {} }),
    [] (const auto& row) { return std::string (row.param.description); });
// clang-format on
} // namespace
