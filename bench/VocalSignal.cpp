/*
 * Synthesises a vocal-like stereo signal by walking a write position from start to end. Each turn
 * adds either a pause or a syllable, sometimes with a thump under its start, and then moves the
 * position on. All choices and noise come from one generator in call order, so adding, removing or
 * reordering a draw changes everything after it. The helpers add to the zeroed buffers instead of
 * overwriting them, because neighbouring sounds may overlap.
 */
#include "VocalSignal.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace qor::bench
{
namespace
{
    constexpr double twoPi = 6.283185307179586;

    /** Uniform numbers from a generator whose sequence the standard fixes, so the
        signal is the same with every standard library. */
    class Random
    {
    public:
        explicit Random (std::uint32_t seed)
            : engine (seed)
        {
        }

        // The 24-bit fraction stays below 1, so before rounding the result runs from low up to,
        // but not including, high.
        double uniform (double low, double high) { return low + (high - low) * (engine() >> 8) * (1.0 / 16777216.0); }
        double noise() { return uniform (-1.0, 1.0); }
        // Since the draw is below 1, p = 0 never succeeds and p = 1 always does.
        bool chance (double p) { return uniform (0.0, 1.0) < p; }

    private:
        std::mt19937 engine;
    };

    double dbToGain (double db) { return std::pow (10.0, db / 20.0); }

    /** Adds one voiced syllable (a few harmonics with vibrato under an attack-decay
        envelope) to both channels from frame start on. */
    void addSyllable (StereoSignal& s, Random& random, double rate, int start, int length)
    {
        // A scale rather than a ceiling: at brightness 0.8 the amplitudes of the eight harmonics
        // add up to about 4.2.
        const double peak = dbToGain (random.uniform (-32.0, -2.0));
        const double pitch = random.uniform (110.0, 260.0);
        // Held in frames: 240 to 1440 at 48 kHz.
        const double attack = random.uniform (0.005, 0.03) * rate;
        const double brightness = random.uniform (0.4, 0.8);
        double phase = 0.0;

        for (int i = 0; i < length && start + i < s.getNumFrames(); ++i)
        {
            const double t = i / rate;
            // A linear rise multiplied by a decay that reaches exp(-3), about 0.05, at the end of
            // the syllable.
            const double envelope = std::min (1.0, i / attack) * std::exp (-3.0 * i / length);
            // The phase is accumulated, so the vibrato bends the pitch by up to 1.5 % without a
            // jump in the waveform.
            phase += twoPi * pitch * (1.0 + 0.015 * std::sin (twoPi * 5.5 * t)) / rate;

            double voice = 0.0;
            for (int h = 1; h <= 8; ++h)
                voice += std::pow (brightness, h - 1) * std::sin (h * phase);

            const double breath = 0.05 * random.noise();
            const double x = peak * envelope * (0.45 * voice + breath);
            s.left[static_cast<size_t> (start + i)] += static_cast<float> (x);
            // The right channel draws its own noise, so the two are closely related but not scaled
            // copies.
            s.right[static_cast<size_t> (start + i)] += static_cast<float> (0.9 * x + 0.02 * peak * random.noise());
        }
    }

    /** A short low-frequency thump, which the detector's high-pass mostly removes. */
    void addPlosive (StereoSignal& s, Random& random, double rate, int start)
    {
        const double peak = dbToGain (random.uniform (-20.0, -8.0));
        const int length = static_cast<int> (0.04 * rate);

        for (int i = 0; i < length && start + i < s.getNumFrames(); ++i)
        {
            // In 40 ms the sine makes 1.6 cycles while the decay falls to exp(-8), about 0.0003,
            // so the cut at the end is inaudible.
            const double x = peak * std::sin (twoPi * 40.0 * i / rate) * std::exp (-8.0 * i / length);
            s.left[static_cast<size_t> (start + i)] += static_cast<float> (x);
            s.right[static_cast<size_t> (start + i)] += static_cast<float> (x);
        }
    }

    /** A pause: room noise between -78 and -60 dBFS, or digital silence. */
    void addPause (StereoSignal& s, Random& random, int start, int length)
    {
        // Adding nothing leaves the zeros in place, though the tail of the previous syllable may
        // still reach into the pause.
        if (random.chance (0.3))
            return;

        const double level = dbToGain (random.uniform (-78.0, -60.0));

        for (int i = 0; i < length && start + i < s.getNumFrames(); ++i)
        {
            s.left[static_cast<size_t> (start + i)] += static_cast<float> (level * random.noise());
            s.right[static_cast<size_t> (start + i)] += static_cast<float> (level * random.noise());
        }
    }
} // namespace

StereoSignal makeVocalSignal (double sampleRate, double seconds, std::uint32_t seed)
{
    Random random (seed);
    const auto frames = static_cast<size_t> (seconds * sampleRate);
    StereoSignal s{std::vector<float> (frames, 0.0f), std::vector<float> (frames, 0.0f)};

    // Each turn has to move the position or the loop would not end; at 48 kHz the shortest step is
    // a pause of 2400 frames.
    for (int position = 0; position < s.getNumFrames();)
    {
        if (random.chance (0.25))
        {
            const int pause = static_cast<int> (random.uniform (0.05, 0.5) * sampleRate);
            addPause (s, random, position, pause);
            position += pause;
            continue;
        }

        if (random.chance (0.15))
            addPlosive (s, random, sampleRate, position);

        const int length = static_cast<int> (random.uniform (0.08, 0.4) * sampleRate);
        addSyllable (s, random, sampleRate, position, length);
        // Advancing by 70 to 100 % of the length lets syllables overlap: after 10000 frames at 0.7
        // the next starts 3000 frames early.
        position += static_cast<int> (length * random.uniform (0.7, 1.0));
    }

    return s;
}
} // namespace qor::bench
