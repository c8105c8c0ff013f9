#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace qor
{
// log10 and 10^x of floats as plain inline arithmetic. std::log10 and std::pow are
// opaque library calls made one sample at a time; these inline into the engine's loops
// over a chunk, which the compiler then vectorises, four samples at a time. Both stay
// within two units in the last place of the exact result (mostly within half of one),
// as close as the library's own float functions.
//
// Choices are made between values that the arithmetic needs anyway, or on integer bits:
// a choice next to the arithmetic would let the compiler move the arithmetic into a
// branch, and it does not vectorise branches of arithmetic that may raise an exception.

namespace inlineMathDetail
{
    template <typename To, typename From>
    To bitCast (From value) noexcept
    {
        static_assert (sizeof (To) == sizeof (From));
        To result;
        std::memcpy (&result, &value, sizeof result);
        return result;
    }

    /** c0 + x (c1 + x (c2 + ...)), Horner's scheme written out at compile time. */
    template <typename... Higher>
    float polynomial (float x, float c0, Higher... higher) noexcept
    {
        if constexpr (sizeof...(higher) == 0)
            return c0;
        else
            return c0 + x * polynomial (x, higher...);
    }

    // log10(2) = log10Of2High + log10Of2Low, the high part short enough that its product
    // with an exponent of up to 8 bits is exact.
    constexpr float log10Of2High = 0.301025390625f;
    constexpr float log10Of2Low = 4.60503898e-6f;
} // namespace inlineMathDetail

/** log10 of a positive normal float; +inf and NaN come back unchanged. A denormal or 0
    gives some value below -37.9 (log10 of the smallest normal float), which is all that
    a level floored at -120 dB needs to know. Not for negative arguments. */
inline float inlineLog10 (float x) noexcept
{
    using namespace inlineMathDetail;

    // x = 2^e * m with m in [sqrt(1/2), sqrt(2)), from the bits by integer arithmetic
    // alone: subtracting the bits of sqrt(1/2) carries into the exponent field exactly
    // when the mantissa reaches sqrt(2). (Unsigned, so that nothing overflows.)
    const auto bits = bitCast<std::uint32_t> (x);
    const std::uint32_t offset = bits - 0x3f3504f3u;
    const auto e = static_cast<float> (static_cast<std::int32_t> (offset) >> 23);
    const auto m = bitCast<float> (bits - (offset & 0xff800000u));

    // ln m = ln(1 + f) = f - (f^2/2 - s (f^2/2 + R)) with s = f / (2 + f), |s| < 0.172,
    // and R = 2 s^2/3 + 2 s^4/5 + ... (five terms, error below 1e-10): the leading f is
    // exact, so the rounding errors stay in the small terms.
    const float f = m - 1.0f;
    const float s = f / (2.0f + f);
    const float z = s * s;
    const float halfSquare = 0.5f * f * f;
    const float r = z * polynomial (z, 2.0f / 3.0f, 2.0f / 5.0f, 2.0f / 7.0f, 2.0f / 9.0f, 2.0f / 11.0f);
    const float lnM = f - (halfSquare - s * (halfSquare + r));

    constexpr float log10OfE = 0.434294482f;
    const float result = e * log10Of2High + (e * log10Of2Low + lnM * log10OfE);

    // Adds 0, or +inf or NaN itself.
    return result + (x <= std::numeric_limits<float>::max() ? 0.0f : x);
}

/** 10^x for |x| <= 37.9, where 10^x is a normal float; beyond, 10^(+-37.9). NaN is kept. */
inline float inlinePow10 (float x) noexcept
{
    using namespace inlineMathDetail;

    constexpr std::uint32_t limitBits = 0x4217999au; // 37.9f
    const auto bits = bitCast<std::uint32_t> (x);
    const bool beyondLimit = (bits & 0x7fffffffu) > limitBits;
    const auto limited = bitCast<float> (beyondLimit ? (bits & 0x80000000u) | limitBits : bits);

    // 10^x = 2^n * 10^r with n = round(x log2(10)) and |r| <= log10(2) / 2; adding 1.5 * 2^23
    // rounds to the integer n, which then sits in the low bits. r is exact to a unit
    // in its last place because log10(2) is taken in two parts (Cody and Waite).
    constexpr float roundingShift = 12582912.0f;
    const float shifted = limited * 3.32192809f + roundingShift;
    const float n = shifted - roundingShift;
    const float r = (limited - n * log10Of2High) - n * log10Of2Low;

    // 10^r = e^(r ln 10) by eight terms of its Taylor series (error below 1e-8), then
    // 2^n is added to the exponent bits. The terms above the linear one go in pairs
    // joined by r^2 and r^4 (Estrin's scheme), and the leading 1 comes last, as in
    // Horner's scheme, which keeps the rounding as small as Horner's: a chain of four
    // multiply-adds where Horner's has seven, which a short chunk (a single vector of
    // samples) waits for.
    const float r2 = r * r;
    const float r4 = r2 * r2;
    const float p23 = 2.65094906f + 2.03467859f * r;
    const float p45 = 1.17125515f + 0.539382929f * r;
    const float p67 = 0.206995849f + 0.0680893651f * r;
    const float higher = r2 * p23 + r4 * (p45 + r2 * p67);
    const float p = 1.0f + (2.30258509f * r + higher);
    const auto scaled = bitCast<float> (bitCast<std::uint32_t> (p) + (bitCast<std::uint32_t> (shifted) << 23));

    // Adds 0, or NaN itself.
    return scaled + (std::isnan (x) ? x : 0.0f);
}
} // namespace qor
