#pragma once

#include "engine/EngineSettings.h"

namespace qor
{
/** The compressor: a detector of one of three characters, the static gain computer and
    the attack/release envelope with its optional program-dependent release. */
class Compressor
{
public:
    /** What the compressor takes from the settings once per call. */
    struct Setup
    {
        int style;
        float thresholdDb, ratio, kneeDb;
        float attackStep, releaseStep, slowAttackStep, slowReleaseStep; // 1 - c of each smoother
        float peakReleaseStep, meanSquareStep;
        bool programDependentRelease;
    };

    static Setup makeSetup (const EngineSettings& settings, float sampleRate) noexcept;

    /** Clears the detectors and envelopes for a new stream; the detector level is left
        as it is until the next sample sets it. */
    void reset() noexcept;

    /** Runs the compressor over a chunk of detector levels and gives its gain reduction
        in dB for every sample. */
    void run (const float* levels, int count, const Setup& setup, float* reductionDb) noexcept;

    /** Out of the signal path (GATE mode): no reduction, both envelopes at 0, and the
        detector level is the instantaneous peak level of the last sample. */
    void rest (const float* levels, int count) noexcept;

    /** The detector level of the latest sample, dB. */
    float getDetectorLevelDb() const noexcept { return detectorLevelDb; }

private:
    void followDetector (const float* levels, int count, const Setup& setup, float* detector) noexcept;
    void followEnvelopes (const float* staticReductionDb, int count, const Setup& setup, float* reductionDb) noexcept;

    float peakEnvelope = 0.0f;
    float meanSquare = 0.0f;
    float fastEnvelopeDb = 0.0f;
    float slowEnvelopeDb = 0.0f;
    float detectorLevelDb = -120.0f;
};
} // namespace qor
