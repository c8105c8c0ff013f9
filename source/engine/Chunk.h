#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace qor
{
/** The engine works through a call in chunks of at most this many samples. Each stage
    runs over the whole chunk before the next one starts, so the per-sample recurrences
    (filters, envelopes, the gate) stay tight serial loops and the work without feedback
    (logarithms, powers, gains) runs as vector loops in between. */
constexpr int chunkSize = 64;

/** A running maximum kept separately for every position within a chunk, so that raising
    it vectorises; the maximum over a call is the largest lane. std::max ignores a NaN
    value here exactly as a single running maximum does. */
class PeakLanes
{
public:
    static_assert (chunkSize % 4 == 0, "take() works four lanes at a time");

    /** Raises lane i; the caller marks the lanes it raises with markUsed. */
    void raiseToMagnitudeAt (int i, float value) noexcept
    {
        const float lane = lanes[i], magnitude = std::abs (value);
        lanes[i] = lane < magnitude ? magnitude : lane; // std::max, as in raise
    }

    /** Lanes from 0 to count - 1 may have been raised since the last take. */
    void markUsed (int count) noexcept { used = std::max (used, count); }

    void raise (const float* values, int count) noexcept
    {
        markUsed (count);

        // std::max written as a choice of values with a store every time: through the
        // reference std::max returns, the compiler stores only when the lane grows, a
        // branch per value that it cannot vectorise.
        for (int i = 0; i < count; ++i)
        {
            const float lane = lanes[i], value = values[i];
            lanes[i] = lane < value ? value : lane;
        }
    }

    /** The largest value since the last take; the lanes restart at 0. Four running
        maxima kept in a vector register: no NaN ever enters the lanes, so any order of taking the
        maximum gives the same value, and this one loads no lane just stored again, which
        a fold in place does at every step (a stall each time, felt with short blocks). */
    float take() noexcept
    {
        // Only the lanes in use: short blocks use few of them. Each quad is cleared as it
        // is read; a separate fill would be a library call, which costs more than the
        // few stores it makes for a short block.
        const int end = (used + 3) & ~3;
        Quad largest = loadQuad (0);
        clearQuad (0);

        for (int i = 4; i < end; i += 4)
        {
            const Quad next = loadQuad (i);
            clearQuad (i);
            largest = largest < next ? next : largest; // std::max lane by lane
        }

        used = 0;
        return std::max (std::max (largest[0], largest[1]), std::max (largest[2], largest[3]));
    }

private:
    typedef float Quad __attribute__ ((vector_size (4 * sizeof (float)))); // a GCC and Clang vector extension

    Quad loadQuad (int i) const noexcept
    {
        Quad quad;
        std::memcpy (&quad, lanes + i, sizeof quad);
        return quad;
    }

    void clearQuad (int i) noexcept
    {
        const Quad zero {};
        std::memcpy (lanes + i, &zero, sizeof zero);
    }

    float lanes[chunkSize] = {};
    int used = 0; // lanes from used on are all 0
};
} // namespace qor
