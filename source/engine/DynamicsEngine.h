#pragma once

#include "engine/EngineSettings.h"
#include "engine/SidechainFilter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace qor
{
/** The per-sample signal path: detector input, gate, compressor, gain stage, and the
    meter values published at the end of every call. One thread at a time touches
    everything but the published atomics. */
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
    std::atomic<float> inputPeak{0.0f};
    std::atomic<float> outputPeak{0.0f};
    std::atomic<float> gainReductionPeakDb{0.0f};
    std::atomic<float> detectorLevelDb{-120.0f};
    std::atomic<float> gateGainDb{0.0f};
    std::atomic<bool> gateOpen{true};

    /** Overwritten by the owner before each call. */
    EngineSettings settings;

    // Gain ramps; the owner sets their targets once per host block.
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> makeupRamp;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> outputRamp;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> mixRamp;

private:
    struct Coefficients
    {
        float attack, release, slowAttack, slowRelease, peakRelease, meanSquare;
        float gateMeanSquare, gateOpening, gateClosing;
        int holdSamples;
        float closedTargetDb;
        bool programDependentRelease;
    };

    struct CompressorState
    {
        float peakEnvelope = 0.0f;
        float meanSquare = 0.0f;
        float fastEnvelopeDb = 0.0f;
        float slowEnvelopeDb = 0.0f;
    };

    struct GateState
    {
        float meanSquare = 0.0f;
        float gainDb = 0.0f;
        bool open = false;
        int holdCounter = 0;
    };

    Coefficients makeCoefficients() const noexcept;
    float detectorLevel (float* const* channels, int n, const float* const* sidechain, int numSidechainChannels,
                         bool external, int i) noexcept;
    float runGate (float level, const Coefficients& c) noexcept;
    float runCompressor (float level, const Coefficients& c) noexcept;
    void applyGain (float* const* channels, int n, int i, float reductionDb, float gateGain) noexcept;
    void publish() noexcept;

    double sampleRate = 48000.0;
    int channelCount = 2;
    int maxBlockSize = 512;

    SidechainFilter filters[2];
    CompressorState comp;
    GateState gate;
    float currentDetectorDb = -120.0f;

    float inputPeakAccumulator = 0.0f;
    float outputPeakAccumulator = 0.0f;
    float largestReductionDb = 0.0f;
};
} // namespace qor
