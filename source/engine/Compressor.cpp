#include "engine/Compressor.h"

#include "engine/Chunk.h"
#include "engine/GainComputer.h"
#include "engine/InlineMath.h"
#include "engine/OnePole.h"
#include "engine/VectorClones.h"

#include <algorithm>
#include <cmath>

namespace qor
{
namespace
{
    constexpr float minimumTau = 0.00001f;

    float atLeastMinimumTau (float tau) noexcept { return std::max (tau, minimumTau); }

    // The detector levels in dB of the detector values, each limited below first, in a
    // loop of its own: next to the logarithm's arithmetic, the compiler turns its choice
    // for the largest floats into a branch and gives up vectorising.

    QOR_VECTOR_CLONES void peakLevelsDb (const float* peak, int count, float* levelDb) noexcept
    {
        float limited[chunkSize];

        // The floor first, so that a NaN peak gives the floor's level.
        for (int i = 0; i < count; ++i)
            limited[i] = std::max (Compressor::peakFloor, peak[i]);

        for (int i = 0; i < count; ++i)
            levelDb[i] = std::max (20.0f * inlineLog10 (limited[i]), minDb);
    }

    QOR_VECTOR_CLONES void meanSquareLevelsDb (const float* meanSquare, int count, float* levelDb) noexcept
    {
        float limited[chunkSize];

        for (int i = 0; i < count; ++i)
            limited[i] = std::max (meanSquare[i], Compressor::meanSquareFloor);

        for (int i = 0; i < count; ++i)
            levelDb[i] = 10.0f * inlineLog10 (limited[i]) + 3.0f;
    }

    QOR_VECTOR_CLONES void staticReductions (const float* levelDb, int count, const Compressor::Setup& s,
                                             float* reductionDb) noexcept
    {
        const GainCurve curve (s.thresholdDb, s.ratio, s.kneeDb);

        if (curve.softKnee)
        {
            for (int i = 0; i < count; ++i)
                reductionDb[i] = curve.softKneeReductionAt (levelDb[i]);
        }
        else
        {
            for (int i = 0; i < count; ++i)
                reductionDb[i] = curve.hardKneeReductionAt (levelDb[i]);
        }
    }

    /** The largest detector value surely below the knee's start (Setup::belowKnee):
        the start's value lowered by 0.01 % (under 0.001 dB), far more than the
        logarithm's rounding. The level floors (-120 dB, and -117 dB for the mean square)
        let no value be sure below a start under them. */
    float belowKneeValue (const EngineSettings& s) noexcept
    {
        const GainCurve curve (s.thresholdDb, s.ratio, s.kneeDb);
        const double kneeStartDb = curve.threshold - (curve.softKnee ? curve.halfWidth : 0.0f);
        const double margin = 1.0 - 1.0e-4;

        static_assert (detectorKinds == 2, "a new detector kind needs its sure-below value here");

        if (styleTraits (s.style).detector == Detector::peak)
            return kneeStartDb > minDb ? static_cast<float> (std::pow (10.0, kneeStartDb / 20.0) * margin) : 0.0f;

        return kneeStartDb > -117.0 ? static_cast<float> (std::pow (10.0, (kneeStartDb - 3.0) / 10.0) * margin) : 0.0f;
    }

    QOR_VECTOR_CLONES bool allBelow (const float* values, int count, float bound) noexcept
    {
        int below = 0;

        for (int i = 0; i < count; ++i)
            below += values[i] < bound ? 1 : 0;

        return below == count;
    }

    // On their own the envelopes are a chain of latencies: a predicted branch keeps the
    // attack/release choice out of it, where a mask (as EnvelopePair chooses, for the
    // loop it shares with the front stages) would lengthen it.
    template <bool programDependent>
    void envelopeLoop (Compressor::State& state, const float* staticReductionDb, int count, const Compressor::Setup& s,
                       float* reductionDb) noexcept
    {
        Compressor::State local = state;

        for (int i = 0; i < count; ++i)
            reductionDb[i] = Compressor::nextReduction<programDependent> (local, staticReductionDb[i], s);

        state = local;
    }

    template <bool programDependent>
    void releaseLoop (Compressor::State& state, int count, const Compressor::Setup& s, float* reductionDb) noexcept
    {
        Compressor::State local = state;

        for (int i = 0; i < count; ++i)
            reductionDb[i] = Compressor::nextRelease<programDependent> (local, s);

        state = local;
    }
} // namespace

Compressor::Setup Compressor::makeSetup (const EngineSettings& settings, float sampleRate) noexcept
{
    const auto& s = settings;
    const auto& style = styleTraits (s.style);
    const float attackScale = style.attackScale;
    const float attackTau = atLeastMinimumTau (std::max (s.attackMs, 0.05f) * attackScale / 1000.0f);
    const float releaseTau = atLeastMinimumTau (std::max (s.releaseMs, 5.0f) / 1000.0f);
    const float slowReleaseTau = atLeastMinimumTau (std::max (s.releaseMs, 5.0f) * 6.0f / 1000.0f);

    Setup setup;
    setup.detector = style.detector;
    setup.thresholdDb = s.thresholdDb;
    setup.ratio = s.ratio;
    setup.kneeDb = s.kneeDb;
    setup.attackStep = smoothingStep (onePoleCoefficient (sampleRate, attackTau));
    setup.releaseStep = smoothingStep (onePoleCoefficient (sampleRate, releaseTau));
    setup.slowAttackStep = smoothingStep (onePoleCoefficient (sampleRate, 0.25f));
    setup.slowReleaseStep = smoothingStep (onePoleCoefficient (sampleRate, slowReleaseTau));
    setup.peakReleaseStep = smoothingStep (onePoleCoefficient (sampleRate, 0.010f));
    setup.meanSquareStep = smoothingStep (onePoleCoefficient (sampleRate, style.meanSquareSeconds));
    setup.programDependentRelease = s.autoRelease || style.alwaysProgramDependent;
    setup.belowKnee = belowKneeValue (s);
    return setup;
}

bool Compressor::staticReductionsOf (const float* detector, int count, const Setup& setup,
                                     float* staticReductionDb) noexcept
{
    float levelDb[chunkSize];
    const auto levelsDb = [&setup] (const float* values, int n, float* levels)
    {
        static_assert (detectorKinds == 2, "a new detector kind needs its levels here");

        if (setup.detector == Detector::peak)
            peakLevelsDb (values, n, levels);
        else
            meanSquareLevelsDb (values, n, levels);
    };

    // A chunk wholly below the knee (a pause, a quiet stretch) has no reduction to
    // compute; only its last level is published.
    if (allBelow (detector, count, setup.belowKnee))
    {
        levelsDb (detector + count - 1, 1, &detectorLevelDb);
        std::fill (staticReductionDb, staticReductionDb + count, 0.0f);
        return true;
    }

    levelsDb (detector, count, levelDb);
    detectorLevelDb = levelDb[count - 1];
    staticReductions (levelDb, count, setup, staticReductionDb);
    return false;
}

void Compressor::envelopes (const float* staticReductionDb, int count, const Setup& setup, float* reductionDb,
                            bool noStaticReduction) noexcept
{
    if (noStaticReduction)
    {
        if (setup.programDependentRelease)
            releaseLoop<true> (state, count, setup, reductionDb);
        else
            releaseLoop<false> (state, count, setup, reductionDb);

        return;
    }

    if (setup.programDependentRelease)
        envelopeLoop<true> (state, staticReductionDb, count, setup, reductionDb);
    else
        envelopeLoop<false> (state, staticReductionDb, count, setup, reductionDb);
}

void Compressor::rest (float lastLevel) noexcept
{
    detectorLevelDb = amplitudeToDb (lastLevel);
    state.fastEnvelopeDb = 0.0f;
    state.slowEnvelopeDb = 0.0f;
}
} // namespace qor
