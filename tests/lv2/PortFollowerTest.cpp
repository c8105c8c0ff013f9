// Which value the engine runs: the host's port, or a restored state's.
#include "processor/lv2/PortFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using qor::Parameter;
using qor::lv2::PortFollower;

constexpr float threshold0 = -18.0f; // Threshold's default
// NaN is unequal even to itself, so the test has to ask with isnan whether a column is used.
constexpr float none = std::numeric_limits<float>::quiet_NaN();

struct FollowCase
{
    const char* description;
    float restoredThreshold; // NaN: no state restored
    float portBefore;        // the port while the state is restored (NaN: no block before)
    float portAfter;         // the port in the blocks after it
    float expected;
};

// GoogleTest finds this by argument type and prints the description in place of the struct's raw
// bytes.
void PrintTo (const FollowCase& c, std::ostream* os) { *os << c.description; }

class Follow : public testing::TestWithParam<FollowCase>
{
protected:
    // Plays one block: the threshold port takes the value, the follower reads all ports, and the
    // value it settled on comes back. The other ports stay at their defaults.
    float run (float portValue)
    {
        ports[static_cast<size_t> (qor::indexOf (Parameter::threshold))] = portValue;
        follower.follow (pointers.data());
        return follower.values()[static_cast<size_t> (qor::indexOf (Parameter::threshold))];
    }

    void SetUp() override
    {
        for (const auto& row : qor::parameterRows::table)
            ports[static_cast<size_t> (qor::indexOf (row.parameter))] = row.defaultValue;

        for (size_t i = 0; i < ports.size(); ++i)
            pointers[i] = &ports[i];
    }

    PortFollower follower;
    std::array<float, qor::parameterCount> ports {};
    std::array<const float*, qor::parameterCount> pointers {};
};

// Each case runs up to one block, then an optional restore, then two equal blocks. With a state of
// -40 and the port at its default of -18 before and after, both later blocks give -40. With the
// port at -25 throughout, they give -25 although it never moved after the restore: a port away
// from its default counts as set by the host.
TEST_P (Follow, EngineRunsTheExpectedValue)
{
    const auto& c = GetParam();

    if (! std::isnan (c.portBefore))
        run (c.portBefore);

    if (! std::isnan (c.restoredThreshold))
    {
        // Starting from the current values changes the threshold alone.
        auto values = follower.values();
        values[static_cast<size_t> (qor::indexOf (Parameter::threshold))] = c.restoredThreshold;
        follower.restored (values);
    }

    EXPECT_EQ (run (c.portAfter), c.expected);
    // A steady port changes nothing on later blocks.
    EXPECT_EQ (run (c.portAfter), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Ports, Follow, testing::Values (
    FollowCase { "PortSetsTheValue",                    none,   none,       -30.0f,     -30.0f },
    FollowCase { "PortBelowTheRangeIsClamped",          none,   none,       -90.0f,     -60.0f },
    FollowCase { "PortAboveTheRangeIsClamped",          none,   none,       6.0f,       0.0f },
    FollowCase { "PortWithoutANumberIsIgnored",         none,   none,       none,       threshold0 },
    FollowCase { "StateHoldsOverAPortAtItsDefault",     -40.0f, threshold0, threshold0, -40.0f },
    FollowCase { "StateHoldsBeforeAnyBlock",            -40.0f, none,       threshold0, -40.0f },
    FollowCase { "PortTheHostSetWinsOverTheState",      -40.0f, threshold0, -25.0f,     -25.0f },
    FollowCase { "PortSetBeforeTheRestoreWins",         -40.0f, -25.0f,     -25.0f,     -25.0f }));
// clang-format on

TEST (PortFollower, StateHoldsUntilTheHostMovesThePort)
{
    PortFollower follower;
    std::array<float, qor::parameterCount> ports {};
    std::array<const float*, qor::parameterCount> pointers {};

    for (size_t i = 0; i < ports.size(); ++i)
    {
        // Here the table's row number serves as the parameter's index, so the rows must stand in
        // index order.
        ports[i] = qor::parameterRows::table[i].defaultValue;
        pointers[i] = &ports[i];
    }

    auto restored = follower.values();
    restored.fill (0.0f);
    // This differs from the port, which still rests at its default of 0, so a 2 can only come from
    // the state.
    restored[0] = 2.0f; // Mode COMP + GATE
    follower.restored (restored);
    follower.follow (pointers.data());
    EXPECT_EQ (follower.values()[0], 2.0f);

    ports[0] = 1.0f;
    EXPECT_TRUE (follower.follow (pointers.data()));
    EXPECT_EQ (follower.values()[0], 1.0f);

    // Back at the default is a move too: the host's value now holds.
    ports[0] = 0.0f;
    // The port equals its default again, as it did when the state held, yet the restored 2 must
    // not return.
    follower.follow (pointers.data());
    EXPECT_EQ (follower.values()[0], 0.0f);
}

struct RangeCase
{
    Parameter parameter;
    float port, expected;
};

// Stepped parameters are rounded and then kept in range, so mode 1.6 becomes 2 and 7 becomes 2 as
// well. Continuous ones are only clamped: attack stays at 0.1, which rounding would turn into 0,
// and 0.0 is raised to 0.1.
TEST (ValueInRange, ChoicesAndSwitchesTakeTheirNearestStep)
{
    // clang-format off
    const RangeCase cases[] = {
        { Parameter::mode,              1.4f, 1.0f },
        { Parameter::mode,              1.6f, 2.0f },
        { Parameter::mode,              7.0f, 2.0f },
        { Parameter::autoRelease,       0.3f, 0.0f },
        { Parameter::externalSidechain, 0.7f, 1.0f },
        { Parameter::attack,            0.1f, 0.1f },
        { Parameter::attack,            0.0f, 0.1f },
        { Parameter::ratio,             20.0f, 20.0f },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (qor::lv2::valueInRange (c.parameter, c.port), c.expected)
            << qor::idOf (c.parameter) << " at " << c.port;

    // Infinity is refused rather than clamped to the end of the range.
    EXPECT_FALSE (qor::lv2::valueInRange (Parameter::mix, std::numeric_limits<float>::infinity()).has_value());
}
} // namespace
