#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace qor
{
// log10 and 10^x of floats by plain arithmetic in double precision. std::log10 and
// std::pow are opaque library calls made one sample at a time; these inline into the
// engine's loops over a chunk, which the compiler then vectorises. Working in double
// leaves an error some thousand times below float resolution, so the rounded result is
// the correctly rounded float nearly always and otherwise one unit in the last place off,
// as close to the true value as the library's own.

namespace doubleMathDetail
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
    double polynomial (double x, double c0, Higher... higher) noexcept
    {
        if constexpr (sizeof...(higher) == 0)
            return c0;
        else
            return c0 + x * polynomial (x, higher...);
    }
} // namespace doubleMathDetail

/** log10 of a positive normal float; +inf and NaN come back unchanged. A denormal or 0
    gives some value below -37.9 (log10 of the smallest normal float), which is all that
    a level floored at -120 dB needs to know. Not for negative arguments. */
inline float log10ViaDouble (float x) noexcept
{
    using doubleMathDetail::bitCast;
    using doubleMathDetail::polynomial;

    // x = 2^e * m with m in [sqrt(1/2), sqrt(2)), taken from the bits by integer
    // arithmetic alone: subtracting the bits of sqrt(1/2) carries into the exponent field
    // exactly when the mantissa reaches sqrt(2). (Unsigned, so that nothing overflows.)
    constexpr std::uint32_t rootHalfBits = 0x3f3504f3u;
    const auto bits = bitCast<std::uint32_t> (x);
    const std::uint32_t offset = bits - rootHalfBits;
    const std::int32_t e = static_cast<std::int32_t> (offset) >> 23;
    const auto m = bitCast<float> (bits - (offset & 0xff800000u));

    // ln m = 2 atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172; six terms of its series
    // leave an error below 2e-11.
    const double s = (static_cast<double> (m) - 1.0) / (static_cast<double> (m) + 1.0);
    const double series = polynomial (s * s, 1.0, 1.0 / 3.0, 1.0 / 5.0, 1.0 / 7.0, 1.0 / 9.0, 1.0 / 11.0);

    constexpr double log10Of2 = 0.301029995663981195214;
    constexpr double log10OfE = 0.434294481903251827651;
    const double result = static_cast<double> (e) * log10Of2 + 2.0 * s * series * log10OfE;

    // Adding 0, or +inf or NaN themselves, instead of choosing between two results keeps
    // the arithmetic unconditional: a choice would let the compiler move the arithmetic
    // into a branch, and it does not vectorise branches of arithmetic that may trap.
    return static_cast<float> (result) + (x <= std::numeric_limits<float>::max() ? 0.0f : x);
}

/** 10^x of a float, for every float (0 below the float range, +inf above it, NaN kept). */
inline float pow10ViaDouble (float x) noexcept
{
    using doubleMathDetail::bitCast;
    using doubleMathDetail::polynomial;

    // 10^x = 2^t with t = x log2(10) = n + f, n an integer and |f| <= 1/2. |x| is first
    // limited to 90, which keeps 2^n a normal double and still gives 0 or +inf as a float;
    // the limit works on the bits because a choice between floats and a constant stops
    // the compiler from vectorising.
    constexpr std::uint32_t ninetyBits = 0x42b40000u;
    const auto bits = bitCast<std::uint32_t> (x);
    const bool beyondNinety = (bits & 0x7fffffffu) > ninetyBits;
    const auto limited = bitCast<float> (beyondNinety ? (bits & 0x80000000u) | ninetyBits : bits);
    constexpr double log2Of10 = 3.32192809488736234787;
    const double t = static_cast<double> (limited) * log2Of10;

    // Adding 1.5 * 2^52 rounds t to the integer n, which then sits in the low bits.
    constexpr double roundingShift = 6755399441055744.0;
    const double shifted = t + roundingShift;
    const double n = shifted - roundingShift;

    // 2^f = e^y with y = f ln 2, |y| < 0.35, by ten terms of its Taylor series (error
    // below 1e-11); 2^n is then added to the exponent bits.
    constexpr double ln2 = 0.693147180559945309417;
    const double y = (t - n) * ln2;
    const double series = polynomial (y, 1.0, 1.0, 1.0 / 2.0, 1.0 / 6.0, 1.0 / 24.0, 1.0 / 120.0, 1.0 / 720.0,
                                      1.0 / 5040.0, 1.0 / 40320.0, 1.0 / 362880.0);

    const auto scaled = bitCast<std::uint64_t> (series) + (bitCast<std::uint64_t> (shifted) << 52);

    // Adding 0, or NaN itself, keeps the arithmetic unconditional (see log10ViaDouble).
    return static_cast<float> (bitCast<double> (scaled)) + (std::isnan (x) ? x : 0.0f);
}
} // namespace qor
