#include "engine/InlineMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace qor;

namespace
{
/** A float's place among all floats, in order: neighbouring floats differ by 1, and the
    distance between two places counts units in the last place. */
std::int64_t placeOf (float f)
{
    std::int32_t bits;
    std::memcpy (&bits, &f, sizeof bits);
    return bits < 0 ? std::int64_t { std::numeric_limits<std::int32_t>::min() } - bits : bits;
}

float floatAt (std::int64_t place)
{
    const auto bits = static_cast<std::int32_t> (place < 0 ? std::numeric_limits<std::int32_t>::min() - place : place);
    float f;
    std::memcpy (&f, &bits, sizeof f);
    return f;
}

struct WorstError
{
    std::int64_t ulps = 0;
    float at = 0.0f;
};

/** The largest distance in units in the last place between a function and the exact value
    rounded to float, over every step-th float from first to last. */
template <typename Function, typename Exact>
WorstError worstOver (float first, float last, std::int64_t step, Function function, Exact exact)
{
    WorstError worst;

    for (auto place = placeOf (first); place <= placeOf (last); place += step)
    {
        const float x = floatAt (place);
        const auto ulps = std::abs (placeOf (function (x)) - placeOf (static_cast<float> (exact (double { x }))));

        if (ulps > worst.ulps)
            worst = { ulps, x };
    }

    return worst;
}
} // namespace

// The gains take 10^x over every level the engine can reach; the compressor takes log10
// over every positive normal detector value.
TEST (InlineMath, StaysWithinItsUnitsInTheLastPlace)
{
    const auto pow10 = worstOver (-37.9f, 37.9f, 613, inlinePow10, [] (double x) { return std::pow (10.0, x); });
    EXPECT_LE (pow10.ulps, 1) << "10^x at " << pow10.at;

    const auto log10 = worstOver (std::numeric_limits<float>::min(), std::numeric_limits<float>::max(), 211,
                                  inlineLog10, [] (double x) { return std::log10 (x); });
    EXPECT_LE (log10.ulps, 2) << "log10 at " << log10.at;
}

TEST (InlineMath, KeepsItsEdges)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<float>::infinity();

    EXPECT_TRUE (std::isnan (inlinePow10 (nan)));
    EXPECT_EQ (inlinePow10 (0.0f), 1.0f);
    EXPECT_EQ (inlinePow10 (1000.0f), inlinePow10 (37.9f));
    EXPECT_EQ (inlinePow10 (-infinity), inlinePow10 (-37.9f));
    EXPECT_GT (inlinePow10 (-37.9f), 0.0f);
    EXPECT_TRUE (std::isnormal (inlinePow10 (-37.9f)));

    EXPECT_EQ (inlineLog10 (1.0f), 0.0f);
    EXPECT_EQ (inlineLog10 (infinity), infinity);
    EXPECT_TRUE (std::isnan (inlineLog10 (nan)));
    EXPECT_LT (inlineLog10 (0.0f), -37.9f);
    EXPECT_LT (inlineLog10 (1.0e-40f), -37.9f);
}
