#pragma once

#include "engine/EngineSettings.h"
#include "engine/ExactlyEqual.h"
#include "engine/GateThresholdComparison.h"
#include "engine/OnePole.h"

#include <algorithm>
#include <cmath>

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
        GateThresholdComparison opening, closing;
    };

    struct State
    {
        float meanSquare = 0.0f;
        float gainDb = 0.0f;
        bool open = false;
        int holdCounter = 0;
    };

    /** The setup for this call; the threshold tests keep their bounds between calls. */
    Setup makeSetup (const EngineSettings& settings, float sampleRate) noexcept;

    /** A new stream starts with the gate shut at minus the given range. */
    void prepare (float gateRangeDb) noexcept;

    /** After a NaN or infinite input the detector would hold the gate for good; it
        starts again shut, as a new stream does. */
    void recoverIfNotFinite (float gateRangeDb) noexcept
    {
        if (! (std::isfinite (state.meanSquare) && std::isfinite (state.gainDb)))
            prepare (gateRangeDb);
    }

    /** One sample: the gate's gain state in dB after the detector level. Works on a copy
        of the state that the caller keeps in a local across a loop. */
    static float next (State& s, float level, const Setup& setup) noexcept
    {
        s.meanSquare = smoothedBy (s.meanSquare, heldSquare (level), setup.meanSquareStep);
        s.open = nextOpenFlag (s, s.meanSquare, setup);

        // A gain at its target stays there; the smoothing would add nothing to it (or turn
        // a -0 into 0). Open or shut, the gate spends most samples settled, and the
        // branch, predicted, then spares the smoothing's arithmetic.
        const float target = s.open ? 0.0f : setup.closedTargetDb;

        if (! exactlyEqual (s.gainDb, target))
            s.gainDb = smoothedBy (s.gainDb, target, target > s.gainDb ? setup.openingStep : setup.closingStep);

        return s.gainDb;
    }

    /** Out of the signal path (COMP mode) the gain state rests at 0 dB; the detector, the
        open flag and the hold counter keep their values. */
    void rest() noexcept { state.gainDb = 0.0f; }

    float getGainDb() const noexcept { return state.gainDb; }
    bool isOpen() const noexcept { return state.open; }

    State state;

private:
    /** Opens above the threshold; closes on the hold-th sample in a row below 3 dB under it. */
    static bool nextOpenFlag (State& s, float meanSquare, const Setup& setup) noexcept
    {
        if (s.open)
        {
            if (setup.closing.isBelow (meanSquare))
                return --s.holdCounter > 0;

            s.holdCounter = setup.holdSamples;
            return true;
        }

        if (setup.opening.isAbove (meanSquare))
        {
            s.holdCounter = setup.holdSamples;
            return true;
        }

        return false;
    }

    GateThresholdComparison openingLevel, closingLevel;
};
} // namespace qor
