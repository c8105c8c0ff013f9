#include "engine/DynamicsEngine.h"

#include "engine/GainComputer.h"
#include "engine/OnePole.h"

#include <algorithm>
#include <cmath>

namespace qor
{
namespace
{
    constexpr float minimumTau = 0.00001f;
    constexpr float meanSquareFloor = 1.0e-12f;

    float atLeastMinimumTau (float tau) noexcept { return std::max (tau, minimumTau); }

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

    gate = {};
    gate.gainDb = -settings.gateRangeDb;
    comp = {};

    const auto rampSamples = static_cast<int> (std::floor (0.03 * sampleRate));
    makeupRamp.reset (rampSamples);
    outputRamp.reset (rampSamples);
    mixRamp.reset (rampSamples);
    makeupRamp.setCurrentAndTargetValue (dbToGain (settings.makeupDb));
    outputRamp.setCurrentAndTargetValue (dbToGain (settings.outputDb));
    mixRamp.setCurrentAndTargetValue (settings.mix);
}

DynamicsEngine::Coefficients DynamicsEngine::makeCoefficients() const noexcept
{
    const auto fs = static_cast<float> (sampleRate);
    const auto& s = settings;
    const float attackScale = s.style == Style::punch ? 1.8f : 1.0f;
    const float releaseSeconds = std::max (s.releaseMs, 5.0f) / 1000.0f;

    Coefficients c;
    c.attack = onePoleCoefficient (fs, atLeastMinimumTau (std::max (s.attackMs, 0.05f) * attackScale / 1000.0f));
    c.release = onePoleCoefficient (fs, atLeastMinimumTau (releaseSeconds));
    c.slowAttack = onePoleCoefficient (fs, 0.25f);
    c.slowRelease = onePoleCoefficient (fs, atLeastMinimumTau (std::max (s.releaseMs, 5.0f) * 6.0f / 1000.0f));
    c.peakRelease = onePoleCoefficient (fs, 0.010f);
    c.meanSquare = onePoleCoefficient (fs, s.style == Style::opto ? 0.008f : 0.003f);
    c.gateMeanSquare = onePoleCoefficient (fs, 0.008f);
    c.gateOpening = onePoleCoefficient (fs, 0.0005f);
    c.gateClosing = onePoleCoefficient (fs, 0.035f);
    c.holdSamples = static_cast<int> (std::max (s.gateHoldMs, 0.0f) * 0.001f * fs);
    c.closedTargetDb = -std::clamp (s.gateRangeDb, 0.0f, 90.0f);
    c.programDependentRelease = s.autoRelease || s.style == Style::opto;
    return c;
}

void DynamicsEngine::process (float* const* channels, int numChannels, const float* const* sidechain,
                              int numSidechainChannels, int numSamples) noexcept
{
    const int n = std::min (channelCount, numChannels);
    const int samples = std::min (maxBlockSize, numSamples);
    const auto c = makeCoefficients();
    const bool external = settings.externalSidechain && sidechain != nullptr && numSidechainChannels > 0;

    for (int i = 0; i < samples; ++i)
    {
        const float level = detectorLevel (channels, n, sidechain, numSidechainChannels, external, i);
        const float gateGain = runGate (level, c);
        const float reductionDb = runCompressor (level, c);
        applyGain (channels, n, i, reductionDb, gateGain);
    }

    publish();
}

float DynamicsEngine::detectorLevel (float* const* channels, int n, const float* const* sidechain,
                                     int numSidechainChannels, bool external, int i) noexcept
{
    float level = 0.0f;

    for (int j = 0; j < n; ++j)
    {
        const float x = channels[j][i];
        inputPeakAccumulator = std::max (inputPeakAccumulator, std::abs (x));

        float d = external ? sidechain[std::min (j, numSidechainChannels - 1)][i] : x;

        if (settings.sidechainHpf)
            d = filters[j].processHighPass (d);

        level = std::max (level, std::abs (d));
    }

    return level;
}

float DynamicsEngine::runGate (float level, const Coefficients& c) noexcept
{
    if (settings.mode == Mode::comp)
    {
        gate.gainDb = 0.0f;
        return 1.0f;
    }

    smoothToward (gate.meanSquare, level * level, c.gateMeanSquare);
    const float gateLevelDb = 10.0f * std::log10 (std::max (gate.meanSquare, meanSquareFloor));

    if (gate.open)
    {
        if (gateLevelDb < settings.gateThresholdDb - 3.0f)
        {
            if (--gate.holdCounter <= 0)
                gate.open = false;
        }
        else
        {
            gate.holdCounter = c.holdSamples;
        }
    }
    else if (gateLevelDb > settings.gateThresholdDb)
    {
        gate.open = true;
        gate.holdCounter = c.holdSamples;
    }

    const float target = gate.open ? 0.0f : c.closedTargetDb;
    smoothToward (gate.gainDb, target, target > gate.gainDb ? c.gateOpening : c.gateClosing);
    return dbToGain (gate.gainDb);
}

float DynamicsEngine::runCompressor (float level, const Coefficients& c) noexcept
{
    if (settings.mode == Mode::gate)
    {
        currentDetectorDb = amplitudeToDb (level);
        comp.fastEnvelopeDb = 0.0f;
        comp.slowEnvelopeDb = 0.0f;
        return 0.0f;
    }

    if (settings.style == Style::clean)
    {
        if (level > comp.peakEnvelope)
            comp.peakEnvelope = level;
        else
            smoothToward (comp.peakEnvelope, level, c.peakRelease);

        currentDetectorDb = amplitudeToDb (comp.peakEnvelope);
    }
    else
    {
        smoothToward (comp.meanSquare, level * level, c.meanSquare);
        currentDetectorDb = 10.0f * std::log10 (std::max (comp.meanSquare, meanSquareFloor)) + 3.0f;
    }

    const float staticReduction =
        computeGainReduction (currentDetectorDb, settings.thresholdDb, settings.ratio, settings.kneeDb);
    smoothToward (comp.fastEnvelopeDb, staticReduction, staticReduction > comp.fastEnvelopeDb ? c.attack : c.release);

    if (! c.programDependentRelease)
        return comp.fastEnvelopeDb;

    smoothToward (comp.slowEnvelopeDb, staticReduction,
                  staticReduction > comp.slowEnvelopeDb ? c.slowAttack : c.slowRelease);
    return std::max (comp.fastEnvelopeDb, 0.6f * comp.slowEnvelopeDb);
}

void DynamicsEngine::applyGain (float* const* channels, int n, int i, float reductionDb, float gateGain) noexcept
{
    largestReductionDb = std::max (largestReductionDb, reductionDb);

    const float makeup = makeupRamp.getNextValue();
    const float compGain = dbToGain (-reductionDb);
    const float mix = mixRamp.getNextValue();
    const float out = outputRamp.getNextValue();
    const float wet = compGain * gateGain * makeup;

    for (int j = 0; j < n; ++j)
    {
        const float x = channels[j][i];
        const float y = ((x * wet - x) * mix + x) * out;
        channels[j][i] = y;
        outputPeakAccumulator = std::max (outputPeakAccumulator, std::abs (y));
    }
}

void DynamicsEngine::publish() noexcept
{
    inputPeak.exchange (inputPeakAccumulator);
    outputPeak.exchange (outputPeakAccumulator);
    inputPeakAccumulator = 0.0f;
    outputPeakAccumulator = 0.0f;

    detectorLevelDb.exchange (currentDetectorDb);
    gateGainDb.exchange (settings.mode != Mode::comp ? gate.gainDb : 0.0f);
    gateOpen.exchange (settings.mode == Mode::comp || gate.open);

    raiseToMaximum (gainReductionPeakDb, largestReductionDb);
    largestReductionDb = 0.0f;
}
} // namespace qor
