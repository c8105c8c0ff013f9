#pragma once

#include "engine/Chunk.h"
#include "engine/Compressor.h"
#include "engine/EngineSettings.h"
#include "engine/Gate.h"
#include "engine/SidechainFilter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace qor
{
/** The per-sample signal path: detector input, gate, compressor, gain stage, and the
    meter values published at the end of every call. One thread at a time touches
    everything but the published atomics.

    Every sample goes through the stages in that order; a call is worked through in
    chunks (see chunkSize) with each stage running over a whole chunk, which leaves
    every sample's arithmetic as it is. */
class DynamicsEngine
{
public:
    /** Leaves the engine at its construction values; the owner then calls prepare. */
    DynamicsEngine();

    /** Resets the processing state for a new stream. Allocates nothing. */
    void prepare (double sampleRate, int numChannels, int maxBlockSize) noexcept;

    /** Processes at most the prepared maximum block size of samples in place. */
    void process (float* const* channels, int numChannels, const float* const* sidechain, int numSidechainChannels,
                  int numSamples) noexcept;

    double getSampleRate() const noexcept { return sampleRate; }
    int getNumChannels() const noexcept { return channelCount; }
    int getMaxBlockSize() const noexcept { return maxBlockSize; }

    // Published meter values, written at the end of every call, read by the editor.
    std::atomic<float> inputPeak { 0.0f };
    std::atomic<float> outputPeak { 0.0f };
    std::atomic<float> gainReductionPeakDb { 0.0f };
    std::atomic<float> detectorLevelDb { -120.0f };
    std::atomic<float> gateGainDb { 0.0f };
    std::atomic<bool> gateOpen { true };

    /** Overwritten by the owner before each call. */
    EngineSettings settings;

    // Gain ramps; the owner sets their targets once per host block.
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> makeupRamp;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> outputRamp;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> mixRamp;

private:
    /** The compressor's and the gate's gain for every sample of a chunk. */
    struct ChunkGains
    {
        float compressor[chunkSize], gate[chunkSize];
    };

    void processChunk (float* const* channels, int n, const float* const* detectorSources, int offset, int count,
                       const Gate::Setup& gateSetup, const Compressor::Setup& compressorSetup) noexcept;
    void restGate (int count, ChunkGains& gains) noexcept;
    void runCompressorGains (const float* detector, int count, const Compressor::Setup& setup,
                             ChunkGains& gains) noexcept;
    void restCompressor (float lastLevel, int count, ChunkGains& gains) noexcept;
    void applyGainStage (float* const* channels, int n, int offset, int count, ChunkGains& gains) noexcept;
    void recoverFromNonFiniteInput() noexcept;
    void publish() noexcept;

    double sampleRate = 48000.0;
    int channelCount = 2;
    int maxBlockSize = 512;

    SidechainFilter filters[2];
    Gate gate;
    Compressor compressor;

    // Per-call accumulators: input peak, output peak, largest gain reduction.
    PeakLanes inputPeaks, outputPeaks, largestReductions;
};
} // namespace qor
