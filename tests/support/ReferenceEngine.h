#pragma once

#include "engine/EngineSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace qor::test
{
/** Test oracle: the dynamics engine evaluated plainly, one sample after another, one
    stage after another, with the standard library's log10 and pow on every sample.
    It is a frozen copy kept for comparison only; the product uses DynamicsEngine,
    whose output the accuracy check holds against this one. */
class ReferenceEngine
{
public:
    void prepare (double sampleRate, int numChannels, int maxBlockSize) noexcept;
    void process (float* const* channels, int numChannels, const float* const* sidechain, int numSidechainChannels,
                  int numSamples) noexcept;

    std::atomic<float> inputPeak { 0.0f };
    std::atomic<float> outputPeak { 0.0f };
    std::atomic<float> gainReductionPeakDb { 0.0f };
    std::atomic<float> detectorLevelDb { -120.0f };
    std::atomic<float> gateGainDb { 0.0f };
    std::atomic<bool> gateOpen { true };

    EngineSettings settings;

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> makeupRamp;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> outputRamp;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> mixRamp;

private:
    struct Filter
    {
        float k = 1.4142271f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, ic1eq = 0.0f, ic2eq = 0.0f;

        void setup (double sampleRate) noexcept;
        float processHighPass (float x) noexcept;
    };

    struct Coefficients
    {
        float attack, release, slowAttack, slowRelease, peakRelease, meanSquare;
        float gateMeanSquare, gateOpening, gateClosing;
        int holdSamples;
        float closedTargetDb;
        bool programDependentRelease;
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

    Filter filters[2];
    float peakEnvelope = 0.0f, meanSquare = 0.0f, fastEnvelopeDb = 0.0f, slowEnvelopeDb = 0.0f;
    float gateMeanSquare = 0.0f, gateGainState = 0.0f;
    bool gateIsOpen = false;
    int holdCounter = 0;
    float currentDetectorDb = -120.0f;

    float inputPeakAccumulator = 0.0f;
    float outputPeakAccumulator = 0.0f;
    float largestReductionDb = 0.0f;
};
} // namespace qor::test
