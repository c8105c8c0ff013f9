#pragma once

#include "engine/SidechainFilter.h"

#include <algorithm>
#include <cmath>

namespace qor
{
/** The detector input of up to two channels: the detector's source channels and their
    filters, held in locals across a loop over a chunk so that the filter states stay in
    registers. The channel count and the filter switch are template arguments so that
    the sample loop carries no branches for them. */
template <int numChannels, bool highPass>
class DetectorInput
{
public:
    DetectorInput (const float* const* sources, const SidechainFilter* filters) noexcept
        : firstSource (numChannels > 0 ? sources[0] : nullptr)
        , secondSource (numChannels > 1 ? sources[1] : nullptr)
        , first (filters[0])
        , second (filters[1])
        , firstStates{filters[0].ic1eq, filters[0].ic2eq}
        , secondStates{filters[1].ic1eq, filters[1].ic2eq}
    {
    }

    /** The detector level of sample i: the largest |detector sample| over the channels
        (0 for none), each high-passed through the filter of its channel if switched on. */
    float levelAt (int i) noexcept
    {
        float level = 0.0f;

        if constexpr (numChannels > 0)
            level = std::max (level, std::abs (detectorSample (first, firstStates, firstSource[i])));

        if constexpr (numChannels > 1)
            level = std::max (level, std::abs (detectorSample (second, secondStates, secondSource[i])));

        return level;
    }

    /** Hands the filter states back. */
    void storeFilters (SidechainFilter* filters) const noexcept
    {
        filters[0].ic1eq = firstStates.s1;
        filters[0].ic2eq = firstStates.s2;
        filters[1].ic1eq = secondStates.s1;
        filters[1].ic2eq = secondStates.s2;
    }

private:
    // The integrator states apart from the filters: kept as a pair of members of the
    // filter, the compiler packs them into one vector register, which lengthens the
    // filter's feedback path by the shuffles between the two.
    struct States
    {
        float s1, s2;
    };

    static float detectorSample (const SidechainFilter& filter, States& states, float x) noexcept
    {
        if constexpr (highPass)
            return filter.highPass (x, states.s1, states.s2);
        else
            return x;
    }

    const float* firstSource;
    const float* secondSource;
    const SidechainFilter first, second;
    States firstStates, secondStates;
};
} // namespace qor
