#pragma once

#include "engine/Chunk.h"
#include "engine/Compressor.h"
#include "engine/DecibelGain.h"
#include "engine/EngineSettings.h"
#include "engine/Gate.h"
#include "engine/SidechainFilter.h"
#include "engine/StageSetups.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace qor
{
/** The per-sample signal path: detector input, gate, compressor, gain stage, and the
    meter values published at the end of every call. One thread at a time touches
    everything but the published atomics.

    Every sample goes through the stages in that order; a call is worked through in
    chunks (see chunkSize) with each stage running over a whole chunk, which keeps
    every sample's stages in their order. The compressor's envelopes of one chunk run
    in the loop of the next chunk's front stages, each chain on its own, so that the
    two serial recurrences overlap; the gains of a chunk follow its envelopes. */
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

    /** Overwritten by the owner before each call; brought inside the parameter ranges
        at the start of every call. */
    EngineSettings settings;

    /** The gain ramps glide from where they are to the makeup (while the compressor
        runs), mix and output of the settings; the owner calls this once per host block
        after changing them. prepare starts the ramps at the settings' gains. */
    void setGainTargets() noexcept;

    /** Where the gain ramps are, for checks. */
    struct GainRamps
    {
        float makeup, mix, output;
        bool moving;
    };

    GainRamps getGainRamps() const noexcept;

private:
    /** One chunk on its way through the stages. */
    struct ChunkWork
    {
        int offset = 0, count = 0;
        float gateGainDb[chunkSize], compressorDetector[chunkSize];
        float staticReductionDb[chunkSize], reductionDb[chunkSize];
        bool noStaticReduction = false; // every static reduction 0
    };

    void runFront (ChunkWork& chunk, ChunkWork* previous, const float* const* detectorSources, int n,
                   const Gate::Setup& gateSetup, const Compressor::Setup& compressorSetup) noexcept;
    void finishChunk (float* const* channels, int n, const ChunkWork& chunk) noexcept;
    void applyGainStage (float* const* channels, int n, int offset, int count, const float* dynamics) noexcept;
    /** True when the settings were those of the last call already. */
    bool bringSettingsInRange() noexcept;
    bool gateRuns() const noexcept { return gateInPath; }
    bool compressorRuns() const noexcept { return compressorInPath; }
    void recoverFromNonFiniteInput() noexcept;
    void publish() noexcept;

    double sampleRate = 48000.0;
    int channelCount = 2;
    int maxBlockSize = 512;

    EngineSettings lastInRange; // what finiteSettings last gave; defaults are in range

    // The stages in the signal path in the mode of the settings in range, taken once per call.
    bool gateInPath = modeTraits (EngineSettings {}.mode).runsGate;
    bool compressorInPath = modeTraits (EngineSettings {}.mode).runsCompressor;

    SidechainFilter filters[2];
    Gate gate;
    Compressor compressor;
    StageSetups setups;

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> makeupRamp;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> outputRamp;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> mixRamp;
    DecibelGain makeupGain, outputGain; // the ramps' targets

    // Per-call accumulators: input peak, output peak, largest gain reduction.
    PeakLanes inputPeaks, outputPeaks, largestReductions;
};
} // namespace qor
