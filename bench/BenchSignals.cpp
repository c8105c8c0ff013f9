/*
 * Builds repeatable stereo test takes from one seed. Band-passed pink noise is shaped into a mono
 * voice and scaled to a peak of 1, then set to the take's level, copied to a softer right channel
 * and laid over a separate noise floor per channel. In the two burst takes this mix stops after
 * one second, and zeros or denormals follow. For the same seed and length, busy and quiet share
 * voice and noise and differ only in gain.
 */
#include "BenchSignals.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace qor::bench
{
namespace
{
    constexpr double pi = 3.141592653589793;

    double dbToGain (double db) { return std::pow (10.0, db / 20.0); }

    /** White noise from a generator whose sequence the standard fixes. */
    class White
    {
    public:
        explicit White (std::uint32_t seed)
            : engine (seed)
        {
        }

        // The top 24 of 32 random bits map to -1 up to just below 1: 0 gives -1, 8388608 gives 0.
        // The arithmetic is spelled out because the standard leaves the algorithms of its
        // distributions open.
        double next() { return (engine() >> 8) * (2.0 / 16777216.0) - 1.0; }

    private:
        std::mt19937 engine;
    };

    /** Pink noise by a sum of first-order low-passes (the usual three-pole weighting). */
    class Pink
    {
    public:
        explicit Pink (std::uint32_t seed)
            : white (seed)
        {
        }

        double next()
        {
            const double w = white.next();
            b0 = 0.99765 * b0 + w * 0.0990460;
            b1 = 0.96300 * b1 + w * 0.2965164;
            b2 = 0.57000 * b2 + w * 1.0526913;
            return (b0 + b1 + b2 + w * 0.1848) * 0.2;
        }

    private:
        White white;
        double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    };

    /** A one-pole smoother of the given cut-off, for a plain band-pass. */
    class OnePoleLowPass
    {
    public:
        // The factor a is the share of the gap to the input closed per sample: at 48 kHz about
        // 0.032 for 250 Hz and 0.37 for 3500 Hz.
        OnePoleLowPass (double cutoffHz, double sampleRate)
            : a (1.0 - std::exp (-2.0 * pi * cutoffHz / sampleRate))
        {
        }

        double next (double x) { return y += (x - y) * a; }

    private:
        double a, y = 0.0;
    };

    /** The voice of the busy take, peak-normalised to 1 within the phrases. */
    std::vector<double> makeVoice (double rate, size_t frames, std::uint32_t seed)
    {
        Pink pink (seed);
        OnePoleLowPass bassCut (250.0, rate), top1 (3500.0, rate), top2 (3500.0, rate);
        std::vector<double> voice (frames);
        // Starts above zero so that an empty or silent voice is not divided by zero.
        double peak = 1.0e-9;

        for (size_t i = 0; i < frames; ++i)
        {
            const double t = static_cast<double> (i) / rate;
            const double p = pink.next();
            // Subtracting the low-pass leaves what lies above 250 Hz. The filters also run through
            // the pauses, so their state carries on into the next phrase.
            const double band = top2.next (top1.next (p - bassCut.next (p)));
            const bool inPhrase = std::fmod (t, 2.5) < 1.25;
            // Squaring folds the negative half-cycles up, so each half-cycle is one syllable.
            const double syllable = std::pow (std::sin (pi * 4.3 * t), 2.0);
            voice[i] = inPhrase ? band * syllable : 0.0;
            peak = std::max (peak, std::abs (voice[i]));
        }

        // The peak is taken over the whole length, so another duration can scale the same seed
        // differently.
        for (auto& v : voice)
            v /= peak;

        return voice;
    }
} // namespace

const char* takeName (Take take) noexcept
{
    switch (take)
    {
        case Take::busy:
            return "busy";
        case Take::quiet:
            return "quiet";
        case Take::silenceAfterBurst:
            return "silence after burst";
        case Take::denormalAfterBurst:
            return "denormals after burst";
    }

    return "";
}

StereoSignal makeTake (Take take, double sampleRate, double seconds, std::uint32_t seed)
{
    const auto frames = static_cast<size_t> (seconds * sampleRate);
    const auto voice = makeVoice (sampleRate, frames, seed);
    White floorLeft (seed + 1), floorRight (seed + 2), tail (seed + 3);

    const double voiceGain = dbToGain (take == Take::quiet ? -40.0 : -6.0);
    const double rightGain = dbToGain (-2.0);
    const double floorGain = dbToGain (take == Take::quiet ? -90.0 : -60.0);
    // One second in frames; a take no longer than that has no tail.
    const auto burstEnd = static_cast<size_t> (sampleRate);
    const bool burstOnly = take == Take::silenceAfterBurst || take == Take::denormalAfterBurst;

    StereoSignal s { std::vector<float> (frames), std::vector<float> (frames) };

    for (size_t i = 0; i < frames; ++i)
    {
        if (burstOnly && i >= burstEnd)
        {
            // Denormals of either sign, around 1e-40, or plain zeros.
            const float denormal = static_cast<float> (tail.next() * 1.0e-40);
            // The cast above keeps denormals only while the thread does not flush them to zero, so
            // a take has to be built before that mode is switched on.
            s.left[i] = take == Take::denormalAfterBurst ? denormal : 0.0f;
            s.right[i] = take == Take::denormalAfterBurst ? -denormal : 0.0f;
            continue;
        }

        const double v = voiceGain * voice[i];
        s.left[i] = static_cast<float> (v + floorGain * floorLeft.next());
        s.right[i] = static_cast<float> (rightGain * v + floorGain * floorRight.next());
    }

    return s;
}
} // namespace qor::bench
