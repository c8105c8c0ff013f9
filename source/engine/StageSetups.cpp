/*
 * Keeps one gate setup and one compressor setup together with the settings and sample rate that
 * produced them, so that refresh can compare a new call with the stored one and return early when
 * nothing relevant differs.
 */
#include "engine/StageSetups.h"

#include "engine/ExactlyEqual.h"

namespace qor
{
void StageSetups::refresh (const EngineSettings& settings, float sampleRate, Gate& gate) noexcept
{
    // The flag comes first, so after invalidate even identical settings lead to a rebuild.
    if (valid && madeFrom (settings, sampleRate))
        return;

    gateSetup = gate.makeSetup (settings, sampleRate);
    compressorSetup = Compressor::makeSetup (settings, sampleRate);
    madeFor = settings;
    madeForRate = sampleRate;
    valid = true;
}

bool StageSetups::madeFrom (const EngineSettings& s, float sampleRate) const noexcept
{
    // Every setting that either makeSetup reads; the settings are finite by now, so
    // equality is plain.
    const auto& m = madeFor;
    // A setting that either makeSetup starts to read must join this comparison, or changing it
    // would leave stale coefficients in use.
    return exactlyEqual (sampleRate, madeForRate) && s.style == m.style && exactlyEqual (s.thresholdDb, m.thresholdDb)
        && exactlyEqual (s.ratio, m.ratio) && exactlyEqual (s.attackMs, m.attackMs)
        && exactlyEqual (s.releaseMs, m.releaseMs) && exactlyEqual (s.kneeDb, m.kneeDb)
        && s.autoRelease == m.autoRelease && exactlyEqual (s.gateThresholdDb, m.gateThresholdDb)
        && exactlyEqual (s.gateRangeDb, m.gateRangeDb) && exactlyEqual (s.gateHoldMs, m.gateHoldMs);
}
} // namespace qor
