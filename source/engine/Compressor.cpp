#include "engine/Compressor.h"

#include "engine/Chunk.h"
#include "engine/GainComputer.h"
#include "engine/InlineMath.h"
#include "engine/OnePole.h"

#include <algorithm>

namespace qor
{
namespace
{
    constexpr float minimumTau = 0.00001f;

    float atLeastMinimumTau (float tau) noexcept { return std::max (tau, minimumTau); }

    // The detector levels in dB of the detector values, already limited below.

    void peakLevelsDb (const float* peak, int count, float* levelDb) noexcept
    {
        for (int i = 0; i < count; ++i)
            levelDb[i] = std::max (20.0f * inlineLog10 (peak[i]), minDb);
    }

    void meanSquareLevelsDb (const float* meanSquare, int count, float* levelDb) noexcept
    {
        for (int i = 0; i < count; ++i)
            levelDb[i] = 10.0f * inlineLog10 (meanSquare[i]) + 3.0f;
    }

    void staticReductions (const float* levelDb, int count, const Compressor::Setup& s, float* reductionDb) noexcept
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

    // One envelope loop with and one without the slow envelope, so neither asks for the
    // setting per sample. The attack/release choice stays a ?:, which the compiler makes
    // a branch: predicted, it keeps the choice out of the envelope's feedback path, and
    // measured, that is faster than choosing by masks.
    template <bool programDependent>
    void envelopes (Compressor::State& state, const float* staticReductionDb, int count, const Compressor::Setup& s,
                    float* reductionDb) noexcept
    {
        float f = state.fastEnvelopeDb, sl = state.slowEnvelopeDb;

        for (int i = 0; i < count; ++i)
        {
            const float g = staticReductionDb[i];
            f = smoothedBy (f, g, g > f ? s.attackStep : s.releaseStep);

            if constexpr (programDependent)
            {
                sl = smoothedBy (sl, g, g > sl ? s.slowAttackStep : s.slowReleaseStep);
                reductionDb[i] = std::max (f, 0.6f * sl);
            }
            else
            {
                reductionDb[i] = f;
            }
        }

        state.fastEnvelopeDb = f;
        state.slowEnvelopeDb = sl;
    }
} // namespace

Compressor::Setup Compressor::makeSetup (const EngineSettings& settings, float sampleRate) noexcept
{
    const auto& s = settings;
    const float attackScale = s.style == Style::punch ? 1.8f : 1.0f;
    const float attackTau = atLeastMinimumTau (std::max (s.attackMs, 0.05f) * attackScale / 1000.0f);
    const float releaseTau = atLeastMinimumTau (std::max (s.releaseMs, 5.0f) / 1000.0f);
    const float slowReleaseTau = atLeastMinimumTau (std::max (s.releaseMs, 5.0f) * 6.0f / 1000.0f);

    Setup setup;
    setup.style = s.style;
    setup.thresholdDb = s.thresholdDb;
    setup.ratio = s.ratio;
    setup.kneeDb = s.kneeDb;
    setup.attackStep = smoothingStep (onePoleCoefficient (sampleRate, attackTau));
    setup.releaseStep = smoothingStep (onePoleCoefficient (sampleRate, releaseTau));
    setup.slowAttackStep = smoothingStep (onePoleCoefficient (sampleRate, 0.25f));
    setup.slowReleaseStep = smoothingStep (onePoleCoefficient (sampleRate, slowReleaseTau));
    setup.peakReleaseStep = smoothingStep (onePoleCoefficient (sampleRate, 0.010f));
    setup.meanSquareStep = smoothingStep (onePoleCoefficient (sampleRate, s.style == Style::opto ? 0.008f : 0.003f));
    setup.programDependentRelease = s.autoRelease || s.style == Style::opto;
    return setup;
}

void Compressor::reduce (const float* detector, int count, const Setup& setup, float* reductionDb) noexcept
{
    float levelDb[chunkSize], staticReductionDb[chunkSize];

    if (setup.style == Style::clean)
        peakLevelsDb (detector, count, levelDb);
    else
        meanSquareLevelsDb (detector, count, levelDb);

    detectorLevelDb = levelDb[count - 1];
    staticReductions (levelDb, count, setup, staticReductionDb);

    if (setup.programDependentRelease)
        envelopes<true> (state, staticReductionDb, count, setup, reductionDb);
    else
        envelopes<false> (state, staticReductionDb, count, setup, reductionDb);
}

void Compressor::rest (float lastLevel) noexcept
{
    detectorLevelDb = amplitudeToDb (lastLevel);
    state.fastEnvelopeDb = 0.0f;
    state.slowEnvelopeDb = 0.0f;
}
} // namespace qor
