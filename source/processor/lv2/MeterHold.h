#pragma once

#include "engine/DynamicsEngine.h"
#include "processor/lv2/Lv2Ports.h"

#include <array>

namespace qor::lv2
{
/** The meter ports' values. Hosts read output ports when they get round to it, a few
    dozen times a second at most, so a peak is held: each port shows the largest value
    of the current window and the one before it, which keeps every peak in view for at
    least one whole window. Levels and the gate state are shown as they are at the end
    of each block. */
class MeterHold
{
public:
    static constexpr double windowSeconds = 0.03;
    static constexpr double writeSeconds = 0.002;

    void prepare (double sampleRate) noexcept;

    /** Takes what the engine published over its last call, which ran this many frames;
        the gain reduction peak is taken from the engine (left at 0). */
    void collect (DynamicsEngine& engine, int frames) noexcept;

    /** Whether the ports are due to be written again: every few milliseconds, which
        no host's reading can tell from every block, and spares short blocks the
        conversions to decibels. */
    bool portsDue() noexcept;

    /** The value of a meter port, in its units. */
    float valueOf (Meter m) const noexcept;

private:
    struct Peak
    {
        float previous = 0.0f, current = 0.0f;
        float shown() const noexcept { return previous > current ? previous : current; }
    };

    void startWindow() noexcept;

    int windowFrames = 1440;
    int framesLeft = 1440;
    int writeFrames = 96, framesUntilWrite = 0;
    Peak reductionDb, inputGain, outputGain;
    float detectorDb = meterFloorDb, gateDb = 0.0f;
    bool gateIsOpen = true;
};
} // namespace qor::lv2
