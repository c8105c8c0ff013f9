#include "engine/DynamicsEngine.h"

#include "engine/FiniteSettings.h"
#include "engine/FrontStages.h"
#include "engine/GainStage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qor
{
namespace
{
    /** A store for a value the readers only load, each value on its own: no reader
        relies on an order among them, so a release store does (a plain move on x86,
        where a sequentially consistent one takes a locked instruction, which costs most
        with short blocks). One that is there already, to the bit, is left in place. */
    template <typename Value>
    void publishValue (std::atomic<Value>& target, Value value) noexcept
    {
        const Value current = target.load (std::memory_order_relaxed);

        if (std::memcmp (&current, &value, sizeof value) != 0)
            target.store (value, std::memory_order_release);
    }

    void raiseToMaximum (std::atomic<float>& target, float value) noexcept
    {
        auto current = target.load();
        while (value > current && ! target.compare_exchange_weak (current, value))
        {
        }
    }
} // namespace

DynamicsEngine::DynamicsEngine() = default;

void DynamicsEngine::prepare (double newSampleRate, int numChannels, int newMaxBlockSize) noexcept
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    channelCount = std::clamp (numChannels, 1, 2);
    maxBlockSize = std::max (newMaxBlockSize, 16);
    settings = finiteSettings (settings);

    for (auto& filter : filters)
        filter.setup (sampleRate);

    gate.prepare (settings.gateRangeDb);
    compressor.reset();
    setups.invalidate();

    const auto rampSamples = static_cast<int> (std::floor (0.03 * sampleRate));
    makeupRamp.reset (rampSamples);
    outputRamp.reset (rampSamples);
    mixRamp.reset (rampSamples);
    setGainTargets();
    makeupRamp.setCurrentAndTargetValue (makeupRamp.getTargetValue());
    outputRamp.setCurrentAndTargetValue (outputRamp.getTargetValue());
    mixRamp.setCurrentAndTargetValue (mixRamp.getTargetValue());
}

void DynamicsEngine::setGainTargets() noexcept
{
    makeupRamp.setTargetValue (modeTraits (settings.mode).runsCompressor ? makeupGain (settings.makeupDb) : 1.0f);
    outputRamp.setTargetValue (outputGain (settings.outputDb));
    mixRamp.setTargetValue (std::clamp (settings.mix, 0.0f, 1.0f));
}

DynamicsEngine::GainRamps DynamicsEngine::getGainRamps() const noexcept
{
    return { makeupRamp.getCurrentValue(), mixRamp.getCurrentValue(), outputRamp.getCurrentValue(),
             makeupRamp.isSmoothing() || mixRamp.isSmoothing() || outputRamp.isSmoothing() };
}

void DynamicsEngine::process (float* const* channels, int numChannels, const float* const* sidechain,
                              int numSidechainChannels, int numSamples) noexcept
{
    const int n = std::min (channelCount, numChannels);
    const int samples = std::min (maxBlockSize, numSamples);
    const bool settingsUnchanged = bringSettingsInRange();

    // Coefficients at most once per call, and none while the settings stay as they were:
    // the setups were then made from these very settings at this rate.
    if (! (settingsUnchanged && setups.isValid()))
        setups.refresh (settings, static_cast<float> (sampleRate), gate);
    const auto& gateSetup = setups.forGate();
    const auto& compressorSetup = setups.forCompressor();

    // Where the detector listens: a mono sidechain feeds both channels' detection.
    const bool external = settings.externalSidechain && sidechain != nullptr && numSidechainChannels > 0;
    const float* detectorSources[2] = {};

    for (int j = 0; j < n; ++j)
        detectorSources[j] = external ? sidechain[std::min (j, numSidechainChannels - 1)] : channels[j];

    // Each chunk's front stages run with the envelopes of the chunk before; a chunk is
    // finished (gains and output) once its envelopes have run.
    ChunkWork work[2];
    ChunkWork* previous = nullptr;

    for (int offset = 0, which = 0; offset < samples; offset += chunkSize, which = 1 - which)
    {
        auto& chunk = work[which];
        chunk.offset = offset;
        chunk.count = std::min (chunkSize, samples - offset);
        runFront (chunk, previous, detectorSources, n, gateSetup, compressorSetup);

        if (previous != nullptr)
            finishChunk (channels, n, *previous);

        previous = &chunk;
    }

    if (previous != nullptr)
    {
        if (compressorRuns())
            compressor.envelopes (previous->staticReductionDb, previous->count, compressorSetup, previous->reductionDb,
                                  previous->noStaticReduction);

        finishChunk (channels, n, *previous);
    }

    recoverFromNonFiniteInput();
    publish();
}

bool DynamicsEngine::bringSettingsInRange() noexcept
{
    // Settings equal to the last ones finiteSettings gave are in range already (the
    // usual case: a block whose settings have not moved).
    const bool unchanged = sameSettings (settings, lastInRange);

    if (! unchanged)
    {
        settings = finiteSettings (settings);
        lastInRange = settings;
    }

    const auto& traits = modeTraits (settings.mode);
    gateInPath = traits.runsGate;
    compressorInPath = traits.runsCompressor;
    return unchanged;
}

void DynamicsEngine::runFront (ChunkWork& chunk, ChunkWork* previous, const float* const* detectorSources, int n,
                               const Gate::Setup& gateSetup, const Compressor::Setup& compressorSetup) noexcept
{
    // Detector input, gate and the compressor's detector, sample by sample, with the
    // previous chunk's envelopes.
    FrontChunk front;
    front.sources = detectorSources;
    front.numChannels = n;
    front.offset = chunk.offset;
    front.count = chunk.count;
    front.highPass = settings.sidechainHpf;
    front.gate = gateRuns() ? &gateSetup : nullptr;
    front.compressor = compressorRuns() ? &compressorSetup : nullptr;
    front.gateGainDb = chunk.gateGainDb;
    front.compressorDetector = chunk.compressorDetector;

    if (previous != nullptr && compressorRuns())
    {
        front.previousStaticReductionDb = previous->staticReductionDb;
        front.previousReductionDb = previous->reductionDb;
        front.previousCount = previous->count;
        front.previousWithoutStaticReduction = previous->noStaticReduction;
    }

    const float lastLevel = runFrontStages (front, filters, gate.state, compressor.state);

    // The stages without feedback over the chunk: what the compressor's envelopes take.
    if (! gateRuns())
        gate.rest();

    if (compressorRuns())
        chunk.noStaticReduction = compressor.staticReductionsOf (chunk.compressorDetector, chunk.count, compressorSetup,
                                                                 chunk.staticReductionDb);
    else
        compressor.rest (lastLevel);
}

void DynamicsEngine::finishChunk (float* const* channels, int n, const ChunkWork& chunk) noexcept
{
    if (compressorRuns())
        largestReductions.raise (chunk.reductionDb, chunk.count);

    float dynamics[chunkSize];
    gainStage::dynamicsGains (gateRuns() ? chunk.gateGainDb : nullptr, compressorRuns() ? chunk.reductionDb : nullptr,
                              chunk.count, dynamics);
    applyGainStage (channels, n, chunk.offset, chunk.count, dynamics);
}

void DynamicsEngine::applyGainStage (float* const* channels, int n, int offset, int count,
                                     const float* dynamics) noexcept
{
    // Most chunks find all three ramps at rest.
    if (! (makeupRamp.isSmoothing() || mixRamp.isSmoothing() || outputRamp.isSmoothing()))
    {
        const gainStage::SteadyGains steady { dynamics, makeupRamp.getTargetValue(), mixRamp.getTargetValue(),
                                              outputRamp.getTargetValue() };
        gainStage::applySteady (channels, n, offset, count, steady, inputPeaks, outputPeaks);
        return;
    }

    float makeup[chunkSize], mix[chunkSize], output[chunkSize];
    gainStage::nextRampValues (makeupRamp, count, makeup);
    gainStage::nextRampValues (mixRamp, count, mix);
    gainStage::nextRampValues (outputRamp, count, output);
    gainStage::apply (channels, n, offset, count, { dynamics, makeup, mix, output }, inputPeaks, outputPeaks);
}

void DynamicsEngine::recoverFromNonFiniteInput() noexcept
{
    // Once per call, so a single broken sample from upstream costs one block at most.
    for (auto& filter : filters)
        filter.recoverIfNotFinite();

    gate.recoverIfNotFinite (settings.gateRangeDb);
    compressor.recoverIfNotFinite();
}

void DynamicsEngine::publish() noexcept
{
    publishValue (inputPeak, inputPeaks.take());
    publishValue (outputPeak, outputPeaks.take());

    publishValue (detectorLevelDb, compressor.getDetectorLevelDb());
    publishValue (gateGainDb, gateRuns() ? gate.getGainDb() : 0.0f);
    publishValue (gateOpen, ! gateRuns() || gate.isOpen());

    raiseToMaximum (gainReductionPeakDb, largestReductions.take());
}
} // namespace qor
