#include "support/VocalSignal.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace qor::test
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

        double uniform (double low, double high) { return low + (high - low) * (engine() >> 8) * (1.0 / 16777216.0); }
        double noise() { return uniform (-1.0, 1.0); }
        bool chance (double p) { return uniform (0.0, 1.0) < p; }

    private:
        std::mt19937 engine;
    };

    double dbToGain (double db) { return std::pow (10.0, db / 20.0); }

    /** Adds one voiced syllable (a few harmonics with vibrato and some breath under an
        attack-decay envelope), scaled to the given peak level, to both channels from
        frame start on. */
    void addSyllable (StereoSignal& s, Random& random, double rate, int start, int length, double peakDb)
    {
        const double pitch = random.uniform (110.0, 260.0);
        const double attack = random.uniform (0.005, 0.03) * rate;
        const double brightness = random.uniform (0.4, 0.8);
        std::vector<double> syllable (static_cast<size_t> (length));
        double phase = 0.0, peak = 1.0e-9;

        for (size_t i = 0; i < syllable.size(); ++i)
        {
            const double t = static_cast<double> (i) / rate;
            const double envelope = std::min (1.0, static_cast<double> (i) / attack) * std::exp (-2.0 * i / length);
            phase += twoPi * pitch * (1.0 + 0.015 * std::sin (twoPi * 5.5 * t)) / rate;

            double voice = 0.0;
            for (int h = 1; h <= 8; ++h)
                voice += std::pow (brightness, h - 1) * std::sin (h * phase);

            syllable[i] = envelope * (voice + 0.1 * random.noise());
            peak = std::max (peak, std::abs (syllable[i]));
        }

        const double scale = dbToGain (peakDb) / peak;

        for (size_t i = 0; i < syllable.size() && start + static_cast<int> (i) < s.getNumFrames(); ++i)
        {
            const double x = scale * syllable[i];
            s.left[static_cast<size_t> (start) + i] += static_cast<float> (x);
            s.right[static_cast<size_t> (start) + i] += static_cast<float> (0.9 * x + 0.02 * scale * random.noise());
        }
    }

    /** A short low-frequency thump, which the detector's high-pass mostly removes. */
    void addPlosive (StereoSignal& s, Random& random, double rate, int start)
    {
        const double peak = dbToGain (random.uniform (-20.0, -8.0));
        const int length = static_cast<int> (0.04 * rate);

        for (int i = 0; i < length && start + i < s.getNumFrames(); ++i)
        {
            const double x = peak * std::sin (twoPi * 40.0 * i / rate) * std::exp (-8.0 * i / length);
            s.left[static_cast<size_t> (start + i)] += static_cast<float> (x);
            s.right[static_cast<size_t> (start + i)] += static_cast<float> (x);
        }
    }

    /** Noise at a level in dBFS on both channels, independent per channel. */
    void addNoise (StereoSignal& s, Random& random, int start, int length, double levelDb)
    {
        const double level = dbToGain (levelDb);

        for (int i = 0; i < length && start + i < s.getNumFrames(); ++i)
        {
            s.left[static_cast<size_t> (start + i)] += static_cast<float> (level * random.noise());
            s.right[static_cast<size_t> (start + i)] += static_cast<float> (level * random.noise());
        }
    }

    /** A phrase of three to eight syllables around one level, some of them separated by
        breaths; returns the frame after it. */
    int addPhrase (StereoSignal& s, Random& random, double rate, int position)
    {
        const double phraseDb = random.uniform (-12.0, -2.0);
        const int syllables = static_cast<int> (random.uniform (3.0, 9.0));

        for (int k = 0; k < syllables; ++k)
        {
            if (random.chance (0.15))
                addPlosive (s, random, rate, position);

            const int length = static_cast<int> (random.uniform (0.08, 0.3) * rate);
            addSyllable (s, random, rate, position, length, std::min (phraseDb + random.uniform (-5.0, 2.0), -0.5));
            position += length;

            if (random.chance (0.4))
            {
                const int breath = static_cast<int> (random.uniform (0.02, 0.08) * rate);
                addNoise (s, random, position, breath, random.uniform (-65.0, -50.0));
                position += breath;
            }
        }

        return position;
    }
} // namespace

StereoSignal makeVocalSignal (double sampleRate, double seconds, std::uint32_t seed)
{
    Random random (seed);
    const auto frames = static_cast<size_t> (seconds * sampleRate);
    StereoSignal s { std::vector<float> (frames, 0.0f), std::vector<float> (frames, 0.0f) };

    for (int position = 0; position < s.getNumFrames();)
    {
        position = addPhrase (s, random, sampleRate, position);

        // A pause between phrases: room noise or digital silence.
        const int pause = static_cast<int> (random.uniform (0.15, 0.7) * sampleRate);

        if (! random.chance (0.4))
            addNoise (s, random, position, pause, random.uniform (-80.0, -68.0));

        position += pause;
    }

    return s;
}
} // namespace qor::test
