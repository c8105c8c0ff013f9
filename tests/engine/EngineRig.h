#pragma once

#include "engine/DynamicsEngine.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace qor::test
{
using Signal = std::vector<float>;

constexpr double rate48k = 48000.0;

inline int samplesFor (double seconds, double rate = rate48k) { return (int) std::lround (seconds * rate); }

inline Signal constant (float value, int count) { return Signal ((size_t) count, value); }

inline Signal silence (int count) { return constant (0.0f, count); }

inline Signal sine (float amplitude, double hz, int count, double rate = rate48k)
{
    Signal s ((size_t) count);

    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * (double) i / rate);

    return s;
}

/** Uniform white noise between -amplitude and amplitude, the same for the same seed. */
inline Signal noise (float amplitude, int count, unsigned seed = 7)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> uniform (-amplitude, amplitude);
    Signal s ((size_t) count);

    for (auto& x : s)
        x = uniform (random);

    return s;
}

inline float dbToGain (double db) { return (float) std::pow (10.0, db / 20.0); }

inline double gainToDb (double gain) { return 20.0 * std::log10 (gain); }

/** Settings whose detector hears the signal unfiltered, so DC levels read exactly. */
inline EngineSettings unfiltered (int mode)
{
    EngineSettings s;
    s.mode = mode;
    s.sidechainHpf = false;
    return s;
}

/** A prepared engine fed with whole signals, split into calls the way a host's blocks are. */
struct EngineRig
{
    explicit EngineRig (const EngineSettings& s = {}, double rate = rate48k, int channels = 2, int maxBlock = 512)
    {
        engine.settings = s;
        engine.prepare (rate, channels, maxBlock);
    }

    /** New settings and ramp targets, as the processor hands them over once per host block. */
    void apply (const EngineSettings& s)
    {
        engine.settings = s;
        engine.setGainTargets();
    }

    /** Processes the channels in place in calls of at most `piece` samples (0: the prepared maximum).
        An empty sidechain list passes no sidechain. */
    void run (std::vector<Signal>& channels, const std::vector<Signal>& sidechain = {}, int piece = 0)
    {
        const int total = channels.empty() ? 0 : (int) channels.front().size();
        const int step = piece > 0 ? piece : engine.getMaxBlockSize();
        std::vector<float*> main (channels.size());
        std::vector<const float*> side (sidechain.size());

        for (int offset = 0; offset < total; offset += step)
        {
            for (size_t j = 0; j < main.size(); ++j)
                main[j] = channels[j].data() + offset;

            for (size_t j = 0; j < side.size(); ++j)
                side[j] = sidechain[j].data() + offset;

            engine.process (main.data(), (int) main.size(), side.empty() ? nullptr : side.data(), (int) side.size(),
                            std::min (step, total - offset));
        }
    }

    /** Processes one channel and returns the result. */
    Signal runMono (Signal mono, int piece = 0)
    {
        std::vector<Signal> channels { std::move (mono) };
        run (channels, {}, piece);
        return std::move (channels.front());
    }

    /** Feeds one channel one sample per call and returns what `read` sees after each call. */
    template <typename Read>
    std::vector<float> readEachSample (const Signal& mono, Read read)
    {
        std::vector<float> seen;
        seen.reserve (mono.size());

        for (float x : mono)
        {
            runMono ({ x });
            seen.push_back ((float) read());
        }

        return seen;
    }

    /** Takes the gain-reduction peak the way the editor does, leaving 0 behind. */
    float takeReductionPeak() { return engine.gainReductionPeakDb.exchange (0.0f); }

    DynamicsEngine engine;
};
} // namespace qor::test
