#pragma once

#include <cmath>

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

    /** Clears integrators that a NaN or infinite input has broken. */
    void recoverIfNotFinite() noexcept
    {
        if (! (std::isfinite (ic1eq) && std::isfinite (ic2eq)))
            ic1eq = ic2eq = 0.0f;
    }

    float processHighPass (float x) noexcept { return highPassStep (x, ic1eq, ic2eq, a1, a2, a3, k); }

    /** The filter's arithmetic for one sample, written once for any value type with the
        float operators: a float, or a vector that runs several filters side by side in
        its lanes with the very same arithmetic. */
    template <typename Value>
    static Value highPassStep (Value x, Value& s1, Value& s2, Value a1, Value a2, Value a3, Value k) noexcept
    {
        const Value e = x - s2;
        const Value band = a1 * s1 + a2 * e;
        const Value low = s2 + a2 * s1 + a3 * e;
        s1 = 2.0f * band - s1;
        s2 = 2.0f * low - s2;
        return x - k * band - low;
    }
};
} // namespace qor
