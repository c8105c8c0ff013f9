#pragma once

#include "engine/BranchHints.h"

namespace qor
{
/** Compares the gate's level, 10 log10(v) dB of its mean square m floored (v = max (m,
    1e-12)), with a threshold in dB without taking the logarithm: m is compared with the
    mean square of the threshold instead. Only an m within 0.01 % of it (0.0004 dB, far
    more than any rounding of the logarithm can move) takes the logarithm and decides
    exactly as the comparison in dB does, so every decision is the one the dB rule makes.
    The floor is folded into the bounds, so that the gate's loop need not floor every
    mean square (which is never negative). */
class GateThresholdComparison
{
public:
    static constexpr float meanSquareFloor = 1.0e-12f;

    /** Takes a threshold; the bounds are recomputed only when it changes. */
    void setThresholdDb (float newThresholdDb) noexcept;

    /** 10 log10(max (m, floor)) < threshold. Asked of an open gate, which a level above
        the threshold (tested first, the likely way) keeps open. */
    bool isBelow (float m) const noexcept
    {
        if (QOR_LIKELY (m > upperBound))
            return false;

        // Past the other bound, likelier by far than within the narrow band between.
        if (QOR_LIKELY (m < lowerBound))
            return true;

        return levelDb (m) < thresholdDb;
    }

    /** 10 log10(max (m, floor)) > threshold. Asked of a shut gate, which a level below
        the threshold (tested first, the likely way) keeps shut. */
    bool isAbove (float m) const noexcept
    {
        if (QOR_LIKELY (m < lowerBound))
            return false;

        // As in isBelow.
        if (QOR_LIKELY (m > upperBound))
            return true;

        return levelDb (m) > thresholdDb;
    }

    /** The gate's level in dB of a mean square, floored, as the dB rule computes it. */
    static float levelDb (float m) noexcept;

private:
    float thresholdDb = 0.0f;
    float lowerBound = 0.0f, upperBound = 0.0f;
    bool boundsValid = false;
};
} // namespace qor
