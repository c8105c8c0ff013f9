/*
 * Turns the settings into the values that the gate's per-sample step reads, and puts the gate into
 * its shut starting state.
 */
#include "engine/Gate.h"

namespace qor
{
Gate::Setup Gate::makeSetup (const EngineSettings& settings, float sampleRate) noexcept
{
    openingLevel.setThresholdDb (settings.gateThresholdDb);
    // With a threshold of -40 dB the gate opens above -40 and counts down its hold only below -43.
    closingLevel.setThresholdDb (settings.gateThresholdDb - 3.0f);

    Setup setup;
    setup.meanSquareStep = smoothingStep (onePoleCoefficient (sampleRate, 0.008f));
    setup.openingStep = smoothingStep (onePoleCoefficient (sampleRate, 0.0005f));
    setup.closingStep = smoothingStep (onePoleCoefficient (sampleRate, 0.035f));
    setup.holdSamples = static_cast<int> (std::max (settings.gateHoldMs, 0.0f) * 0.001f * sampleRate);
    setup.closedTargetDb = -std::clamp (settings.gateRangeDb, 0.0f, 90.0f);
    setup.opening = openingLevel;
    setup.closing = closingLevel;
    return setup;
}

void Gate::prepare (float gateRangeDb) noexcept
{
    state = {};
    state.gainDb = -gateRangeDb;
}
} // namespace qor
