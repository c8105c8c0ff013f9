#pragma once

#include <algorithm>
#include <cmath>
#include <iterator>

namespace qor
{
/** The engine works through a call in chunks of at most this many samples. Each stage
    runs over the whole chunk before the next one starts, so the per-sample recurrences
    (filters, envelopes, the gate) stay tight serial loops and the work without feedback
    (logarithms, powers, gains) runs as vector loops in between. */
constexpr int chunkSize = 32;

/** A running maximum kept separately for every position within a chunk, so that raising
    it vectorises; the maximum over a call is the largest lane. std::max ignores a NaN
    value here exactly as a single running maximum does. */
class PeakLanes
{
public:
    void raiseToMagnitudeAt (int i, float value) noexcept { lanes[i] = std::max (lanes[i], std::abs (value)); }

    void raise (const float* values, int count) noexcept
    {
        for (int i = 0; i < count; ++i)
            lanes[i] = std::max (lanes[i], values[i]);
    }

    /** The largest value since the last take; the lanes restart at 0. */
    float take() noexcept
    {
        foldOnto<chunkSize / 2>();
        const float largest = lanes[0];
        std::fill (std::begin (lanes), std::end (lanes), 0.0f);
        return largest;
    }

private:
    /** Folds the upper half of the first 2 * width lanes onto the lower half, down to a
        single lane; each fold is a vector loop of known length. */
    template <int width>
    void foldOnto() noexcept
    {
        for (int i = 0; i < width; ++i)
            lanes[i] = std::max (lanes[i], lanes[i + width]);

        if constexpr (width > 1)
            foldOnto<width / 2>();
    }

    float lanes[chunkSize] = {};
};
} // namespace qor
