// Texts typed into a host, read through each parameter's text-to-value function.

#include "ProcessorTestSupport.h"

#include "processor/ParameterLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace
{
using namespace qor::test;

// The processor owns the parameter, so the reference must not outlive it.
juce::RangedAudioParameter& parameterOf (NarveProcessor& processor, const char* id)
{
    auto* parameter = processor.getParameterTree().getParameter (id);
    EXPECT_NE (parameter, nullptr) << id;
    return *parameter;
}

// A typed text as the real value it sets; a non-finite normalised value shows as NaN.
float valueForText (juce::RangedAudioParameter& parameter, const juce::String& text)
{
    const auto normalised = parameter.getValueForText (text);
    EXPECT_TRUE (std::isfinite (normalised)) << text;
    EXPECT_GE (normalised, 0.0f) << text;
    EXPECT_LE (normalised, 1.0f) << text;
    // NaN is near no number, so a bad result also fails the caller's comparison instead of passing
    // as some value in range.
    return std::isfinite (normalised) ? parameter.convertFrom0to1 (normalised) : std::nanf ("");
}

struct RoundTripRow
{
    // Doubles as the row's printed label, since this table has no separate description.
    const char* id;
    std::vector<float> values; // on the step grid and at the resolution the text shows
};

void PrintTo (const RoundTripRow& row, std::ostream* os) { *os << row.id; }

class TextRoundTrip : public testing::TestWithParam<RoundTripRow>
{
};

// Takes each value through the host's route: normalise, show as text, read the text back. The text
// must come out the same again, and the number must return to within half a step.
TEST_P (TextRoundTrip, EachShownTextReadsBackToTheValueItShows)
{
    NarveProcessor processor;
    const auto& row = GetParam();
    auto& parameter = parameterOf (processor, row.id);
    // Half of one step in real units: a step of 0.1 allows 0.05. A reading that landed on the
    // neighbouring step would be a whole step away and fail.
    const auto halfStep = 0.5f * parameter.getNormalisableRange().interval;

    for (const auto value : row.values)
    {
        const auto normalised = parameter.convertTo0to1 (value);
        // The 1024 is the longest text allowed, ample for a value with its unit, so no text is cut
        // before it is read back.
        const auto text = parameter.getText (normalised, 1024);
        const auto readBack = parameter.getValueForText (text);
        EXPECT_EQ (parameter.getText (readBack, 1024), text) << row.id << " " << value;
        // Measured against the value after its own trip through the normalised form, so only the
        // error added by the text counts.
        EXPECT_NEAR (parameter.convertFrom0to1 (readBack), parameter.convertFrom0to1 (normalised), halfStep)
            << row.id << " " << text;
        // The parser gives real units directly, so it is compared with the row's value and not
        // with a normalised one. An empty result becomes NaN and fails the comparison.
        EXPECT_NEAR (qor::parseParameterText (parameter, text).value_or (std::nan ("")), value, halfStep)
            << row.id << " " << text;
    }
}

// Attack shows one decimal below 10 ms and whole milliseconds above, Release whole milliseconds
// and Mix whole percent, each coarser than its step: their values sit where the text is exact.
// clang-format off
INSTANTIATE_TEST_SUITE_P (EveryParameter, TextRoundTrip, testing::Values (
    RoundTripRow { "mode",      { 0, 1, 2 } },
    RoundTripRow { "style",     { 0, 1, 2 } },
    RoundTripRow { "threshold", { -60, -42.7f, -18, -0.1f, 0 } },
    RoundTripRow { "ratio",     { 1, 1.5f, 4, 9.9f, 10, 12.5f, 19.9f, 20 } },
    RoundTripRow { "attack",    { 0.1f, 0.5f, 5, 9.9f, 10, 37, 100 } },
    RoundTripRow { "release",   { 10, 80, 120, 333, 1000 } },
    RoundTripRow { "knee",      { 0, 0.1f, 6, 12.3f, 18 } },
    RoundTripRow { "makeup",    { 0, 0.1f, 6, 17.5f, 24 } },
    RoundTripRow { "autorel",   { 0, 1 } },
    RoundTripRow { "gatethr",   { -80, -52, -33.3f, -20 } },
    RoundTripRow { "gaterange", { 0, 0.1f, 25.5f, 30, 79.9f, 80 } },
    RoundTripRow { "gatehold",  { 0, 1, 60, 250, 500 } },
    RoundTripRow { "schpf",     { 0, 1 } },
    RoundTripRow { "extsc",     { 0, 1 } },
    RoundTripRow { "mix",       { 0, 1, 44, 50, 99, 100 } },
    RoundTripRow { "output",    { -12, -6, -0.1f, 0, 0.1f, 6, 12 } }));
// clang-format on

struct TypedRow
{
    const char* id;
    const char* text; // UTF-8
    // In real units after clamping, so it can differ from the typed number: "-100 dB" on threshold
    // gives -60.
    float expected;
};

void PrintTo (const TypedRow& row, std::ostream* os) { *os << row.id << " \"" << row.text << "\""; }

class TypedText : public testing::TestWithParam<TypedRow>
{
};

// Reads the text as a host would and compares the outcome in real units. Going through
// valueForText also checks that the normalised value lies within 0 to 1.
TEST_P (TypedText, SetsTheExpectedValue)
{
    NarveProcessor processor;
    const auto& row = GetParam();
    EXPECT_NEAR (valueForText (parameterOf (processor, row.id), juce::String::fromUTF8 (row.text)), row.expected,
                 1.0e-4f);
}

// UTF-8 for the minus sign U+2212, which the tables use beside the ASCII hyphen. It is a literal
// of its own because a hex escape takes in every hex digit that follows: "\x92" written straight
// before "18.0" would be read as one longer escape.
#define MINUS "\xe2\x88\x92"

// clang-format off
INSTANTIATE_TEST_SUITE_P (Decibels, TypedText, testing::Values (
    TypedRow { "threshold", MINUS "18.0 dB",   -18 },
    TypedRow { "threshold", "-18",             -18 },
    TypedRow { "threshold", "-18dB",           -18 },
    TypedRow { "threshold", " -18.0 ",         -18 },
    TypedRow { "threshold", MINUS " 24.5 db",  -24.5f },
    TypedRow { "threshold", "-7.5DB",          -7.5f },
    TypedRow { "threshold", "-.5",             -0.5f },
    TypedRow { "threshold", "+3 dB",           0 },
    TypedRow { "threshold", "-100 dB",         -60 },
    TypedRow { "gatethr",   MINUS "52.0 dB",   -52 },
    TypedRow { "gatethr",   "-40",             -40 },
    TypedRow { "knee",      "6.0 dB",          6 },
    TypedRow { "knee",      "12",              12 },
    TypedRow { "makeup",    "+6.0 dB",         6 },
    TypedRow { "makeup",    "6",               6 },
    TypedRow { "output",    MINUS "12.0 dB",   -12 },
    TypedRow { "output",    "+ 6 dB",          6 },
    TypedRow { "output",    "0.0 dB",          0 }));

// The range is an amount of reduction, so its sign is dropped and "-30" and "30" both mean 30.
// Clamping comes after that: -100 becomes 100 and then 80, not the lower end 0.
INSTANTIATE_TEST_SUITE_P (GateRange, TypedText, testing::Values (
    TypedRow { "gaterange", MINUS "30 dB",     30 },
    TypedRow { "gaterange", "-30",             30 },
    TypedRow { "gaterange", "30",              30 },
    TypedRow { "gaterange", "30 dB",           30 },
    TypedRow { "gaterange", MINUS "25.5 dB",   25.5f },
    TypedRow { "gaterange", "0 dB",            0 },
    TypedRow { "gaterange", "-100",            80 }));

// Rows outside the range land on its nearer end: "100:1" gives 20, "0.5" gives 1, "-5%" gives 0
// and a hold of "1000" gives 500. Unlike the gate range, mix keeps its minus sign.
INSTANTIATE_TEST_SUITE_P (RatioPercentTime, TypedText, testing::Values (
    TypedRow { "ratio",     "4.0 : 1",         4 },
    TypedRow { "ratio",     "4:1",             4 },
    TypedRow { "ratio",     "4",               4 },
    TypedRow { "ratio",     "2.5:1",           2.5f },
    TypedRow { "ratio",     "20 : 1",          20 },
    TypedRow { "ratio",     "100:1",           20 },
    TypedRow { "ratio",     "0.5",             1 },
    TypedRow { "mix",       "44 %",            44 },
    TypedRow { "mix",       "44%",             44 },
    TypedRow { "mix",       "44",              44 },
    TypedRow { "mix",       "150 %",           100 },
    TypedRow { "mix",       "-5%",             0 },
    TypedRow { "gatehold",  "60 ms",           60 },
    TypedRow { "gatehold",  "60",              60 },
    TypedRow { "gatehold",  "250ms",           250 },
    TypedRow { "gatehold",  "1000",            500 },
    TypedRow { "attack",    "0.5 MS",          0.5f },
    TypedRow { "attack",    "60",              60 },
    TypedRow { "release",   "120 ms",          120 }));

// A unit the parser does not read stands for the parameter's own.
INSTANTIATE_TEST_SUITE_P (OtherSpellingsOfTheUnit, TypedText, testing::Values (
    TypedRow { "threshold", "-10 dBFS",        -10 },
    TypedRow { "gatethr",   MINUS "40 dB FS",  -40 },
    TypedRow { "output",    "+3 dBTP",         3 },
    TypedRow { "gaterange", "-30 dBu",         30 },
    TypedRow { "threshold", "-14 LUFS",        -14 },
    TypedRow { "attack",    "12 msec",         12 },
    TypedRow { "release",   "150 milliseconds", 150 },
    TypedRow { "gatehold",  "60 MSECS",        60 },
    TypedRow { "mix",       "50 percent",      50 },
    TypedRow { "mix",       "50 per cent",     50 },
    TypedRow { "mix",       "75 pct",          75 },
    TypedRow { "ratio",     "4 x",             4 }));

// Words match in either letter case and with spaces around them; the digits 0 and 1 work as well.
INSTANTIATE_TEST_SUITE_P (Switches, TypedText, testing::Values (
    TypedRow { "autorel",   "On",              1 },
    TypedRow { "autorel",   "off",             0 },
    TypedRow { "autorel",   " OFF ",           0 },
    TypedRow { "autorel",   "0",               0 },
    TypedRow { "autorel",   "false",           0 },
    TypedRow { "autorel",   "No",              0 },
    TypedRow { "extsc",     "1",               1 },
    TypedRow { "extsc",     "TRUE",            1 },
    TypedRow { "extsc",     "yes",             1 },
    TypedRow { "extsc",     "on",              1 }));

// A choice may be typed as its name, with case and spacing ignored, or as its index counted from
// 0. An index past the end takes the last choice, so "7" gives 2.
INSTANTIATE_TEST_SUITE_P (Choices, TypedText, testing::Values (
    TypedRow { "mode",      "COMP",            0 },
    TypedRow { "mode",      "gate",            1 },
    TypedRow { "mode",      "COMP + GATE",     2 },
    TypedRow { "mode",      "comp+gate",       2 },
    TypedRow { "mode",      " Comp  +Gate ",   2 },
    TypedRow { "mode",      "1",               1 },
    TypedRow { "mode",      "2",               2 },
    TypedRow { "mode",      "7",               2 },
    TypedRow { "style",     "CLEAN",           0 },
    TypedRow { "style",     "punch",           1 },
    TypedRow { "style",     "Opto",            2 },
    TypedRow { "style",     "2",               2 }));
// clang-format on

#undef MINUS

// Texts that hold no value of the parameter's kind.
const char* const junkTexts[] = {
    "",          " ",     "abc",          "dB",  "%",    ": 1",    "-",     "\xe2\x88\x92", ".",   "--18",
    "18-",       "1e400", "nan",          "inf", "-inf", "NaN dB", "5 kHz", "-30 s",        "1:4", "On dB",
    "COMPGATEX", "maybe", "\xef\xbf\xbd",
};

// A unit of another quantity gives no value, and neither does text after the number that is no unit.
TEST (TypedText, AUnitOfAnotherQuantityGivesNothing)
{
    // The rows pair a plain number with a unit of the wrong kind. Nothing is converted: "0.5 s" on
    // attack is refused, not taken as 500 ms. For ratio only a right-hand side of 1 counts, so "4
    // : 2" is refused where "4:1" is read.
    NarveProcessor processor;
    // clang-format off
    const std::pair<const char*, const char*> rows[] = {
        { "threshold", "-10 ms" }, { "threshold", "-10 msec" }, { "threshold", "-10 %" },
        { "threshold", "-10 : 1" }, { "output", "3 percent" }, { "knee", "6 Hz" },
        { "attack", "12 dB" }, { "attack", "12 dBFS" }, { "attack", "0.5 s" }, { "attack", "500 us" },
        { "attack", "500 \xc2\xb5s" }, { "release", "1 sec" }, { "gatehold", "60 %" },
        { "mix", "50 ms" }, { "mix", "50 dB" }, { "ratio", "4 dB" }, { "ratio", "4 %" },
        { "ratio", "4 : 2" }, { "mode", "2 dB" }, { "mode", "1 x" },
        { "threshold", "-10 dB2" }, { "threshold", "-10 dB." }, { "threshold", "-10 d\xc3\xa9" },
    };
    // clang-format on

    for (const auto& [id, text] : rows)
    {
        auto& parameter = parameterOf (processor, id);
        const auto typed = juce::String::fromUTF8 (text);
        // The parser itself can say that it found nothing, by an empty result.
        EXPECT_FALSE (qor::parseParameterText (parameter, typed)) << id << " \"" << text << "\"";
        // getValueForText has to return some number, so a refused text falls back to the default.
        // Both sides are normalised here.
        EXPECT_FLOAT_EQ (parameter.getValueForText (typed), parameter.getDefaultValue()) << id << " \"" << text << "\"";
    }
}

TEST (TypedJunk, GivesEachParameterItsDefault)
{
    // One processor serves the whole loop, because reading a text only converts it and sets no
    // parameter.
    NarveProcessor processor;

    for (const auto* id : qor::ParameterIds::all)
    {
        auto& parameter = parameterOf (processor, id);

        for (const auto* text : junkTexts)
        {
            const auto normalised = parameter.getValueForText (juce::String::fromUTF8 (text));
            // Matters most for texts such as "nan", "inf" and "1e400", which a plain number reader
            // would turn into a non-finite value.
            EXPECT_TRUE (std::isfinite (normalised)) << id << " \"" << text << "\"";
            EXPECT_FLOAT_EQ (normalised, parameter.getDefaultValue()) << id << " \"" << text << "\"";
        }
    }
}

// Adds what a comparison with defaults cannot show. Output has a default of 0, so junk wrongly
// read as 0 would look right there; an empty result proves that no number was read.
TEST (TypedJunk, HoldsNoValueOfAnyParameterUnclamped)
{
    NarveProcessor processor;

    for (const auto* id : qor::ParameterIds::all)
        for (const auto* text : junkTexts)
            EXPECT_FALSE (qor::parseParameterText (parameterOf (processor, id), juce::String::fromUTF8 (text)))
                << id << " \"" << text << "\"";
}

// A caller that refuses values outside the range sees them as typed.
TEST (TypedText, ReadUnclampedKeepsValuesOutsideTheRange)
{
    // The expected numbers lie outside the range on purpose, apart from the switch row: -90 stays
    // -90 here, though a host typing it would get -60. The sign of the gate range is dropped even
    // so, giving 100.
    NarveProcessor processor;
    const TypedRow rows[] = {
        { "threshold", "-90 dB", -90 },
        { "mix", "150%", 150 },
        { "gaterange",
          "\xe2\x88\x92"
          "100 dB",
          100 },
        { "mode", "3", 3 },
        { "ratio", "40:1", 40 },
        { "extsc", "on", 1 },
    };

    for (const auto& row : rows)
        EXPECT_EQ (qor::parseParameterText (parameterOf (processor, row.id), juce::String::fromUTF8 (row.text)),
                   row.expected)
            << row.id << " " << row.text;
}

TEST (TypedJunk, AHugeNumberClampsToTheEndOfTheRange)
{
    NarveProcessor processor;
    // Four hundred nines exceed the largest double, about 1.8e308. Unlike "1e400" in the junk
    // list, plain digits still count as a number and go to the end of the range on their side.
    const auto huge = juce::String::repeatedString ("9", 400);
    EXPECT_FLOAT_EQ (valueForText (parameterOf (processor, "threshold"), huge), 0.0f);
    EXPECT_FLOAT_EQ (valueForText (parameterOf (processor, "threshold"), "-" + huge), -60.0f);
    // The sign is dropped before clamping, so even a huge negative number ends at the top of this
    // range.
    EXPECT_FLOAT_EQ (valueForText (parameterOf (processor, "gaterange"), "-" + huge + " dB"), 80.0f);
    // For a choice the end of the range is its last index.
    EXPECT_FLOAT_EQ (valueForText (parameterOf (processor, "mode"), huge), 2.0f);
}
} // namespace
