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

    // What the sample step multiplies by (see highPassStep): 2 a1, 2 a2, 2 a3 and k / 2.
    float twoA1 = 0.0f, twoA2 = 0.0f, twoA3 = 0.0f, halfK = 0.0f;

    /** Sets the coefficients for a sample rate (cut-off 120 Hz, at most 0.45 fs)
        and clears the integrators. */
    void setup (double sampleRate) noexcept;

    /** Clears integrators that a NaN or infinite input has broken. */
    void recoverIfNotFinite() noexcept
    {
        if (! (std::isfinite (ic1eq) && std::isfinite (ic2eq)))
            ic1eq = ic2eq = 0.0f;
    }

    float processHighPass (float x) noexcept { return highPassStep (x, ic1eq, ic2eq, twoA1, twoA2, twoA3, halfK); }

    /** The filter's arithmetic for one sample, written once for any value type with the
        float operators: a float, or a vector that runs several filters side by side in
        its lanes with the very same arithmetic.

        The textbook step forms band = a1 s1 + a2 e and low = s2 + a2 s1 + a3 e, then
        s1 = 2 band - s1, s2 = 2 low - s2 and the output x - k band - low. Doubling is
        exact in floating point and commutes with rounding, so 2 band and 2 low come out
        the same, bit for bit, when formed directly with doubled coefficients, and so does
        k band as (k / 2) (2 band), and low as 2 low / 2. That takes the doubling off the
        chain from one sample's state to the next, which bounds the detector's loop: four
        operations (12 cycles on current cores) instead of five. Only results of overflow
        or in the subnormal range could round differently. */
    template <typename Value>
    static Value highPassStep (Value x, Value& s1, Value& s2, Value twoA1, Value twoA2, Value twoA3,
                               Value halfK) noexcept
    {
        const Value e = x - s2;
        const Value twoBand = twoA1 * s1 + twoA2 * e;
        const Value twoLow = (s2 + s2) + twoA2 * s1 + twoA3 * e;
        s1 = twoBand - s1;
        s2 = twoLow - s2;
        return x - halfK * twoBand - 0.5f * twoLow;
    }
};
} // namespace qor
