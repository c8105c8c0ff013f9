/*
 * Checks how currentSettings() turns the processor's parameter values into engine settings. One
 * test compares an untouched processor with a default-constructed EngineSettings. The
 * parameterised suite stores a raw value for one parameter, asks for the settings and picks out a
 * single field through a function pointer. The accessors share one signature returning float, so
 * enums and booleans become floats too and one table can cover rounding, switching, scaling and
 * plain copying.
 */
#include "ProcessorTestSupport.h"
#include "RowNames.h"

#include <gtest/gtest.h>

namespace
{
using namespace qor::test;
using Field = float (*) (const qor::EngineSettings&);

// Defaults exist both in the parameter layout and in EngineSettings, and this test ties them
// together: a default changed on one side fails here until the other side follows. The comparisons
// are exact, so a default that drifts slightly on its way through the parameter fails as well.
TEST (CurrentSettings, DefaultsMatchTheEngineDefaults)
{
    NarveProcessor processor;
    const auto s = processor.currentSettings();
    const qor::EngineSettings d;
    EXPECT_EQ (s.mode, d.mode);
    EXPECT_EQ (s.style, d.style);
    EXPECT_EQ (s.thresholdDb, d.thresholdDb);
    EXPECT_EQ (s.ratio, d.ratio);
    EXPECT_EQ (s.attackMs, d.attackMs);
    EXPECT_EQ (s.releaseMs, d.releaseMs);
    EXPECT_EQ (s.kneeDb, d.kneeDb);
    EXPECT_EQ (s.makeupDb, d.makeupDb);
    EXPECT_EQ (s.autoRelease, d.autoRelease);
    EXPECT_EQ (s.gateThresholdDb, d.gateThresholdDb);
    EXPECT_EQ (s.gateRangeDb, d.gateRangeDb);
    EXPECT_EQ (s.gateHoldMs, d.gateHoldMs);
    EXPECT_EQ (s.sidechainHpf, d.sidechainHpf);
    EXPECT_EQ (s.externalSidechain, d.externalSidechain);
    EXPECT_EQ (s.mix, d.mix);
    EXPECT_EQ (s.outputDb, d.outputDb);
}

// A row pairs a parameter id and a raw value with the accessor of the field it feeds. The row does
// not own its strings, which is why the table is built from literals.
struct ConversionRow
{
    const char* description;
    const char* id;
    float raw;
    Field field;
    float expected;
};

// GoogleTest finds this overload by argument-dependent lookup and shows a failing row by its
// description instead of dumping the struct's bytes.
void PrintTo (const ConversionRow& row, std::ostream* os) { *os << row.description; }

class Conversions : public testing::TestWithParam<ConversionRow>
{
};

// The raw atomics are written directly so that values off the parameters' grid
// show how each field is converted.
TEST_P (Conversions, ConvertTheRawValueToEngineUnits)
{
    const auto& row = GetParam();
    NarveProcessor processor;
    // The id has to exist in the layout, because getRawParameterValue returns null for an unknown
    // one and the result is dereferenced at once.
    processor.getParameterTree().getRawParameterValue (row.id)->store (row.raw);
    EXPECT_FLOAT_EQ (row.field (processor.currentSettings()), row.expected);
}

// The mode rows pin rounding to the nearest step: 1.4 gives 1 and 1.6 gives 2, where truncation
// would give 1 for both.
float modeOf (const qor::EngineSettings& s) { return static_cast<float> (s.mode); }
float styleOf (const qor::EngineSettings& s) { return static_cast<float> (s.style); }
// The switches must turn on strictly above one half: a raw 0.5 reads as off and 0.51 as on, so a
// conversion that accepts 0.5 itself fails the AtHalfOff rows.
float autoReleaseOf (const qor::EngineSettings& s) { return s.autoRelease ? 1.0f : 0.0f; }
float sidechainHpfOf (const qor::EngineSettings& s) { return s.sidechainHpf ? 1.0f : 0.0f; }
float externalSidechainOf (const qor::EngineSettings& s) { return s.externalSidechain ? 1.0f : 0.0f; }
// Mix changes scale on the way, from percent to a proportion: 45 becomes 0.45.
float mixOf (const qor::EngineSettings& s) { return s.mix; }
float thresholdOf (const qor::EngineSettings& s) { return s.thresholdDb; }
float ratioOf (const qor::EngineSettings& s) { return s.ratio; }
float attackOf (const qor::EngineSettings& s) { return s.attackMs; }
float releaseOf (const qor::EngineSettings& s) { return s.releaseMs; }
float kneeOf (const qor::EngineSettings& s) { return s.kneeDb; }
float makeupOf (const qor::EngineSettings& s) { return s.makeupDb; }
float gateThresholdOf (const qor::EngineSettings& s) { return s.gateThresholdDb; }
float gateRangeOf (const qor::EngineSettings& s) { return s.gateRangeDb; }
float gateHoldOf (const qor::EngineSettings& s) { return s.gateHoldMs; }
float outputOf (const qor::EngineSettings& s) { return s.outputDb; }

// clang-format off
INSTANTIATE_TEST_SUITE_P (Fields, Conversions, testing::Values (
    ConversionRow{ "ModeRoundsDown",        "mode",      1.4f,   modeOf,              1.0f },
    ConversionRow{ "ModeRoundsUp",          "mode",      1.6f,   modeOf,              2.0f },
    ConversionRow{ "StyleRoundsUp",         "style",     0.6f,   styleOf,             1.0f },
    ConversionRow{ "StyleRoundsDown",       "style",     1.49f,  styleOf,             1.0f },
    ConversionRow{ "AutoReleaseAtHalfOff",  "autorel",   0.5f,   autoReleaseOf,       0.0f },
    ConversionRow{ "AutoReleaseAboveOn",    "autorel",   0.51f,  autoReleaseOf,       1.0f },
    ConversionRow{ "HighPassAtHalfOff",     "schpf",     0.5f,   sidechainHpfOf,      0.0f },
    ConversionRow{ "HighPassAboveOn",       "schpf",     0.51f,  sidechainHpfOf,      1.0f },
    ConversionRow{ "SidechainAtHalfOff",    "extsc",     0.5f,   externalSidechainOf, 0.0f },
    ConversionRow{ "SidechainAboveOn",      "extsc",     0.51f,  externalSidechainOf, 1.0f },
    ConversionRow{ "MixIsAProportion",      "mix",       45.0f,  mixOf,               0.45f },
    ConversionRow{ "ThresholdUnchanged",    "threshold", -33.3f, thresholdOf,         -33.3f },
    ConversionRow{ "RatioUnchanged",        "ratio",     7.7f,   ratioOf,             7.7f },
    ConversionRow{ "AttackUnchanged",       "attack",    0.37f,  attackOf,            0.37f },
    ConversionRow{ "ReleaseUnchanged",      "release",   333.3f, releaseOf,           333.3f },
    ConversionRow{ "KneeUnchanged",         "knee",      12.3f,  kneeOf,              12.3f },
    ConversionRow{ "MakeupUnchanged",       "makeup",    7.1f,   makeupOf,            7.1f },
    ConversionRow{ "GateThresholdUnchanged","gatethr",   -61.9f, gateThresholdOf,     -61.9f },
    ConversionRow{ "GateRangeUnchanged",    "gaterange", 44.4f,  gateRangeOf,         44.4f },
    ConversionRow{ "GateHoldUnchanged",     "gatehold",  123.0f, gateHoldOf,          123.0f },
    ConversionRow{ "OutputUnchanged",       "output",    -7.5f,  outputOf,            -7.5f }),
    RowNames());
// clang-format on
} // namespace
