#pragma once

#include <algorithm>
#include <cmath>

namespace qor
{
/** Smoothing coefficient c = exp(-1 / (fs * tau)) for a time constant in seconds. */
inline float onePoleCoefficient (float sampleRate, float tauSeconds) noexcept
{
    return std::exp (-1.0f / (sampleRate * tauSeconds));
}

/** Moves a state toward a target with coefficient c: x += (t - x) * (1 - c). */
inline void smoothToward (float& state, float target, float coefficient) noexcept
{
    state = state + (target - state) * (1.0f - coefficient);
}

/** The share 1 - c of the remaining distance that a smoother with coefficient c covers
    per sample, for loops that take it once per call instead of once per sample. */
inline float smoothingStep (float coefficient) noexcept { return 1.0f - coefficient; }

/** smoothToward with the share (1 - c) already taken: the same arithmetic, the same result. */
inline float smoothedBy (float state, float target, float step) noexcept { return state + (target - state) * step; }

/** The square of a level held below the square root of the largest float, so that the
    square of any finite sample stays finite: an infinite mean square would turn into NaN. */
inline float heldSquare (float level) noexcept
{
    constexpr float largestSquarableLevel = 1.0e19f;
    const float held = level < largestSquarableLevel ? level : largestSquarableLevel;
    return held * held;
}

constexpr float minDb = -120.0f;

/** 20 log10 of a linear amplitude, floored at -120 dB (and -120 for 0). */
inline float amplitudeToDb (float amplitude) noexcept
{
    return amplitude > 0.0f ? std::max (20.0f * std::log10 (amplitude), minDb) : minDb;
}
} // namespace qor
