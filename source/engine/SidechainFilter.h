#pragma once

namespace qor
{
/** Second-order state-variable high-pass in trapezoidal (zero-delay-feedback) form.
    It filters only the detector's copy of the signal, never the audio. */
struct SidechainFilter
{
    static constexpr double cutoffHz = 120.0;

    float g = 0.0f;
    float k = 1.4142271f; // 1 / Q with Q = 0.7071
    float a1 = 0.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
    float ic1eq = 0.0f;
    float ic2eq = 0.0f;

    /** Sets the coefficients for a sample rate (cut-off 120 Hz, at most 0.45 fs)
        and clears the integrators. */
    void setup (double sampleRate) noexcept;

    inline float processHighPass (float x) noexcept
    {
        const float e = x - ic2eq;
        const float band = a1 * ic1eq + a2 * e;
        const float low = ic2eq + a2 * ic1eq + a3 * e;
        ic1eq = 2.0f * band - ic1eq;
        ic2eq = 2.0f * low - ic2eq;
        return x - k * band - low;
    }
};
} // namespace qor
