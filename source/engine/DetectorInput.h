#pragma once

#include "engine/SidechainFilter.h"

#include <algorithm>
#include <cmath>

namespace qor
{
/** The detector input of up to two channels over a loop through a chunk: the detector's
    source channels and copies of their filters, kept in locals so that the filter states
    stay in registers. The channel count and the filter switch are template arguments so
    that the sample loop carries no branches for them. */
template <int numChannels, bool highPass>
class DetectorInput
{
public:
    DetectorInput (const float* const* sources, int offset, const SidechainFilter* filters) noexcept
        : firstSource (numChannels > 0 ? sources[0] + offset : nullptr)
        , secondSource (numChannels > 1 ? sources[1] + offset : nullptr)
        , first (filters[0])
        , second (filters[1])
    {
    }

    /** The detector level of sample offset + i: the largest |detector sample| over the
        channels (0 for none), each high-passed through the filter of its channel if
        switched on. */
    float levelAt (int i) noexcept
    {
        float level = 0.0f;

        if constexpr (numChannels > 0)
            level = std::max (level, std::abs (detectorSample (first, firstSource[i])));

        if constexpr (numChannels > 1)
            level = std::max (level, std::abs (detectorSample (second, secondSource[i])));

        return level;
    }

    /** Hands the filter states back. */
    void storeFilters (SidechainFilter* filters) const noexcept
    {
        filters[0] = first;
        filters[1] = second;
    }

private:
    static float detectorSample (SidechainFilter& filter, float x) noexcept
    {
        if constexpr (highPass)
            return filter.processHighPass (x);
        else
            return x;
    }

    const float* firstSource;
    const float* secondSource;
    SidechainFilter first, second;
};

/** Two filtered channels, the common stereo case, run side by side in the two lanes of
    one vector (a GCC and Clang vector extension): the same arithmetic as two separate
    filters in half the instructions, and no shuffles within the filters' feedback. */
template <>
class DetectorInput<2, true>
{
public:
    DetectorInput (const float* const* sources, int offset, const SidechainFilter* filters) noexcept
        : firstSource (sources[0] + offset)
        , secondSource (sources[1] + offset)
        , twoA1 { filters[0].twoA1, filters[1].twoA1 }
        , twoA2 { filters[0].twoA2, filters[1].twoA2 }
        , twoA3 { filters[0].twoA3, filters[1].twoA3 }
        , halfK { filters[0].halfK, filters[1].halfK }
        , s1 { filters[0].ic1eq, filters[1].ic1eq }
        , s2 { filters[0].ic2eq, filters[1].ic2eq }
    {
    }

    float levelAt (int i) noexcept
    {
        const Pair x { firstSource[i], secondSource[i] };
        const Pair d = SidechainFilter::highPassStep (x, s1, s2, twoA1, twoA2, twoA3, halfK);
        return std::max (std::max (0.0f, std::abs (d[0])), std::abs (d[1]));
    }

    void storeFilters (SidechainFilter* filters) const noexcept
    {
        for (int j = 0; j < 2; ++j)
        {
            filters[j].ic1eq = s1[j];
            filters[j].ic2eq = s2[j];
        }
    }

private:
    typedef float Pair __attribute__ ((vector_size (2 * sizeof (float))));

    const float* firstSource;
    const float* secondSource;
    Pair twoA1, twoA2, twoA3, halfK, s1, s2;
};
} // namespace qor
