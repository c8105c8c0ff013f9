#include "engine/DynamicsEngine.h"

#include "engine/FrontStages.h"
#include "engine/GainStage.h"

#include <algorithm>
#include <cmath>

namespace qor
{
namespace
{
    float dbToGain (float db) noexcept { return std::pow (10.0f, db * 0.05f); }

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

    for (auto& filter : filters)
        filter.setup (sampleRate);

    gate.prepare (settings.gateRangeDb);
    compressor.reset();

    const auto rampSamples = static_cast<int> (std::floor (0.03 * sampleRate));
    makeupRamp.reset (rampSamples);
    outputRamp.reset (rampSamples);
    mixRamp.reset (rampSamples);
    makeupRamp.setCurrentAndTargetValue (dbToGain (settings.makeupDb));
    outputRamp.setCurrentAndTargetValue (dbToGain (settings.outputDb));
    mixRamp.setCurrentAndTargetValue (settings.mix);
}

void DynamicsEngine::process (float* const* channels, int numChannels, const float* const* sidechain,
                              int numSidechainChannels, int numSamples) noexcept
{
    const int n = std::min (channelCount, numChannels);
    const int samples = std::min (maxBlockSize, numSamples);

    // Coefficients once per call.
    const auto fs = static_cast<float> (sampleRate);
    const auto gateSetup = gate.makeSetup (settings, fs);
    const auto compressorSetup = Compressor::makeSetup (settings, fs);

    // Where the detector listens: a mono sidechain feeds both channels' detection.
    const bool external = settings.externalSidechain && sidechain != nullptr && numSidechainChannels > 0;
    const float* detectorSources[2] = {};

    for (int j = 0; j < n; ++j)
        detectorSources[j] = external ? sidechain[std::min (j, numSidechainChannels - 1)] : channels[j];

    for (int offset = 0; offset < samples; offset += chunkSize)
        processChunk (channels, n, detectorSources, offset, std::min (chunkSize, samples - offset), gateSetup,
                      compressorSetup);

    recoverFromNonFiniteInput();
    publish();
}

void DynamicsEngine::processChunk (float* const* channels, int n, const float* const* detectorSources, int offset,
                                   int count, const Gate::Setup& gateSetup,
                                   const Compressor::Setup& compressorSetup) noexcept
{
    const bool gateRuns = settings.mode != Mode::comp;
    const bool compressorRuns = settings.mode != Mode::gate;
    ChunkGains gains;

    // Detector input, gate and the compressor's detector, sample by sample.
    float gateStateDb[chunkSize], compressorDetector[chunkSize];
    FrontChunk front;
    front.sources = detectorSources;
    front.numChannels = n;
    front.offset = offset;
    front.count = count;
    front.highPass = settings.sidechainHpf;
    front.gate = gateRuns ? &gateSetup : nullptr;
    front.compressor = compressorRuns ? &compressorSetup : nullptr;
    front.gateGainDb = gateStateDb;
    front.compressorDetector = compressorDetector;
    const float lastLevel = runFrontStages (front, filters, gate.state, compressor.state);

    // The rest of the gate and the compressor, stage by stage over the chunk.
    if (gateRuns)
        gainStage::gateGains (gateStateDb, count, gains.gate);
    else
        restGate (count, gains);

    if (compressorRuns)
        runCompressorGains (compressorDetector, count, compressorSetup, gains);
    else
        restCompressor (lastLevel, count, gains);

    applyGainStage (channels, n, offset, count, gains);
}

void DynamicsEngine::restGate (int count, ChunkGains& gains) noexcept
{
    gate.rest();
    std::fill (gains.gate, gains.gate + count, 1.0f);
}

void DynamicsEngine::runCompressorGains (const float* detector, int count, const Compressor::Setup& setup,
                                         ChunkGains& gains) noexcept
{
    float reductionDb[chunkSize];
    compressor.reduce (detector, count, setup, reductionDb);
    largestReductions.raise (reductionDb, count);
    gainStage::compressorGains (reductionDb, count, gains.compressor);
}

void DynamicsEngine::restCompressor (float lastLevel, int count, ChunkGains& gains) noexcept
{
    compressor.rest (lastLevel);
    std::fill (gains.compressor, gains.compressor + count, 1.0f);
}

void DynamicsEngine::applyGainStage (float* const* channels, int n, int offset, int count, ChunkGains& gains) noexcept
{
    float makeup[chunkSize], mix[chunkSize], output[chunkSize];
    gainStage::nextRampValues (makeupRamp, count, makeup);
    gainStage::nextRampValues (mixRamp, count, mix);
    gainStage::nextRampValues (outputRamp, count, output);
    gainStage::apply (channels, n, offset, count, { gains.compressor, gains.gate, makeup, mix, output }, inputPeaks,
                      outputPeaks);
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
    inputPeak.exchange (inputPeaks.take());
    outputPeak.exchange (outputPeaks.take());

    detectorLevelDb.exchange (compressor.getDetectorLevelDb());
    gateGainDb.exchange (settings.mode != Mode::comp ? gate.getGainDb() : 0.0f);
    gateOpen.exchange (settings.mode == Mode::comp || gate.isOpen());

    raiseToMaximum (gainReductionPeakDb, largestReductions.take());
}
} // namespace qor
