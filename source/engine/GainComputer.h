#pragma once

#include "engine/BranchFree.h"

#include <algorithm>

namespace qor
{
/** The static soft-knee curve for one threshold, ratio and knee: the gain reduction in
    dB (0 or positive) for a detector level. The per-setting values are worked out once,
    so that a loop over many levels does only the per-level arithmetic; that arithmetic
    computes every candidate and chooses one without branches, which lets the loop
    vectorise. The values are those of the step-by-step rule. */
struct GainCurve
{
    GainCurve (float thresholdDb, float ratio, float kneeDb) noexcept
        : threshold (thresholdDb)
        , width (std::max (kneeDb, 0.0f))
        , halfWidth (width / 2.0f)
        , slope (1.0f - 1.0f / std::max (ratio, 1.0f))
        , softKnee (width > 0.01f)
        , kneeDivisor (softKnee ? 2.0f * width : 1.0f) // a hard knee never uses it
    {
    }

    float reductionAt (float levelDb) const noexcept
    {
        return softKnee ? softKneeReductionAt (levelDb) : hardKneeReductionAt (levelDb);
    }

    // The two kinds of knee apart, so that a loop can choose once and then have no
    // choice left that does not depend on the level.

    float hardKneeReductionAt (float levelDb) const noexcept
    {
        // Chosen by the product itself rather than by over: the same choice whenever
        // slope is above 0, and 0 either way when it is 0. (A choice by over would let
        // the compiler move the product into a branch, which it cannot vectorise.)
        const float aboveThreshold = slope * (levelDb - threshold);
        return aboveThreshold > 0.0f ? aboveThreshold : 0.0f;
    }

    float softKneeReductionAt (float levelDb) const noexcept
    {
        // Below the knee, the distance into it is limited to 0, which makes the
        // quadratic segment's value 0 there.
        const float over = levelDb - threshold;
        const float intoKnee = std::max (over + halfWidth, 0.0f);
        const float inKnee = slope * intoKnee * intoKnee / kneeDivisor;
        return branchFreeSelect (over < halfWidth, inKnee, hardKneeReductionAt (levelDb));
    }

    float threshold, width, halfWidth, slope;
    bool softKnee;
    float kneeDivisor;
};

/** The gain reduction in dB of one detector level. Pure, so the transfer display draws
    exactly what the engine does. */
inline float computeGainReduction (float levelDb, float thresholdDb, float ratio, float kneeDb) noexcept
{
    return GainCurve (thresholdDb, ratio, kneeDb).reductionAt (levelDb);
}
} // namespace qor
