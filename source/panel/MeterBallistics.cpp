/*
 * Turns the engine's peaks and gain reduction into meter movement. tick() collects the values and
 * passes them to advance(), which updates the state without touching a component; the meters then
 * get their bar positions and lastly their texts. showReadouts() changes no state, so it can also
 * run by itself between ticks.
 */
#include "panel/MeterBallistics.h"

#include "engine/DynamicsEngine.h"
#include "panel/Meter.h"

#include <cmath>

namespace qor
{
namespace
{
    /** A peak at or above the held one restarts the hold; otherwise the count runs down (on
        past zero) and, once it has run out, the hold falls on every tick. */
    void holdPeak (float peak, float& held, int& ticksLeft) noexcept
    {
        if (peak >= held)
        {
            held = peak;
            ticksLeft = MeterBallistics::holdTicks;
            return;
        }

        // A restart sets 45, so the 45th lower tick in a row brings the count to zero and is the
        // first to fall: a hold of 1.0 becomes 0.9, then 0.81.
        if (--ticksLeft <= 0)
            held *= MeterBallistics::holdDecay;
    }
    /** Silence reads as below the scale. */
    float decibelsOf (float linear) noexcept { return linear > 0.0f ? 20.0f * std::log10 (linear) : -1000.0f; }
} // namespace

void MeterBallistics::advance (float gainReductionDb, float inputPeak, float outputPeak) noexcept
{
    // Rises are taken at once and only falls are smoothed: from 10 dB, a tick with no reduction
    // leaves 8.8 dB.
    grDb = gainReductionDb > grDb ? gainReductionDb : grBlend * gainReductionDb + grSmoothing * grDb;

    inLevel = juce::jmax (levelDecay * inLevel, inputPeak);
    outLevel = juce::jmax (levelDecay * outLevel, outputPeak);

    holdPeak (inputPeak, inHold, inHoldTicks);
    holdPeak (outputPeak, outHold, outHoldTicks);

    // The countdown runs only while the reduction is below the held one, as || skips it otherwise.
    // Once it has run out it stays at or below zero, so the readout follows each lower tick until
    // a rise sets 30 again.
    if (grDb >= grHeld || --grHeldTicks <= 0)
    {
        grHeldTicks = grDb >= grHeld ? grReadoutHoldTicks : 0;
        grHeld = grDb;
    }

    inClipped = inClipped || inputPeak >= clipLevel;
    outClipped = outClipped || outputPeak >= clipLevel;
}

void MeterBallistics::showReadouts (qor_default::Meter& in, qor_default::Meter& gr, qor_default::Meter& out) const
{
    in.setReadout (decibelsOf (inHold), inClipped);
    out.setReadout (decibelsOf (outHold), outClipped);
    gr.setReadout (grHeld, false);
}

void MeterBallistics::tick (DynamicsEngine& engine, qor_default::Meter& in, qor_default::Meter& gr,
                            qor_default::Meter& out)
{
    const auto gainReductionDb = engine.gainReductionPeakDb.exchange (0.0f);
    advance (gainReductionDb, engine.inputPeak.load(), engine.outputPeak.load());

    in.setLevels (qor_default::levelToUnit (inLevel, levelFloorDb), qor_default::levelToUnit (inHold, levelFloorDb));
    out.setLevels (qor_default::levelToUnit (outLevel, levelFloorDb), qor_default::levelToUnit (outHold, levelFloorDb));
    gr.setLevels (juce::jlimit (0.0f, 1.0f, grDb / grFullScaleDb), -1.0f);
    showReadouts (in, gr, out);
}
} // namespace qor
