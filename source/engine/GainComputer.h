#pragma once

#include <algorithm>

namespace qor
{
/** Static soft-knee gain computer: the gain reduction in dB (0 or positive) for a
    detector level. Pure, so the transfer display draws exactly what the engine does.

    Every candidate (below, inside and above the knee) is computed and one is chosen,
    without branches, so that the engine's loop over a chunk of samples vectorises; the
    values are those of the step-by-step rule. */
inline float computeGainReduction (float levelDb, float thresholdDb, float ratio, float kneeDb) noexcept
{
    const float width = std::max (kneeDb, 0.0f);
    const float over = levelDb - thresholdDb;
    const float slope = 1.0f - 1.0f / std::max (ratio, 1.0f);
    const bool softKnee = width > 0.01f;

    // Chosen by the product itself rather than by over: the same choice whenever slope
    // is above 0, and 0 either way when it is 0. (A choice by over would let the compiler
    // move the product into a branch, which stops it from vectorising the engine's loop.)
    const float aboveThreshold = slope * over;
    const float hardKnee = aboveThreshold > 0.0f ? aboveThreshold : 0.0f;

    // Divides by 1 for a hard knee, whose quadratic segment is never chosen, so that no
    // division by zero is ever made.
    const float intoKnee = over + width / 2.0f;
    const float inKnee = slope * intoKnee * intoKnee / (softKnee ? 2.0f * width : 1.0f);
    const float withinSoftKnee = over < width / 2.0f ? inKnee : hardKnee;

    return softKnee ? (over <= -width / 2.0f ? 0.0f : withinSoftKnee) : hardKnee;
}
} // namespace qor
