/*
 * Derives the sidechain filter's coefficients from the sample rate and clears its state.
 */
#include "engine/SidechainFilter.h"

#include <algorithm>
#include <cmath>

namespace qor
{
void SidechainFilter::setup (double sampleRate) noexcept
{
    constexpr double pi = 3.14159265358979323846;
    // Keeps the cutoff below half the sample rate, where the tangent would grow without bound.
    const double fc = std::min (0.45 * sampleRate, cutoffHz);

    g = static_cast<float> (std::tan (pi * fc / sampleRate));
    k = 1.4142271f;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
    twoA1 = 2.0f * a1;
    twoA2 = 2.0f * a2;
    twoA3 = 2.0f * a3;
    halfK = 0.5f * k;
    ic1eq = 0.0f;
    ic2eq = 0.0f;
}
} // namespace qor
