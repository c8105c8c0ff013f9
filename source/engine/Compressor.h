#pragma once

#include "engine/EngineSettings.h"
#include "engine/OnePole.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor
{
/** The compressor: a detector of the style's kind, the static gain computer and
    the attack/release envelope with its optional program-dependent release. */
class Compressor
{
public:
    /** What the compressor takes from the settings once per call. */
    struct Setup
    {
        Detector detector;
        float thresholdDb, ratio, kneeDb;
        float attackStep, releaseStep, slowAttackStep, slowReleaseStep; // 1 - c of each smoother
        float peakReleaseStep, meanSquareStep;
        bool programDependentRelease;

        // Detector values (as nextPeak or nextMeanSquare give them) below this one lie
        // below the knee, where the static reduction is exactly 0, too far below for any
        // rounding of the logarithm to move them across; 0 where no value can be sure.
        float belowKnee;
    };

    struct State
    {
        float peakEnvelope = 0.0f;
        float meanSquare = 0.0f;
        float fastEnvelopeDb = 0.0f;
        float slowEnvelopeDb = 0.0f;
    };

    static Setup makeSetup (const EngineSettings& settings, float sampleRate) noexcept;

    /** Clears the detectors and envelopes for a new stream; the detector level is left
        as it is until the next sample sets it. */
    void reset() noexcept { state = {}; }

    /** After a NaN or infinite input the envelopes would stay broken for good; they
        start afresh instead, as after reset. */
    void recoverIfNotFinite() noexcept
    {
        if (! (std::isfinite (state.peakEnvelope) && std::isfinite (state.meanSquare)
               && std::isfinite (state.fastEnvelopeDb) && std::isfinite (state.slowEnvelopeDb)
               && std::isfinite (detectorLevelDb)))
        {
            reset();
            detectorLevelDb = -120.0f;
        }
    }

    /** One sample of the peak detector, instant attack and smoothed release; works on a
        copy of the state that the caller keeps in a local across a loop. Gives the
        envelope, the detector value whose logarithm (see staticReductionsOf) makes the
        detector level. */
    static float nextPeak (State& s, float level, const Setup& setup) noexcept
    {
        // Instant attack (the level when it is above the envelope), else the release.
        // Written as the larger of the level and the released envelope, which the
        // compiler makes one maximum instruction of instead of a branch: the same value,
        // since a release step of at most 0.5 (any sample rate from 144 Hz up) never
        // takes the envelope past the level, and a NaN envelope stays NaN as before.
        const float released = smoothedBy (s.peakEnvelope, level, setup.peakReleaseStep);
        s.peakEnvelope = level > released ? level : released;
        return s.peakEnvelope;
    }

    /** One sample of the mean-square detector (as nextPeak); gives the mean square. */
    static float nextMeanSquare (State& s, float level, const Setup& setup) noexcept
    {
        s.meanSquare = smoothedBy (s.meanSquare, heldSquare (level), setup.meanSquareStep);
        return s.meanSquare;
    }

    /** From a chunk of the values that nextPeak or nextMeanSquare gave (by detector) to the
        static gain reduction in dB of every sample, through the detector level and the
        gain computer; the detector level of the chunk's last sample is kept. The
        logarithm takes each value limited below: a peak to the smallest normal float,
        whose level lies as far below the -120 dB floor as that of 0 or of a denormal
        does, a mean square to 1e-12. (Limited here, over the chunk, rather than in the
        detector's loop, where every operation counts.) True when the whole chunk lies
        surely below the knee, every static reduction then 0. */
    bool staticReductionsOf (const float* detector, int count, const Setup& setup, float* staticReductionDb) noexcept;

    /** One sample of the attack/release envelopes, from a static reduction to the gain
        reduction in dB; works on a copy of the state (as nextPeak). The slow envelope of
        the program-dependent release runs only when the template argument says so, so
        that a loop does not ask for the setting per sample. The attack/release choice
        stays a ?:, which the compiler makes a branch: predicted, it keeps the choice out
        of the envelope's feedback path, and measured, that is faster than choosing by
        masks. */
    template <bool programDependent>
    static float nextReduction (State& s, float staticReductionDb, const Setup& setup) noexcept
    {
        const float g = staticReductionDb;
        s.fastEnvelopeDb =
            smoothedBy (s.fastEnvelopeDb, g, g > s.fastEnvelopeDb ? setup.attackStep : setup.releaseStep);

        if constexpr (programDependent)
        {
            s.slowEnvelopeDb =
                smoothedBy (s.slowEnvelopeDb, g, g > s.slowEnvelopeDb ? setup.slowAttackStep : setup.slowReleaseStep);
            return std::max (s.fastEnvelopeDb, 0.6f * s.slowEnvelopeDb);
        }
        else
        {
            return s.fastEnvelopeDb;
        }
    }

    /** nextReduction for a static reduction of 0, as in a pause. The envelopes are
        never negative (they start at 0 and follow static reductions, which are 0 or
        positive), so a target of 0 never lies above them: both release. The difference
        0 - x is -x, but for x = 0, where the sum comes out +0 either way; taken as a
        sign flip, it leaves a shorter chain from one sample's envelope to the next. */
    template <bool programDependent>
    static float nextRelease (State& s, const Setup& setup) noexcept
    {
        s.fastEnvelopeDb = releasedToZero (s.fastEnvelopeDb, setup.releaseStep);

        if constexpr (programDependent)
        {
            s.slowEnvelopeDb = releasedToZero (s.slowEnvelopeDb, setup.slowReleaseStep);
            return std::max (s.fastEnvelopeDb, 0.6f * s.slowEnvelopeDb);
        }
        else
        {
            return s.fastEnvelopeDb;
        }
    }

    /** The envelopes over a chunk of static reductions (see nextReduction);
        noStaticReduction says that every one of them is 0 (as staticReductionsOf tells). */
    void envelopes (const float* staticReductionDb, int count, const Setup& setup, float* reductionDb,
                    bool noStaticReduction) noexcept;

    /** Out of the signal path (GATE mode): no reduction, both envelopes at 0, and the
        detector level is the instantaneous peak level of the chunk's last sample. */
    void rest (float lastLevel) noexcept;

    /** The detector level of the latest sample, dB. */
    float getDetectorLevelDb() const noexcept { return detectorLevelDb; }

    State state;

    // The detector values' lower limits for the logarithm (see staticReductionsOf).
    static constexpr float peakFloor = std::numeric_limits<float>::min();
    static constexpr float meanSquareFloor = 1.0e-12f;

private:
    /** smoothedBy (envelope, 0, releaseStep), the same value for every envelope that is
        not negative. */
    static float releasedToZero (float envelope, float releaseStep) noexcept
    {
        return envelope + (-envelope) * releaseStep;
    }

    float detectorLevelDb = -120.0f;
};
} // namespace qor
