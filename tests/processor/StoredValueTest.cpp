// Numbers read from saved states and preset files, which come from outside the program.

#include "processor/StoredValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace
{
constexpr auto infinity = std::numeric_limits<double>::infinity();

struct NumberCase
{
    const char* text;
    std::optional<double> whole; // finiteNumberIn
    double leading;              // leadingNumberIn
};

// Exponents of ten or more digits overflow the framework's own reader (undefined
// behaviour, caught by the sanitizer build): they must read as infinity or zero, and
// as zero after a zero.
const std::vector<NumberCase> numberCases {
    { "2.5", 2.5, 2.5 },
    { "  -18  ", -18.0, -18.0 },
    { "+4", 4.0, 4.0 },
    { "1e3", 1000.0, 1000.0 },
    { "5e+0000000000003", 5000.0, 5000.0 },
    { "1e3999999999999", std::nullopt, infinity },
    { "-1e3999999999999", std::nullopt, -infinity },
    { "1e-3999999999999", 0.0, 0.0 },
    { "1e3999999999999 dB", std::nullopt, infinity },
    { "2.0abc", std::nullopt, 2.0 },
    { "loud", std::nullopt, 0.0 },
    { "", std::nullopt, 0.0 },
    { "nan", std::nullopt, std::nan ("") },
    { "-inf", std::nullopt, -infinity },
    // A zero stays zero under any exponent, which the framework's reader alone misses.
    { "0e400", 0.0, 0.0 },
    { "-0.000e99999", -0.0, -0.0 },
    { "0.0E+3999999999999", 0.0, 0.0 },
    { "0e400 dB", std::nullopt, 0.0 },
    { "0e", std::nullopt, 0.0 },
    { "1e400", std::nullopt, infinity },
};

TEST (StoredValue, NumbersReadAsTheFrameworkReadsThemWithoutOverflow)
{
    for (const auto& c : numberCases)
    {
        const auto whole = qor::finiteNumberIn (c.text);
        EXPECT_EQ (whole.has_value(), c.whole.has_value()) << c.text;

        if (whole.has_value() && c.whole.has_value())
        {
            EXPECT_DOUBLE_EQ (*whole, *c.whole) << c.text;
        }

        const auto leading = qor::leadingNumberIn (c.text);

        if (std::isnan (c.leading))
            EXPECT_TRUE (std::isnan (leading)) << c.text;
        else
            EXPECT_DOUBLE_EQ (leading, c.leading) << c.text;
    }
}
} // namespace
