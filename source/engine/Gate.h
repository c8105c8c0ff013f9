#pragma once

#include "engine/EngineSettings.h"
#include "engine/GateLevelTest.h"

namespace qor
{
/** The noise gate: its own RMS detector, hysteresis with hold, and a smoothed gain in dB
    between 0 (open) and minus the range (closed). */
class Gate
{
public:
    /** What the gate takes from the settings once per call. */
    struct Setup
    {
        float meanSquareStep, openingStep, closingStep; // 1 - c of each smoother
        int holdSamples;
        float closedTargetDb;
    };

    static Setup makeSetup (const EngineSettings& settings, float sampleRate) noexcept;

    /** A new stream starts with the gate shut at minus the given range. */
    void prepare (float gateRangeDb) noexcept;

    /** Opens above the threshold, closes 3 dB below it. */
    void setThresholdDb (float thresholdDb) noexcept;

    /** Runs the gate over a chunk of detector levels and gives its gain state in dB for
        every sample. */
    void run (const float* levels, int count, const Setup& setup, float* gainDb) noexcept;

    /** Out of the signal path (COMP mode) the gain state rests at 0 dB; the detector, the
        open flag and the hold counter keep their values. */
    void rest() noexcept { gainStateDb = 0.0f; }

    float getGainDb() const noexcept { return gainStateDb; }
    bool isOpen() const noexcept { return open; }

private:
    bool nextOpenState (float flooredMeanSquare, int holdSamples) noexcept;

    float meanSquare = 0.0f;
    float gainStateDb = 0.0f;
    bool open = false;
    int holdCounter = 0;

    GateLevelTest openingLevel, closingLevel;
};
} // namespace qor
