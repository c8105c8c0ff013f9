// Below the knee the engine skips the gain computer for whole chunks; a level a hair
// above the knee's start must still be reduced, one a hair below must not be, and the
// published detector level stays that of the last sample either way.

#include "EngineRig.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::test;

namespace
{
struct KneeCase
{
    int style;
    float kneeDb;
    float offsetDb; // of the detector level from the knee's start
};

class KneeStart : public testing::TestWithParam<KneeCase>
{
};

TEST_P (KneeStart, ReducesOnlyAboveTheKneesStart)
{
    const auto c = GetParam();
    auto s = unfiltered (Mode::comp);
    s.style = c.style;
    s.thresholdDb = -20.0f;
    s.kneeDb = c.kneeDb;
    s.ratio = 4.0f;

    // A DC level reads as itself on the peak detector and 3 dB higher on the mean square.
    const float kneeStartDb = s.thresholdDb - c.kneeDb / 2.0f;
    const float detectorDb = kneeStartDb + c.offsetDb;
    const float dcDb = detectorDb - (c.style == Style::clean ? 0.0f : 3.0f);

    EngineRig rig (s);
    rig.runMono (constant (dbToGain (dcDb), samplesFor (0.5)));
    rig.takeReductionPeak();
    rig.runMono (constant (dbToGain (dcDb), 512));

    if (c.offsetDb > 0.0f)
        EXPECT_GT (rig.takeReductionPeak(), 0.0f);
    else
        EXPECT_EQ (rig.takeReductionPeak(), 0.0f);

    EXPECT_NEAR (rig.engine.detectorLevelDb.load(), detectorDb, 1.0e-3);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Engine, KneeStart, testing::Values (
    KneeCase { Style::clean, 0.0f,  0.002f }, KneeCase { Style::clean, 0.0f,  -0.002f },
    KneeCase { Style::clean, 6.0f,  0.002f }, KneeCase { Style::clean, 6.0f,  -0.002f },
    KneeCase { Style::punch, 0.0f,  0.002f }, KneeCase { Style::punch, 0.0f,  -0.002f },
    KneeCase { Style::opto,  6.0f,  0.002f }, KneeCase { Style::opto,  6.0f,  -0.002f }));
// clang-format on
} // namespace
