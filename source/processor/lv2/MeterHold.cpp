/*
 * Turns the peaks and levels the engine leaves after a block into values that stay put long enough
 * to be read. prepare sets the window lengths and the resting values; after that, collect folds in
 * one block and runs down two frame counters, and portsDue and valueOf work from what it left.
 * Peaks are kept as linear gains and become decibels only in valueOf.
 */
#include "processor/lv2/MeterHold.h"

#include <algorithm>
#include <cmath>

namespace qor::lv2
{
namespace
{
    float decibelsAboveFloor (float gain) noexcept
    {
        // The test keeps zero, whose logarithm is minus infinity, and NaN out of log10. A gain of
        // 0.5 gives about -6 dB; 0.0000001 would give -140 and is raised to -120.
        return gain > 0.0f ? std::max (meterFloorDb, 20.0f * std::log10 (gain)) : meterFloorDb;
    }
} // namespace

void MeterHold::prepare (double sampleRate) noexcept
{
    windowFrames = std::max (1, static_cast<int> (sampleRate * windowSeconds));
    framesLeft = windowFrames;
    writeFrames = std::max (1, static_cast<int> (sampleRate * writeSeconds));
    // Zero makes the first portsDue after a prepare answer true.
    framesUntilWrite = 0;
    reductionDb = inputGain = outputGain = {};
    detectorDb = meterFloorDb;
    gateDb = 0.0f;
    gateIsOpen = true;
}

void MeterHold::startWindow() noexcept
{
    // A peak of { 3, 5 } becomes { 5, 0 } and still shows 5; it drops out at the next change of
    // window.
    for (auto* peak : { &reductionDb, &inputGain, &outputGain })
        *peak = { peak->current, 0.0f };

    framesLeft = windowFrames;
}

void MeterHold::collect (DynamicsEngine& engine, int frames) noexcept
{
    // Windows change only between blocks, so a block longer than a window simply becomes a window
    // of its own.
    if (framesLeft <= 0)
        startWindow();

    const auto raise = [] (Peak& peak, float value) { peak.current = std::max (peak.current, value); };
    // The instance's engine has no other reader: its largest reduction is taken with a
    // plain load and store, not an exchange.
    if (const auto reduction = engine.gainReductionPeakDb.load (std::memory_order_relaxed); reduction != 0.0f)
    {
        raise (reductionDb, reduction);
        engine.gainReductionPeakDb.store (0.0f, std::memory_order_relaxed);
    }

    raise (inputGain, engine.inputPeak.load (std::memory_order_relaxed));
    raise (outputGain, engine.outputPeak.load (std::memory_order_relaxed));
    detectorDb = engine.detectorLevelDb.load (std::memory_order_relaxed);
    gateDb = engine.gateGainDb.load (std::memory_order_relaxed);
    gateIsOpen = engine.gateOpen.load (std::memory_order_relaxed);
    framesLeft -= frames;
    framesUntilWrite -= frames;
}

bool MeterHold::portsDue() noexcept
{
    if (framesUntilWrite > 0)
        return false;

    // A true answer also starts the next wait, 96 frames at 48 kHz, so ask once per block and
    // write the ports when told to.
    framesUntilWrite = writeFrames;
    return true;
}

float MeterHold::valueOf (Meter m) const noexcept
{
    switch (m)
    {
        case Meter::gainReduction:
            return reductionDb.shown();
        case Meter::inputPeak:
            return decibelsAboveFloor (inputGain.shown());
        case Meter::outputPeak:
            return decibelsAboveFloor (outputGain.shown());
        case Meter::detectorLevel:
            return std::max (meterFloorDb, detectorDb);
        case Meter::gateGain:
            return gateDb;
        case Meter::gateOpen:
            return gateIsOpen ? 1.0f : 0.0f;
        case Meter::count:
            break;
    }

    return 0.0f;
}
} // namespace qor::lv2
