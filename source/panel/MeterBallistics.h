#pragma once

namespace qor
{
class DynamicsEngine;

namespace qor_default
{
    class Meter;
}

/** Decay, peak hold and gain-reduction smoothing of the IN, GR and OUT meters, advanced
    once per editor tick from the values the engine publishes. Message thread only. */
struct MeterBallistics
{
    float inLevel = 0.0f, outLevel = 0.0f;      // decaying peak levels, linear
    float inHold = 0.0f, outHold = 0.0f;        // held peaks, linear
    int inHoldTicks = 0, outHoldTicks = 0;      // ticks left before a hold starts to fall
    float grDb = 0.0f;                          // smoothed gain reduction, dB ≥ 0
    float grHeld = 0.0f;                        // the reduction read out, held for a moment
    int grHeldTicks = 0;                        // ticks left before the readout follows grDb again
    bool inClipped = false, outClipped = false; // a peak reached full scale since the last clear

    /** One tick: takes the engine's gain-reduction maximum (leaving 0 in its place, so no
        maximum is seen twice), reads its input and output peaks, advances the state and
        feeds IN, OUT and then GR. */
    void tick (DynamicsEngine& engine, qor_default::Meter& in, qor_default::Meter& gr, qor_default::Meter& out);

    /** The state step of one tick, from that tick's gain-reduction maximum and peaks. */
    void advance (float gainReductionDb, float inputPeak, float outputPeak) noexcept;

    /** The readouts: the held peaks in dBFS with their clip state, the held reduction. */
    void showReadouts (qor_default::Meter& in, qor_default::Meter& gr, qor_default::Meter& out) const;

    /** A peak at or above this (0 dBFS) counts as a clip. */
    static constexpr float clipLevel = 1.0f;
    static constexpr int grReadoutHoldTicks = 30; // about a second

    static constexpr int holdTicks = 45;
    static constexpr float levelDecay = 0.86f;  // 1.31 dB per tick
    static constexpr float holdDecay = 0.9f;    // 0.92 dB per tick once the hold has run out
    static constexpr float grSmoothing = 0.88f; // weight of the previous gain reduction when it falls
    static constexpr float grBlend = 0.12f;     // weight of the tick's lower value
    static constexpr float levelFloorDb = -60.0f;
    static constexpr float grFullScaleDb = 24.0f;
};
} // namespace qor
