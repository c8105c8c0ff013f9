#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define QOR_COLD [[gnu::cold]]
#else
#define QOR_COLD
#endif

namespace qor
{
/** Compares the gate's level, 10 log10(v) dB of its floored mean square v, with a
    threshold in dB without taking the logarithm: v is compared with the mean square of
    the threshold instead. Only a v within 0.01 % of it (0.0004 dB, far more than any
    rounding of the logarithm can move) takes the logarithm and decides exactly as the
    comparison in dB does, so every decision is the one the dB rule makes. */
class GateLevelTest
{
public:
    /** Takes a threshold; the bounds are recomputed only when it changes. */
    void setThresholdDb (float newThresholdDb) noexcept;

    /** 10 log10(v) < threshold. Asked of an open gate, which a level above the
        threshold (tested first) keeps open. */
    bool isBelow (float v) const noexcept
    {
        if (v > upperBound)
            return false;

        if (v < lowerBound)
            return true;

        return levelDb (v) < thresholdDb;
    }

    /** 10 log10(v) > threshold. Asked of a shut gate, which a level below the
        threshold (tested first) keeps shut. */
    bool isAbove (float v) const noexcept
    {
        if (v < lowerBound)
            return false;

        if (v > upperBound)
            return true;

        return levelDb (v) > thresholdDb;
    }

    /** The gate's level in dB of a floored mean square, as the dB rule computes it.
        Marked cold: a level within the bounds is rare, and the compiler then keeps the
        state of a loop that asks in registers, saving them only around this call. */
    QOR_COLD static float levelDb (float v) noexcept;

private:
    float thresholdDb = 0.0f;
    float lowerBound = 0.0f, upperBound = 0.0f;
    bool boundsValid = false;
};
} // namespace qor
