/*
 * Runs computeGainReduction over a table of levels and settings and compares the reduction, a
 * positive number of dB, with the expected curve. Above the knee the reduction is (1 - 1/ratio)
 * times the overshoot; inside it, (1 - 1/ratio) * (overshoot + knee/2)^2 / (2 * knee).
 */
#include "engine/GainComputer.h"

#include <gtest/gtest.h>

namespace
{
struct GainCase
{
    const char* what;
    float levelDb, thresholdDb, ratio, kneeDb;
    float expectedDb;
};

class GainComputerTable : public testing::TestWithParam<GainCase>
{
};

TEST_P (GainComputerTable, GivesTheStaticReduction)
{
    const auto& c = GetParam();
    EXPECT_NEAR (qor::computeGainReduction (c.levelDb, c.thresholdDb, c.ratio, c.kneeDb), c.expectedDb, 1.0e-5f)
        << c.what;
}

// Ratio 4 has a slope of 0.75, so 1.5 dB over with a 6 dB knee gives 0.75 * 4.5^2 / 12 = 1.265625.
// A ratio below 1 counts as no compression, since its slope of -1 would otherwise turn into boost.
// A knee of 0.01 is already hard: the soft formula would give 0.0009375 at the threshold, well
// outside the tolerance, where the row expects 0.
INSTANTIATE_TEST_SUITE_P (
    Engine, GainComputerTable,
    testing::Values (GainCase { "soft knee, at its lower edge", -21.0f, -18.0f, 4.0f, 6.0f, 0.0f },
                     GainCase { "soft knee, below it", -30.0f, -18.0f, 4.0f, 6.0f, 0.0f },
                     GainCase { "soft knee, at the threshold", -18.0f, -18.0f, 4.0f, 6.0f, 0.5625f },
                     GainCase { "soft knee, inside it", -16.5f, -18.0f, 4.0f, 6.0f, 1.265625f },
                     GainCase { "soft knee, at its upper edge", -15.0f, -18.0f, 4.0f, 6.0f, 2.25f },
                     GainCase { "soft knee, above it", -6.0f, -18.0f, 4.0f, 6.0f, 9.0f },
                     GainCase { "hard knee, above", -10.0f, -18.0f, 4.0f, 0.0f, 6.0f },
                     GainCase { "hard knee, at the threshold", -18.0f, -18.0f, 4.0f, 0.0f, 0.0f },
                     GainCase { "hard knee, just above", -17.5f, -18.0f, 4.0f, 0.0f, 0.375f },
                     GainCase { "negative knee is hard", -10.0f, -18.0f, 4.0f, -3.0f, 6.0f },
                     GainCase { "ratio 1, far above", 0.0f, -18.0f, 1.0f, 6.0f, 0.0f },
                     GainCase { "ratio 1, at the threshold", -18.0f, -18.0f, 1.0f, 6.0f, 0.0f },
                     GainCase { "ratio below 1", 0.0f, -18.0f, 0.5f, 6.0f, 0.0f },
                     GainCase { "ratio 20, 10 dB over", -8.0f, -18.0f, 20.0f, 6.0f, 9.5f },
                     GainCase { "ratio 20, 11 dB over", -7.0f, -18.0f, 20.0f, 6.0f, 10.45f },
                     GainCase { "knee 0.01 is hard, at the threshold", -18.0f, -18.0f, 4.0f, 0.01f, 0.0f },
                     GainCase { "knee 0.01 is hard, just above", -17.995f, -18.0f, 4.0f, 0.01f, 0.00375f },
                     GainCase { "knee 0.02 is soft, at the threshold", -18.0f, -18.0f, 4.0f, 0.02f, 0.001875f },
                     GainCase { "knee 0.02 is soft, just above", -17.995f, -18.0f, 4.0f, 0.02f, 0.00421875f }));
} // namespace
