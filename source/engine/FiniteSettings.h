#pragma once

#include "engine/EngineSettings.h"
#include "engine/ExactlyEqual.h"

namespace qor
{
/** The settings with every value one the engine can work with: a value that is not a
    number takes its default, and every other is held inside bounds far wider than the
    parameters' (levels within ±240 dB, times up to a minute, ratios from 1), inside which
    everything the engine derives (coefficients, hold counts, gains) stays finite.
    Settings from the parameters pass unchanged. */
EngineSettings finiteSettings (const EngineSettings& settings) noexcept;

/** Every value equal (a value that is not a number equals nothing): settings equal to
    ones that finiteSettings gave would come out of it unchanged. */
constexpr bool sameSettings (const EngineSettings& a, const EngineSettings& b) noexcept
{
    // All compared, without stopping at the first difference: fewer branches.
    return (a.mode == b.mode) & (a.style == b.style) & exactlyEqual (a.thresholdDb, b.thresholdDb)
        & exactlyEqual (a.ratio, b.ratio) & exactlyEqual (a.attackMs, b.attackMs)
        & exactlyEqual (a.releaseMs, b.releaseMs) & exactlyEqual (a.kneeDb, b.kneeDb)
        & exactlyEqual (a.makeupDb, b.makeupDb) & (a.autoRelease == b.autoRelease)
        & exactlyEqual (a.gateThresholdDb, b.gateThresholdDb) & exactlyEqual (a.gateRangeDb, b.gateRangeDb)
        & exactlyEqual (a.gateHoldMs, b.gateHoldMs) & (a.sidechainHpf == b.sidechainHpf)
        & (a.externalSidechain == b.externalSidechain) & exactlyEqual (a.mix, b.mix)
        & exactlyEqual (a.outputDb, b.outputDb);
}
} // namespace qor
