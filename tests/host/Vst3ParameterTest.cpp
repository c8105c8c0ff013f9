// The parameters as a VST3 host lists, names and displays them.

#include "HostSupport.h"
#include "PluginHosts.h"
#include "processor/NarveProcessor.h"
#include "processor/ParameterTable.h"

#include <gtest/gtest.h>

namespace
{
using namespace qor::host;

// A parameter's name and the text of its default value, both UTF-8. The order of the rows matters:
// the listing test expects the host to show the parameters in just this order.
struct DefaultRow
{
    const char* name;
    const char* text;
};

// clang-format off
const DefaultRow defaults[] = {
    { "Mode",                 "COMP" },
    { "Style",                "CLEAN" },
    { "Threshold",            "\xe2\x88\x92" "18.0 dB" },
    { "Ratio",                "4.0 : 1" },
    { "Attack",               "5.0 ms" },
    { "Release",              "80 ms" },
    { "Knee",                 "6.0 dB" },
    { "Makeup",               "0.0 dB" },
    { "Auto Release",         "On" },
    { "Gate Threshold",       "\xe2\x88\x92" "52.0 dB" },
    { "Gate Range",           "\xe2\x88\x92" "30 dB" },
    { "Gate Hold",            "60 ms" },
    { "Sidechain HPF 120 Hz", "On" },
    { "External Sidechain",   "Off" },
    { "Mix",                  "100 %" },
    { "Output",               "0.0 dB" },
};
// clang-format on
static_assert (std::size (defaults) == qor::parameterCount, "a row for every parameter");

// Holds a hosted instance next to a processor built directly in the test, so that what the VST3
// controller answers can be compared with what the parameter itself answers.
class Vst3Parameters : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the bodies may use the plugin
    // without checking it again.
    void SetUp() override { ASSERT_NE (plugin, nullptr); }

    // An unknown name gives a marker text instead of a null access, so the caller's comparison
    // fails and shows which parameter was missing.
    juce::String textAt (const char* name, float normalised)
    {
        auto* parameter = findParameter (*plugin, name);
        return parameter != nullptr ? parameter->getText (normalised, 1024) : "<missing " + juce::String (name) + ">";
    }

    // The hosted parameter, through the VST3 controller, and the in-process one of the same name.
    std::pair<juce::AudioProcessorParameter*, juce::AudioProcessorParameter*> pairNamed (const char* name)
    {
        auto* hosted = findParameter (*plugin, juce::String::fromUTF8 (name));
        auto* inProcess = findParameter (reference, juce::String::fromUTF8 (name));
        // These are EXPECTs because ASSERT macros can't be used in a function that returns a
        // value. Either pointer may still be null afterwards, so callers assert them before use.
        EXPECT_NE (hosted, nullptr) << name;
        EXPECT_NE (inProcess, nullptr) << name;
        return { hosted, inProcess };
    }

    // Must stay declared before the plugin: members are built in order, and the plugin's
    // initialiser calls the host. Destruction runs backwards, so the plugin goes first.
    Vst3Host host;
    std::unique_ptr<juce::AudioPluginInstance> plugin = host.createInstance();
    NarveProcessor reference;
};

TEST_F (Vst3Parameters, HostListsTheSixteenInLayoutOrderThenTheWrappersBypassAndProgram)
{
    juce::StringArray expected;

    for (const auto& row : defaults)
        expected.add (juce::String::fromUTF8 (row.name));

    // These two have no row in the table. They follow the plug-in's own sixteen, with Bypass at
    // index 16 and Program at index 17.
    expected.add ("Bypass");
    expected.add ("Program");

    juce::StringArray names;

    for (auto* parameter : plugin->getParameters())
        names.add (parameter->getName (1024));

    EXPECT_EQ (names, expected);
    // Asserted, since the next line reads the list at index 16.
    ASSERT_EQ (plugin->getParameters().size(), qor::parameterCount + 2);
    EXPECT_EQ (plugin->getBypassParameter(), plugin->getParameters()[qor::parameterCount]);
}

TEST_F (Vst3Parameters, SixteenAreAutomatableAndShowTheirDefaults)
{
    for (const auto& row : defaults)
    {
        SCOPED_TRACE (row.name);
        auto* parameter = findParameter (*plugin, row.name);
        ASSERT_NE (parameter, nullptr);
        EXPECT_TRUE (parameter->isAutomatable());
        // Two separate claims: the value a fresh instance holds shows the default's text, and so
        // does the default value the parameter reports.
        EXPECT_EQ (parameter->getCurrentValueAsText(), juce::String::fromUTF8 (row.text));
        EXPECT_EQ (parameter->getText (parameter->getDefaultValue(), 1024), juce::String::fromUTF8 (row.text));
    }
}

// A position on the host's 0 to 1 scale and the text expected there. The scale need not be linear:
// Ratio shows 4.0 at 0.5 and 20 at 1.0, where a straight line would have to start at -12.
struct TextRow
{
    const char* name;
    float normalised;
    const char* text;
};

TEST_F (Vst3Parameters, ValueTextsAcrossTheRanges)
{
    // clang-format off
    const TextRow rows[] = {
        { "Mode",           0.5f,  "GATE" },
        { "Mode",           1.0f,  "COMP + GATE" },
        { "Style",          1.0f,  "OPTO" },
        { "Threshold",      0.0f,  "\xe2\x88\x92" "60.0 dB" },
        { "Threshold",      1.0f,  "0.0 dB" },
        { "Ratio",          0.5f,  "4.0 : 1" },
        { "Ratio",          1.0f,  "20 : 1" },
        { "Attack",         0.0f,  "0.1 ms" },
        { "Attack",         1.0f,  "100 ms" },
        { "Release",        0.5f,  "120 ms" },
        { "Knee",           1.0f,  "18.0 dB" },
        { "Makeup",         0.25f, "+6.0 dB" },
        { "Auto Release",   0.0f,  "Off" },
        { "Gate Range",     0.0f,  "0 dB" },
        { "Gate Range",     1.0f,  "\xe2\x88\x92" "80 dB" },
        { "Gate Hold",      0.0f,  "0.0 ms" },
        { "Mix",            0.45f, "45 %" },
        { "Output",         0.75f, "+6.0 dB" },
        { "Output",         0.0f,  "\xe2\x88\x92" "12.0 dB" },
    };
    // clang-format on

    for (const auto& row : rows)
        EXPECT_EQ (textAt (row.name, row.normalised), juce::String::fromUTF8 (row.text))
            << row.name << " at " << row.normalised;
}

// Texts are rounded, so the value read back may differ from the position it came from. What has to
// hold is that it shows the same text again, and that the controller parses that text to the same
// value as the in-process parameter.
TEST_F (Vst3Parameters, EachShownTextReadsBackThroughTheControllerToTheValueItShows)
{
    const float travel[] = { 0.0f, 0.1f, 0.25f, 0.333f, 0.5f, 0.7f, 0.75f, 0.9f, 1.0f };

    for (const auto& row : defaults)
    {
        const auto [hosted, inProcess] = pairNamed (row.name);
        ASSERT_NE (hosted, nullptr);
        ASSERT_NE (inProcess, nullptr);
        std::vector<float> values (std::begin (travel), std::end (travel));
        // The default is added because it need not be one of the fixed positions.
        values.push_back (hosted->getDefaultValue());

        for (const auto normalised : values)
        {
            const auto text = hosted->getText (normalised, 1024);
            const auto readBack = hosted->getValueForText (text);
            EXPECT_EQ (hosted->getText (readBack, 1024), text) << row.name << " at " << normalised;
            EXPECT_FLOAT_EQ (readBack, inProcess->getValueForText (text)) << row.name << " " << text;
        }
    }
}

// A text as a user might type it. Choices expect their index and switches 0 or 1, so "comp+gate"
// is 2 and "yes" is 1.
struct TypedRow
{
    const char* name;
    const char* text;
    float expected; // in real units
};

// The rows cover both the typographic minus and the plain hyphen, missing units, stray spaces and
// lower case. Text without a number, "abc", gives Threshold's default of -18. Gate Range is held
// as a positive amount though it is shown with a minus, so its "30 dB" with a minus expects 30.
TEST_F (Vst3Parameters, TypedTextsSetTheirValuesThroughTheController)
{
    // clang-format off
    const TypedRow rows[] = {
        { "Threshold",    "\xe2\x88\x92" "18.0 dB", -18 },
        { "Threshold",    " -24dB ",               -24 },
        { "Threshold",    "abc",                   -18 },
        { "Ratio",        "4:1",                   4 },
        { "Ratio",        "2.5",                   2.5f },
        { "Attack",       "0.5 ms",                0.5f },
        { "Gate Range",   "\xe2\x88\x92" "30 dB", 30 },
        { "Gate Range",   "45",                    45 },
        { "Gate Hold",    "250",                   250 },
        { "Mix",          "44%",                   44 },
        { "Output",       "+6 dB",                 6 },
        { "Auto Release", "off",                   0 },
        { "External Sidechain", "yes",             1 },
        { "Mode",         "comp+gate",             2 },
        { "Style",        "1",                     1 },
    };
    // clang-format on

    for (const auto& row : rows)
    {
        const auto [hosted, inProcess] = pairNamed (row.name);
        ASSERT_NE (hosted, nullptr);
        // The conversion from real units to the 0 to 1 scale belongs to RangedAudioParameter, so
        // the expected value is worked out on the in-process parameter and compared with what the
        // controller returns.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (inProcess);
        ASSERT_NE (ranged, nullptr);
        EXPECT_NEAR (hosted->getValueForText (juce::String::fromUTF8 (row.text)), ranged->convertTo0to1 (row.expected),
                     1.0e-6f)
            << row.name << " \"" << row.text << "\"";
    }
}
} // namespace
