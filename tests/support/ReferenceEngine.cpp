/*
 * Computes a gate and a compressor sample by sample, as a plain reference for comparing results.
 * For each sample, process takes one detector level shared by all channels, derives a gate gain
 * and a compressor reduction from it, and applies both to the audio in place; meter values are
 * published once per block. Settings must be filled in before prepare, which starts the gain ramps
 * from them, and prepare must come before process. Envelopes, filter states and ramps carry over
 * from block to block, so results depend on the signal's history.
 */
#include "support/ReferenceEngine.h"

#include <algorithm>
#include <cmath>

namespace qor::test
{
namespace
{
    constexpr float minimumTau = 0.00001f;
    // Ten times the log10 of this is -120 dB, the same floor as minDb, and it keeps the logarithm
    // away from zero.
    constexpr float meanSquareFloor = 1.0e-12f;
    constexpr float minDb = -120.0f;

    // One-pole coefficient for a time constant of tau seconds: 10 ms at 48 kHz gives exp(-1/480),
    // about 0.9979. Tau must be above zero.
    float coefficient (float fs, float tau) noexcept { return std::exp (-1.0f / (fs * tau)); }
    float atLeastMinimumTau (float tau) noexcept { return std::max (tau, minimumTau); }
    // Covers the fraction 1 - c of the remaining distance: from 0 toward 1 with c = 0.9, x becomes
    // 0.1. After tau seconds about 63% of a step is covered.
    void smoothToward (float& x, float t, float c) noexcept { x = x + (t - x) * (1.0f - c); }
    float dbToGain (float db) noexcept { return std::pow (10.0f, db * 0.05f); }

    float amplitudeToDb (float a) noexcept { return a > 0.0f ? std::max (20.0f * std::log10 (a), minDb) : minDb; }

    // Returns the reduction as a positive number of dB. With threshold -20, ratio 4 and knee 6,
    // the slope is 0.75: a level of -20 lies mid-knee and gives 0.75 * 3 * 3 / 12 = 0.5625 dB. At
    // the knee's upper end, -17, both formulas give 2.25 dB, so the curve has no jump.
    float gainReduction (float levelDb, float thresholdDb, float ratio, float kneeDb) noexcept
    {
        const float width = std::max (kneeDb, 0.0f);
        const float over = levelDb - thresholdDb;
        const float slope = 1.0f - 1.0f / std::max (ratio, 1.0f);

        // A knee this narrow is treated as hard, which also avoids dividing by a width near zero.
        if (width > 0.01f)
        {
            if (over <= -width / 2.0f)
                return 0.0f;

            if (over < width / 2.0f)
            {
                const float intoKnee = over + width / 2.0f;
                return slope * intoKnee * intoKnee / (2.0f * width);
            }
        }

        return over > 0.0f ? slope * over : 0.0f;
    }

    void raiseToMaximum (std::atomic<float>& target, float value) noexcept
    {
        auto current = target.load();
        // A failed exchange reloads current, so the loop ends once the value is stored or another
        // thread has stored one at least as large.
        while (value > current && ! target.compare_exchange_weak (current, value))
        {
        }
    }
} // namespace

void ReferenceEngine::Filter::setup (double rate) noexcept
{
    constexpr double pi = 3.14159265358979323846;
    // The corner is 120 Hz, held below half the sample rate because the tangent grows without
    // bound there.
    const double fc = std::min (0.45 * rate, 120.0);
    const auto g = static_cast<float> (std::tan (pi * fc / rate));
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
    ic1eq = 0.0f;
    ic2eq = 0.0f;
}

float ReferenceEngine::Filter::processHighPass (float x) noexcept
{
    const float e = x - ic2eq;
    const float band = a1 * ic1eq + a2 * e;
    const float low = ic2eq + a2 * ic1eq + a3 * e;
    // Both integrator states advance only after band and low have been computed from the old ones.
    // Each channel needs its own Filter for this reason.
    ic1eq = 2.0f * band - ic1eq;
    ic2eq = 2.0f * low - ic2eq;
    return x - k * band - low;
}

void ReferenceEngine::prepare (double newSampleRate, int numChannels, int newMaxBlockSize) noexcept
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    // Two is the ceiling because there are two filters, one per channel.
    channelCount = std::clamp (numChannels, 1, 2);
    maxBlockSize = std::max (newMaxBlockSize, 16);

    for (auto& filter : filters)
        filter.setup (sampleRate);

    // The gate starts shut at its full range and has to be opened by the signal.
    gateGainState = -settings.gateRangeDb;
    gateIsOpen = false;
    holdCounter = 0;
    gateMeanSquare = 0.0f;
    peakEnvelope = meanSquare = fastEnvelopeDb = slowEnvelopeDb = 0.0f;

    // Ramps last 30 ms, 1440 steps at 48 kHz.
    const auto rampSamples = static_cast<int> (std::floor (0.03 * sampleRate));
    makeupRamp.reset (rampSamples);
    outputRamp.reset (rampSamples);
    mixRamp.reset (rampSamples);
    // The multiplicative ramps cannot pass through zero; a gain converted from decibels is always
    // above it.
    makeupRamp.setCurrentAndTargetValue (dbToGain (settings.makeupDb));
    outputRamp.setCurrentAndTargetValue (dbToGain (settings.outputDb));
    mixRamp.setCurrentAndTargetValue (settings.mix);
}

// Turns the settings into per-sample constants once per block, so a changed time or range takes
// effect at the next process call. The lower bounds on the times keep tau above zero.
ReferenceEngine::Coefficients ReferenceEngine::makeCoefficients() const noexcept
{
    const auto fs = static_cast<float> (sampleRate);
    const auto& s = settings;
    const auto& style = styleTraits (s.style);
    const float attackScale = style.attackScale;

    Coefficients c;
    c.attack = coefficient (fs, atLeastMinimumTau (std::max (s.attackMs, 0.05f) * attackScale / 1000.0f));
    c.release = coefficient (fs, atLeastMinimumTau (std::max (s.releaseMs, 5.0f) / 1000.0f));
    c.slowAttack = coefficient (fs, 0.25f);
    // The slow envelope releases six times slower than the fast one: a release of 100 ms becomes
    // 600 ms.
    c.slowRelease = coefficient (fs, atLeastMinimumTau (std::max (s.releaseMs, 5.0f) * 6.0f / 1000.0f));
    c.peakRelease = coefficient (fs, 0.010f);
    c.meanSquare = coefficient (fs, style.meanSquareSeconds);
    c.gateMeanSquare = coefficient (fs, 0.008f);
    c.gateOpening = coefficient (fs, 0.0005f);
    c.gateClosing = coefficient (fs, 0.035f);
    // Milliseconds to samples: 100 ms at 48 kHz is about 4800.
    c.holdSamples = static_cast<int> (std::max (s.gateHoldMs, 0.0f) * 0.001f * fs);
    c.closedTargetDb = -std::clamp (s.gateRangeDb, 0.0f, 90.0f);
    c.programDependentRelease = s.autoRelease || style.alwaysProgramDependent;
    return c;
}

void ReferenceEngine::process (float* const* channels, int numChannels, const float* const* sidechain,
                               int numSidechainChannels, int numSamples) noexcept
{
    const int n = std::min (channelCount, numChannels);
    // Samples beyond the prepared block size are left as they came in.
    const int samples = std::min (maxBlockSize, numSamples);
    const auto c = makeCoefficients();
    const bool external = settings.externalSidechain && sidechain != nullptr && numSidechainChannels > 0;

    for (int i = 0; i < samples; ++i)
    {
        // The level must be read before applyGain, which overwrites the same channel buffers.
        const float level = detectorLevel (channels, n, sidechain, numSidechainChannels, external, i);
        const float gateGain = runGate (level, c);
        const float reductionDb = runCompressor (level, c);
        applyGain (channels, n, i, reductionDb, gateGain);
    }

    publish();
}

// The loudest channel sets the level, so all channels get the same gain and the stereo image does
// not shift. The input meter follows the main signal even when an external sidechain drives
// detection.
float ReferenceEngine::detectorLevel (float* const* channels, int n, const float* const* sidechain,
                                      int numSidechainChannels, bool external, int i) noexcept
{
    float level = 0.0f;

    for (int j = 0; j < n; ++j)
    {
        const float x = channels[j][i];
        inputPeakAccumulator = std::max (inputPeakAccumulator, std::abs (x));

        // When the sidechain has fewer channels, its last one serves the rest: a mono sidechain
        // feeds both channels.
        float d = external ? sidechain[std::min (j, numSidechainChannels - 1)][i] : x;

        if (settings.sidechainHpf)
            d = filters[j].processHighPass (d);

        level = std::max (level, std::abs (d));
    }

    return level;
}

float ReferenceEngine::runGate (float level, const Coefficients& c) noexcept
{
    if (! modeTraits (settings.mode).runsGate)
    {
        // Resting at 0 dB means that a later switch to a gating mode starts from full gain.
        gateGainState = 0.0f;
        return 1.0f;
    }

    smoothToward (gateMeanSquare, level * level, c.gateMeanSquare);
    const float gateLevelDb = 10.0f * std::log10 (std::max (gateMeanSquare, meanSquareFloor));

    if (gateIsOpen)
    {
        // Closing needs 3 dB less than opening, which prevents chatter. With a threshold of -40
        // the gate opens above -40 and the hold counts down only below -43; any level in between
        // refills the hold.
        if (gateLevelDb < settings.gateThresholdDb - 3.0f)
        {
            if (--holdCounter <= 0)
                gateIsOpen = false;
        }
        else
        {
            holdCounter = c.holdSamples;
        }
    }
    else if (gateLevelDb > settings.gateThresholdDb)
    {
        gateIsOpen = true;
        holdCounter = c.holdSamples;
    }

    const float target = gateIsOpen ? 0.0f : c.closedTargetDb;
    // Smoothing works in dB, quickly upward and slowly downward. Closing from 0 toward -60, the
    // gain is near -38 dB after 35 ms.
    smoothToward (gateGainState, target, target > gateGainState ? c.gateOpening : c.gateClosing);
    return dbToGain (gateGainState);
}

float ReferenceEngine::runCompressor (float level, const Coefficients& c) noexcept
{
    if (! modeTraits (settings.mode).runsCompressor)
    {
        currentDetectorDb = amplitudeToDb (level);
        // Clearing both envelopes keeps old reduction from returning when the compressor is
        // switched back on.
        fastEnvelopeDb = 0.0f;
        slowEnvelopeDb = 0.0f;
        return 0.0f;
    }

    static_assert (detectorKinds == 2, "a new detector kind needs its reference here");

    if (styleTraits (settings.style).detector == Detector::peak)
    {
        // Peaks are taken over at once; only the fall is smoothed, over 10 ms.
        if (level > peakEnvelope)
            peakEnvelope = level;
        else
            smoothToward (peakEnvelope, level, c.peakRelease);

        currentDetectorDb = amplitudeToDb (peakEnvelope);
    }
    else
    {
        smoothToward (meanSquare, level * level, c.meanSquare);
        // A sine's mean square lies 3 dB below its peak, so the added 3 dB makes a full-scale sine
        // read about 0 dB, as it does with the peak detector.
        currentDetectorDb = 10.0f * std::log10 (std::max (meanSquare, meanSquareFloor)) + 3.0f;
    }

    const float g = gainReduction (currentDetectorDb, settings.thresholdDb, settings.ratio, settings.kneeDb);
    smoothToward (fastEnvelopeDb, g, g > fastEnvelopeDb ? c.attack : c.release);

    if (! c.programDependentRelease)
        return fastEnvelopeDb;

    smoothToward (slowEnvelopeDb, g, g > slowEnvelopeDb ? c.slowAttack : c.slowRelease);
    // After long compression the slow envelope holds part of the reduction. If both envelopes
    // stood at 10 dB, the fast one recovers quickly to about 6 dB, and from there the slow one
    // sets the pace. Short peaks barely raise the slow one, so they recover fast.
    return std::max (fastEnvelopeDb, 0.6f * slowEnvelopeDb);
}

void ReferenceEngine::applyGain (float* const* channels, int n, int i, float reductionDb, float gateGain) noexcept
{
    largestReductionDb = std::max (largestReductionDb, reductionDb);

    // Ramps advance once per sample, outside the channel loop, so that both channels share the
    // same values.
    const float makeup = makeupRamp.getNextValue();
    const float compGain = dbToGain (-reductionDb);
    const float mix = mixRamp.getNextValue();
    const float out = outputRamp.getNextValue();
    const float wet = compGain * gateGain * makeup;

    for (int j = 0; j < n; ++j)
    {
        const float x = channels[j][i];
        // Blends dry and wet, then applies the output gain to both. With wet = 0.5 and mix = 0.5
        // the factor is 0.75 before out; makeup affects the wet part alone.
        const float y = ((x * wet - x) * mix + x) * out;
        channels[j][i] = y;
        outputPeakAccumulator = std::max (outputPeakAccumulator, std::abs (y));
    }
}

void ReferenceEngine::publish() noexcept
{
    inputPeak.exchange (inputPeakAccumulator);
    outputPeak.exchange (outputPeakAccumulator);
    inputPeakAccumulator = 0.0f;
    outputPeakAccumulator = 0.0f;

    detectorLevelDb.exchange (currentDetectorDb);
    const bool gateRuns = modeTraits (settings.mode).runsGate;
    gateGainDb.exchange (gateRuns ? gateGainState : 0.0f);
    // With no gate running, the gate reports as open at 0 dB.
    gateOpen.exchange (! gateRuns || gateIsOpen);

    // Unlike the other meters, which are replaced each block, this one is only ever raised here,
    // so a short peak survives until a reader resets it.
    raiseToMaximum (gainReductionPeakDb, largestReductionDb);
    largestReductionDb = 0.0f;
}
} // namespace qor::test
