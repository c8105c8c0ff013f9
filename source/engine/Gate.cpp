#include "engine/Gate.h"

#include "engine/OnePole.h"

#include <algorithm>

namespace qor
{
namespace
{
    constexpr float meanSquareFloor = 1.0e-12f;
}

Gate::Setup Gate::makeSetup (const EngineSettings& settings, float sampleRate) noexcept
{
    Setup setup;
    setup.meanSquareStep = smoothingStep (onePoleCoefficient (sampleRate, 0.008f));
    setup.openingStep = smoothingStep (onePoleCoefficient (sampleRate, 0.0005f));
    setup.closingStep = smoothingStep (onePoleCoefficient (sampleRate, 0.035f));
    setup.holdSamples = static_cast<int> (std::max (settings.gateHoldMs, 0.0f) * 0.001f * sampleRate);
    setup.closedTargetDb = -std::clamp (settings.gateRangeDb, 0.0f, 90.0f);
    return setup;
}

void Gate::prepare (float gateRangeDb) noexcept
{
    meanSquare = 0.0f;
    gainStateDb = -gateRangeDb;
    open = false;
    holdCounter = 0;
}

void Gate::setThresholdDb (float thresholdDb) noexcept
{
    openingLevel.setThresholdDb (thresholdDb);
    closingLevel.setThresholdDb (thresholdDb - 3.0f);
}

bool Gate::nextOpenState (float flooredMeanSquare, int holdSamples) noexcept
{
    if (open)
    {
        if (closingLevel.isBelow (flooredMeanSquare))
            return --holdCounter > 0;

        holdCounter = holdSamples;
        return true;
    }

    if (openingLevel.isAbove (flooredMeanSquare))
    {
        holdCounter = holdSamples;
        return true;
    }

    return false;
}

void Gate::run (const float* levels, int count, const Setup& setup, float* gainDb) noexcept
{
    // The smoothed states live in locals for the loop, so they stay in registers.
    float ms = meanSquare;
    float state = gainStateDb;

    for (int i = 0; i < count; ++i)
    {
        ms = smoothedBy (ms, levels[i] * levels[i], setup.meanSquareStep);
        open = nextOpenState (std::max (ms, meanSquareFloor), setup.holdSamples);

        const float target = open ? 0.0f : setup.closedTargetDb;
        state = smoothedBy (state, target, target > state ? setup.openingStep : setup.closingStep);
        gainDb[i] = state;
    }

    meanSquare = ms;
    gainStateDb = state;
}
} // namespace qor
