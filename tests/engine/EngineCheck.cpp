// Holds DynamicsEngine against the plain reference evaluation: the same input, settings
// and ramp targets go to both, call after call, and every output sample and every
// published value must agree within 1e-6 (see Deviation). Sessions cover every mode and
// style, block sizes from 1 to more than the prepared maximum, the sidechain off, mono
// and stereo, mono and stereo main input, several sample rates, parameter changes
// between calls, both denormal modes, and levels that step through the gate's
// thresholds one float at a time. Describes every failing session at its first
// disagreement (exit code 1) and prints how close the engine came overall.

#include "support/CompactNames.h"
#include "support/ReferenceEngine.h"
#include "support/VocalSignal.h"

#include "engine/DynamicsEngine.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>

namespace
{
using qor::EngineSettings;
using qor::test::ReferenceEngine;
using qor::test::StereoSignal;

constexpr float tolerance = 1.0e-6f;
constexpr int maxBlockSize = 512;
constexpr int callsPerSession = 1500;

enum class Variation
{
    none,
    switchModeAndStyle, // also switch mode and style now and then
    gateEdge            // levels at both gate thresholds, which stay put, with the filter off
};

constexpr float edgeThresholdDb = -52.0f;

struct SessionSetup
{
    int mode, style;
    double sampleRate;
    int mainChannels;      // passed to process; 3 tests the limit to the prepared two
    int sidechainChannels; // 0: no sidechain array at all
    bool flushDenormals;
    Variation variation;
};

/** Tracks how close the engine stays to the reference. Samples and linear meter values
    must agree within 1e-6 (relative above magnitude 1). Values in dB must agree within
    1e-6 relative, or within 8.7e-6 dB, a gain ratio of 1 + 1e-6, whichever is looser: the
    reference's own float logarithm is off by up to two units in the last place, which a
    gain reduction of a few dB turns into a few 1e-6 dB. */
class Deviation
{
public:
    /** what names the value in a failure message; index, if not below 0, is added to it. */
    bool amplitudeWithin (float actual, float expected, const char* what, int index = -1)
    {
        const double allowed = tolerance * std::max (1.0, std::abs (static_cast<double> (expected)));
        return within (actual, expected, allowed, largestAmplitudeShare, what, index);
    }

    bool decibelsWithin (float actual, float expected, const char* what)
    {
        const double gainRatioDb = 20.0 * std::log10 (1.0 + tolerance);
        const double allowed = std::max (gainRatioDb, tolerance * std::abs (static_cast<double> (expected)));
        return within (actual, expected, allowed, largestDecibelShare, what, -1);
    }

    void report() const
    {
        std::printf ("%lld of %lld samples bit-identical; largest deviation %.2f of the tolerance in samples and "
                     "linear meters, %.2f in dB meters\n",
                     identicalSamples, comparedSamples, largestAmplitudeShare, largestDecibelShare);
    }

    long long comparedSamples = 0, identicalSamples = 0;

private:
    static bool within (float actual, float expected, double allowed, double& largestShare, const char* what, int index)
    {
        if (std::isnan (actual) && std::isnan (expected))
            return true;

        const double error = std::abs (static_cast<double> (actual) - expected);
        largestShare = std::max (largestShare, error / allowed);

        if (error <= allowed)
            return true;

        if (index >= 0)
            std::printf ("  %s %d: engine %.9g, reference %.9g\n", what, index, actual, expected);
        else
            std::printf ("  %s: engine %.9g, reference %.9g\n", what, actual, expected);

        return false;
    }

    double largestAmplitudeShare = 0.0, largestDecibelShare = 0.0;
};

/** Random but repeatable parameter moves, as automation or a user would make them. */
class ParameterMoves
{
public:
    ParameterMoves (std::uint32_t seed, bool switchModeAndStyleToo)
        : random (seed)
        , switchModeAndStyle (switchModeAndStyleToo)
    {
    }

    int blockSize()
    {
        static constexpr int sizes[] = { 512, 16, 1, 2, 3, 7, 15, 17, 31, 33, 64, 100, 255, 511, 600 };
        return sizes[random() % std::size (sizes)];
    }

    void move (EngineSettings& s)
    {
        switch (random() % 24)
        {
            case 0:
                s.thresholdDb = uniform (-50.0f, -4.0f);
                break;
            case 1:
                s.ratio = pick ({ 1.0f, 0.5f, 1.5f, 4.0f, 20.0f });
                break;
            case 2:
                s.kneeDb = pick ({ 0.0f, 0.01f, 0.02f, 6.0f, 18.0f });
                break;
            case 3:
                s.attackMs = pick ({ 0.0f, 0.05f, 1.0f, 5.0f, 80.0f });
                break;
            case 4:
                s.releaseMs = pick ({ 0.0f, 5.0f, 40.0f, 80.0f, 1000.0f });
                break;
            case 5:
                s.autoRelease = ! s.autoRelease;
                break;
            case 6:
                s.gateThresholdDb = uniform (-75.0f, -30.0f);
                break;
            case 7:
                s.gateRangeDb = pick ({ 0.0f, 10.0f, 30.0f, 90.0f, 120.0f });
                break;
            case 8:
                s.gateHoldMs = pick ({ 0.0f, 0.01f, 1.0f, 60.0f, 250.0f });
                break;
            case 9:
                s.sidechainHpf = ! s.sidechainHpf;
                break;
            case 10:
                s.externalSidechain = ! s.externalSidechain;
                break;
            case 11:
                s.makeupDb = uniform (-6.0f, 12.0f);
                break;
            case 12:
                s.mix = pick ({ 0.0f, 0.5f, 1.0f, 0.8f });
                break;
            case 13:
                s.outputDb = uniform (-12.0f, 6.0f);
                break;
            default:
                break; // most calls change nothing
        }

        if (switchModeAndStyle && random() % 40 == 0)
        {
            s.mode = static_cast<int> (random() % qor::Mode::count);
            s.style = static_cast<int> (random() % qor::Style::count);
        }
    }

private:
    float uniform (float low, float high)
    {
        return low + (high - low) * static_cast<float> (random() >> 8) / 16777216.0f;
    }
    float pick (std::initializer_list<float> values) { return values.begin()[random() % values.size()]; }

    std::mt19937 random;
    bool switchModeAndStyle;
};

/** The reference's ramps, set as the engine sets its own (DynamicsEngine::setGainTargets). */
void setRampTargets (ReferenceEngine& engine, const EngineSettings& s)
{
    engine.makeupRamp.setTargetValue (qor::modeTraits (s.mode).runsCompressor ? std::pow (10.0f, s.makeupDb / 20.0f)
                                                                              : 1.0f);
    engine.outputRamp.setTargetValue (std::pow (10.0f, s.outputDb / 20.0f));
    engine.mixRamp.setTargetValue (std::clamp (s.mix, 0.0f, 1.0f));
}

/** Compares the published values as the editor would see them; the gain-reduction
    peak is taken by exchanging it with 0, as the editor does. */
bool samePublishedValues (qor::DynamicsEngine& engine, ReferenceEngine& reference, Deviation& deviation)
{
    bool same = deviation.amplitudeWithin (engine.inputPeak, reference.inputPeak, "inputPeak");
    same = deviation.amplitudeWithin (engine.outputPeak, reference.outputPeak, "outputPeak") && same;
    same = deviation.decibelsWithin (engine.detectorLevelDb, reference.detectorLevelDb, "detectorLevelDb") && same;
    same = deviation.decibelsWithin (engine.gateGainDb, reference.gateGainDb, "gateGainDb") && same;
    same = deviation.decibelsWithin (engine.gainReductionPeakDb.exchange (0.0f),
                                     reference.gainReductionPeakDb.exchange (0.0f), "gainReductionPeakDb")
        && same;

    if (engine.gateOpen != reference.gateOpen)
    {
        std::printf ("  gateOpen: engine %d, reference %d\n", int (engine.gateOpen), int (reference.gateOpen));
        same = false;
    }

    return same;
}

/** Constant levels, held for 10 ms each, that step one float unit at a time through the
    gate's opening threshold from below and through its closing threshold from above,
    with quiet and loud stretches between the sweeps. With the detector filter off, the
    gate's mean square then passes its decision boundaries in the smallest steps there
    are. */
StereoSignal makeGateEdgeSignal (double sampleRate, double seconds)
{
    auto sweep = [] (std::vector<float>& levels, double thresholdDb, int direction)
    {
        const auto atThreshold = static_cast<float> (std::pow (10.0, thresholdDb / 20.0));
        float amplitude = atThreshold;

        for (int k = 0; k < 200; ++k)
            amplitude = std::nextafter (amplitude, direction > 0 ? 0.0f : 1.0f);

        for (int k = 0; k <= 400; ++k, amplitude = std::nextafter (amplitude, direction > 0 ? 1.0f : 0.0f))
            if (k % 4 == 0)
                levels.push_back (amplitude);
    };

    std::vector<float> levels (10, 1.0e-4f);   // quiet: the gate shuts
    sweep (levels, edgeThresholdDb, +1);       // opening, rising
    levels.insert (levels.end(), 10, 0.03f);   // loud: the gate stays open
    sweep (levels, edgeThresholdDb - 3.0, -1); // closing, falling
    levels.insert (levels.end(), 10, 1.0e-4f);

    const auto frames = static_cast<size_t> (seconds * sampleRate);
    const auto stepFrames = static_cast<size_t> (0.01 * sampleRate);
    StereoSignal s { std::vector<float> (frames), std::vector<float> (frames) };

    for (size_t i = 0; i < frames; ++i)
        s.left[i] = s.right[i] = levels[(i / stepFrames) % levels.size()];

    return s;
}

/** The main take (0), the sidechain take (1) or the gate-edge signal (2) for a sample
    rate, made once. */
const StereoSignal& takeAt (double sampleRate, int which)
{
    static std::map<std::pair<double, int>, StereoSignal> takes;
    auto& take = takes[{ sampleRate, which }];

    if (take.left.empty())
        take = which == 2 ? makeGateEdgeSignal (sampleRate, 6.0)
                          : qor::test::makeVocalSignal (sampleRate, 6.0, 100u + static_cast<std::uint32_t> (which));

    return take;
}

bool sameSamples (const std::vector<float>* engineOut, const std::vector<float>* referenceOut, int numChannels,
                  Deviation& deviation)
{
    const char* names[] = { "channel 0, sample", "channel 1, sample", "channel 2, sample" };

    for (int j = 0; j < numChannels; ++j)
        for (size_t i = 0; i < engineOut[j].size(); ++i)
        {
            const float actual = engineOut[j][i], expected = referenceOut[j][i];
            ++deviation.comparedSamples;
            deviation.identicalSamples += std::memcmp (&actual, &expected, sizeof actual) == 0 ? 1 : 0;

            if (! deviation.amplitudeWithin (actual, expected, names[j], static_cast<int> (i)))
                return false;
        }

    return true;
}

bool runSessionUntilFailure (const SessionSetup& setup, std::uint32_t seed, Deviation& deviation);

/** Runs one session and names it if it fails. */
bool runSession (const SessionSetup& setup, std::uint32_t seed, Deviation& deviation)
{
    if (runSessionUntilFailure (setup, seed, deviation))
        return true;

    const char* variationNames[] = { "", " (switching mode and style)", " (at the gate's edge)" };
    std::printf ("FAILED: %s %s%s, %g Hz, %d main / %d sidechain channels, denormals %s\n",
                 qor::test::compactModeName (setup.mode).c_str(), qor::styleTraits (setup.style).name,
                 variationNames[static_cast<int> (setup.variation)], setup.sampleRate, setup.mainChannels,
                 setup.sidechainChannels, setup.flushDenormals ? "flushed" : "kept");
    return false;
}

/** Returns false at the first disagreement. */
bool runSessionUntilFailure (const SessionSetup& setup, std::uint32_t seed, Deviation& deviation)
{
    juce::ScopedNoDenormals flush;
    if (! setup.flushDenormals)
        juce::FloatVectorOperations::disableDenormalisedNumberSupport (false);

    const auto& main = takeAt (setup.sampleRate, setup.variation == Variation::gateEdge ? 2 : 0);
    const auto& side = takeAt (setup.sampleRate, 1);
    const int frames = main.getNumFrames();

    qor::DynamicsEngine engine;
    ReferenceEngine reference;
    ParameterMoves moves (seed, setup.variation == Variation::switchModeAndStyle);
    EngineSettings s;
    s.mode = setup.mode;
    s.style = setup.style;
    s.externalSidechain = setup.sidechainChannels > 0;
    engine.settings = s;
    reference.settings = s;
    engine.prepare (setup.sampleRate, 2, maxBlockSize);
    reference.prepare (setup.sampleRate, 2, maxBlockSize);

    std::vector<float> engineOut[3], referenceOut[3];
    int position = static_cast<int> (seed * 7919u % static_cast<std::uint32_t> (frames / 2));

    for (int call = 0; call < callsPerSession; ++call)
    {
        moves.move (s);

        if (setup.variation == Variation::gateEdge)
        {
            s.gateThresholdDb = edgeThresholdDb;
            s.sidechainHpf = false;
        }

        engine.settings = reference.settings = s;
        engine.setGainTargets();
        setRampTargets (reference, s);

        const int numSamples = moves.blockSize();
        if (position + numSamples > frames)
            position = 0;

        float* engineChannels[3];
        float* referenceChannels[3];
        for (int j = 0; j < 3; ++j)
        {
            const auto& source = j == 1 ? main.right : main.left;
            engineOut[j].assign (source.begin() + position, source.begin() + position + numSamples);
            referenceOut[j] = engineOut[j];
            engineChannels[j] = engineOut[j].data();
            referenceChannels[j] = referenceOut[j].data();
        }

        const float* sidechain[] = { side.left.data() + position, side.right.data() + position };
        const auto* sidechainArg = setup.sidechainChannels > 0 ? sidechain : nullptr;

        engine.process (engineChannels, setup.mainChannels, sidechainArg, setup.sidechainChannels, numSamples);
        reference.process (referenceChannels, setup.mainChannels, sidechainArg, setup.sidechainChannels, numSamples);

        if (! sameSamples (engineOut, referenceOut, setup.mainChannels, deviation))
        {
            std::printf ("  in call %d (block %d, from frame %d)\n", call, numSamples, position);
            return false;
        }

        if (! samePublishedValues (engine, reference, deviation))
        {
            std::printf ("  after call %d\n", call);
            return false;
        }

        position += numSamples;
    }

    return true;
}
} // namespace

int main()
{
    const double rates[] = { 48000.0, 44100.0, 96000.0 };
    const int channelSetups[][2] = { { 2, 0 }, { 2, 1 }, { 2, 2 }, { 1, 0 }, { 3, 2 } }; // main, sidechain channels

    Deviation deviation;
    std::uint32_t seed = 1;
    int failures = 0;

    for (int mode = 0; mode < qor::Mode::count; ++mode)
        for (int style = 0; style < qor::Style::count; ++style)
            for (const auto& channels : channelSetups)
                for (bool flush : { true, false })
                {
                    const double rate = rates[seed % 3];
                    const SessionSetup setup { mode, style, rate, channels[0], channels[1], flush, Variation::none };
                    failures += runSession (setup, seed++, deviation) ? 0 : 1;
                }

    for (const auto variation : { Variation::switchModeAndStyle, Variation::gateEdge })
        for (const auto& channels : channelSetups)
        {
            const SessionSetup setup { 2, 0, 48000.0, channels[0], channels[1], true, variation };
            failures += runSession (setup, seed++, deviation) ? 0 : 1;
        }

    deviation.report();
    std::printf ("%d failed sessions\n", failures);
    return failures == 0 ? 0 : 1;
}
