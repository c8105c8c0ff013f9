/*
 * Pins the parameter layout that hosts and saved sessions depend on: ids, order, types, ranges,
 * defaults and displayed text. A table in host order is compared with the parameters of a new
 * processor, and a compile-time check keeps its length equal to parameterCount. Three
 * parameterised suites then go through the parameters themselves, checking what a normalised 0.5
 * means on skewed ranges, how preset values snap to the step grid and which text a value produces.
 */
#include "ProcessorTestSupport.h"

#include "processor/PresetBank.h"

#include <gtest/gtest.h>

namespace
{
using namespace qor::test;

enum class Kind
{
    choice,
    real,
    boolean
};

// One expected parameter, with range and default in real units. The choices member refers to an
// array it does not own; that array lasts because the rows are elements of a namespace-scope
// table, so a row built as a temporary must not have its choices used later.
struct ParameterRow
{
    const char* id;
    const char* name;
    Kind kind;
    float start, end, interval, skew, defaultValue;
    std::initializer_list<const char*> choices;
};

// clang-format off
const ParameterRow layoutRows[] = {
    { "mode",      "Mode",                 Kind::choice,  0, 2, 1, 1, 0, { "COMP", "GATE", "COMP + GATE" } },
    { "style",     "Style",                Kind::choice,  0, 2, 1, 1, 0, { "CLEAN", "PUNCH", "OPTO" } },
    { "threshold", "Threshold",            Kind::real,  -60, 0, 0.1f, 1, -18, {} },
    { "ratio",     "Ratio",                Kind::real,    1, 20, 0.1f, 0.37552f, 4, {} },
    { "attack",    "Attack",               Kind::real, 0.1f, 100, 0.01f, 0.29985f, 5, {} },
    { "release",   "Release",              Kind::real,   10, 1000, 0.1f, 0.31546f, 80, {} },
    { "knee",      "Knee",                 Kind::real,    0, 18, 0.1f, 1, 6, {} },
    { "makeup",    "Makeup",               Kind::real,    0, 24, 0.1f, 1, 0, {} },
    { "autorel",   "Auto Release",         Kind::boolean, 0, 1, 1, 1, 1, {} },
    { "gatethr",   "Gate Threshold",       Kind::real,  -80, -20, 0.1f, 1, -52, {} },
    { "gaterange", "Gate Range",           Kind::real,    0, 80, 0.1f, 1, 30, {} },
    { "gatehold",  "Gate Hold",            Kind::real,    0, 500, 1, 1, 60, {} },
    { "schpf",     "Sidechain HPF 120 Hz", Kind::boolean, 0, 1, 1, 1, 1, {} },
    { "extsc",     "External Sidechain",   Kind::boolean, 0, 1, 1, 1, 0, {} },
    { "mix",       "Mix",                  Kind::real,    0, 100, 0.1f, 1, 100, {} },
    { "output",    "Output",               Kind::real,  -12, 12, 0.1f, 1, 0, {} },
};
// clang-format on
static_assert (std::size (layoutRows) == qor::parameterCount, "a row for every parameter");

// Returns void because ASSERT_NE needs that. A failed assertion leaves just this helper, and the
// calling test goes on to check the range.
void expectKind (juce::AudioProcessorParameter* parameter, const ParameterRow& row)
{
    switch (row.kind)
    {
        case Kind::choice:
        {
            auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter);
            ASSERT_NE (choice, nullptr);
            // The order of the names matters as well as their spelling, since a choice parameter
            // stores an index into this list.
            EXPECT_EQ (choice->choices, juce::StringArray (row.choices));
            break;
        }
        case Kind::real:
            EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (parameter), nullptr);
            break;
        case Kind::boolean:
            EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (parameter), nullptr);
            break;
    }
}

void expectRange (const juce::RangedAudioParameter& parameter, const ParameterRow& row)
{
    const auto& range = parameter.getNormalisableRange();
    EXPECT_FLOAT_EQ (range.start, row.start);
    EXPECT_FLOAT_EQ (range.end, row.end);
    EXPECT_FLOAT_EQ (range.interval, row.interval);
    // The skews follow from the value wanted at mid travel: log(0.5) / log((centre - start) / (end
    // - start)). For ratio with centre 4 that is log(0.5) / log(3 / 19), about 0.37552. The table
    // holds five decimals, hence the tolerance.
    EXPECT_NEAR (range.skew, row.skew, 1.0e-5f);
    EXPECT_FALSE (range.symmetricSkew);
    // The default is kept normalised, so it is converted back to real units before the comparison.
    EXPECT_FLOAT_EQ (parameter.convertFrom0to1 (parameter.getDefaultValue()), row.defaultValue);
}

TEST (ParameterLayout, HasTheSixteenParametersInHostOrder)
{
    NarveProcessor processor;
    const auto& parameters = processor.getParameters();
    // Has to stop the test on a mismatch, because the loop indexes layoutRows by the parameter
    // count.
    ASSERT_EQ (parameters.size(), static_cast<int> (std::size (layoutRows)));

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& row = layoutRows[i];
        SCOPED_TRACE (row.id);
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), row.id);
        // The argument is a maximum length, chosen larger than the names in the table so that none
        // is cut short.
        EXPECT_EQ (ranged->getName (100), row.name);
        EXPECT_EQ (ranged->getVersionHint(), 1);
        EXPECT_EQ (ranged->getLabel(), "");
        EXPECT_TRUE (ranged->isAutomatable());
        EXPECT_FALSE (ranged->isMetaParameter());
        expectKind (ranged, row);
        expectRange (*ranged, row);
        // Looking the id up in the tree must give the very object the processor lists, not just an
        // equal one.
        EXPECT_EQ (processor.getParameterTree().getParameter (row.id), ranged);
    }
}

TEST (ParameterLayout, TreeCarriesTheStateType)
{
    NarveProcessor processor;
    EXPECT_EQ (processor.getParameterTree().state.getType().toString(), "QORNARVE");
}

struct NormalisedRow
{
    const char* id;
    float normalised, expected;
};

void PrintTo (const NormalisedRow& row, std::ostream* os) { *os << row.id << " at " << row.normalised; }

class SkewedRange : public testing::TestWithParam<NormalisedRow>
{
};

// The centres are the ones behind the skews in the layout table. For ratio, 0.5 raised to 1 /
// 0.37552 is about 0.158, and 1 + 19 * 0.158 gives 4.
TEST_P (SkewedRange, HostAtMidTravelObtainsTheCentre)
{
    NarveProcessor processor;
    const auto row = GetParam();
    processor.getParameterTree().getParameter (row.id)->setValueNotifyingHost (row.normalised);
    EXPECT_NEAR (valueOf (processor, row.id), row.expected, 1.0e-4f);
}

INSTANTIATE_TEST_SUITE_P (Centres, SkewedRange,
                          testing::Values (NormalisedRow { "ratio", 0.5f, 4.0f },
                                           NormalisedRow { "attack", 0.5f, 10.0f },
                                           NormalisedRow { "release", 0.5f, 120.0f }));

struct SnapRow
{
    const char* id;
    float requested, expected;
};

void PrintTo (const SnapRow& row, std::ostream* os) { *os << row.id << " " << row.requested; }

class LegalValues : public testing::TestWithParam<SnapRow>
{
};

// Steps are counted from the start of the range, not from zero. Attack starts at 0.1 with a step
// of 0.01, so 5.004 lies 490.4 steps up, rounds to 490 and becomes 5.0.
TEST_P (LegalValues, SnapToTheStepGridFromTheRangeStart)
{
    NarveProcessor processor;
    const auto row = GetParam();
    auto* parameter = processor.getParameterTree().getParameter (row.id);
    qor::PresetBank::setParameterFromPreset (*parameter, row.requested);
    EXPECT_NEAR (valueOf (processor, row.id), row.expected, 1.0e-5f);
}

INSTANTIATE_TEST_SUITE_P (Steps, LegalValues,
                          testing::Values (SnapRow { "attack", 5.004f, 5.0f }, SnapRow { "gatehold", 59.6f, 60.0f }));

struct TextRow
{
    const char* id;
    float value;
    const char* text;
};

void PrintTo (const TextRow& row, std::ostream* os) { *os << row.id << " " << row.value; }

class ValueText : public testing::TestWithParam<TextRow>
{
};

// What a host shows: the parameter's text for the normalised form of the value.
TEST_P (ValueText, ShowsTheUnitText)
{
    NarveProcessor processor;
    const auto row = GetParam();
    auto* parameter = processor.getParameterTree().getParameter (row.id);
    // The value is snapped during normalisation, before it is formatted: threshold -0.04 becomes 0
    // on its 0.1 grid and shows no minus sign. Attack 9.99 is on its grid, so there the formatter
    // does the rounding to 10.0. The mix rows expect halves to go to the even neighbour, 44.5 to
    // 44 and 45.5 to 46. The expected text contains UTF-8 bytes beyond ASCII, which a juce::String
    // made from a plain char pointer does not accept.
    EXPECT_EQ (parameter->getText (parameter->convertTo0to1 (row.value), 0), juce::CharPointer_UTF8 (row.text));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Texts, ValueText, testing::Values (
    TextRow{ "threshold", -0.04f, "0.0 dB" },
    TextRow{ "threshold", -18.0f, "\xe2\x88\x92" "18.0 dB" },
    TextRow{ "output",      6.0f, "+6.0 dB" },
    TextRow{ "gaterange",  30.0f, "\xe2\x88\x92" "30 dB" },
    TextRow{ "gaterange",  25.5f, "\xe2\x88\x92" "25.5 dB" },
    TextRow{ "gaterange",   0.0f, "0 dB" },
    TextRow{ "ratio",       4.0f, "4.0 : 1" },
    TextRow{ "ratio",       9.9f, "9.9 : 1" },
    TextRow{ "ratio",      10.0f, "10 : 1" },
    TextRow{ "ratio",      12.5f, "12.5 : 1" },
    TextRow{ "ratio",      19.9f, "19.9 : 1" },
    TextRow{ "ratio",      20.0f, "20 : 1" },
    TextRow{ "attack",      5.0f, "5.0 ms" },
    TextRow{ "attack",     9.99f, "10.0 ms" },
    TextRow{ "attack",     80.0f, "80 ms" },
    TextRow{ "gatehold",    0.0f, "0.0 ms" },
    TextRow{ "knee",        6.0f, "6.0 dB" },
    TextRow{ "mix",       100.0f, "100 %" },
    TextRow{ "mix",        44.5f, "44 %" },
    TextRow{ "mix",        45.5f, "46 %" }));
// clang-format on

} // namespace
