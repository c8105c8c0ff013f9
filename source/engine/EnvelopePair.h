#pragma once

#include "engine/Compressor.h"

#include <algorithm>

namespace qor
{
/** The compressor's fast and slow envelopes of the program-dependent release side by
    side in the two lanes of one vector (a GCC and Clang vector extension), for a loop
    over samples: each lane does the arithmetic of Compressor::nextReduction, the same
    IEEE operations in the same order, and the pair takes half the instructions. The
    attack/release choice is made in each lane by a mask, without a branch. */
class EnvelopePair
{
public:
    EnvelopePair (const Compressor::State& state, const Compressor::Setup& setup) noexcept
        : envelopes { state.fastEnvelopeDb, state.slowEnvelopeDb }
        , attackSteps { setup.attackStep, setup.slowAttackStep }
        , releaseSteps { setup.releaseStep, setup.slowReleaseStep }
    {
    }

    /** The gain reduction in dB after one static reduction. */
    float next (float staticReductionDb) noexcept
    {
        const Pair target { staticReductionDb, staticReductionDb };
        const Pair step = target > envelopes ? attackSteps : releaseSteps;
        envelopes = envelopes + (target - envelopes) * step;
        return std::max (envelopes[0], 0.6f * envelopes[1]);
    }

    /** next for a static reduction of 0, as Compressor::nextRelease does it. */
    float nextRelease() noexcept
    {
        envelopes = envelopes + (-envelopes) * releaseSteps;
        return std::max (envelopes[0], 0.6f * envelopes[1]);
    }

    /** Hands the envelopes back. */
    void storeInto (Compressor::State& state) const noexcept
    {
        state.fastEnvelopeDb = envelopes[0];
        state.slowEnvelopeDb = envelopes[1];
    }

private:
    typedef float Pair __attribute__ ((vector_size (2 * sizeof (float))));

    Pair envelopes, attackSteps, releaseSteps;
};
} // namespace qor
