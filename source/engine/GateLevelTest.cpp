#include "engine/GateLevelTest.h"

#include "engine/ExactlyEqual.h"

#include <cmath>

namespace qor
{
void GateLevelTest::setThresholdDb (float newThresholdDb) noexcept
{
    if (boundsValid && exactlyEqual (newThresholdDb, thresholdDb))
        return;

    // A NaN threshold gives NaN bounds, which send every decision to the logarithm.
    constexpr double margin = 1.0e-4;
    const double meanSquare = std::pow (10.0, static_cast<double> (newThresholdDb) / 10.0);
    thresholdDb = newThresholdDb;
    lowerBound = static_cast<float> (meanSquare * (1.0 - margin));
    upperBound = static_cast<float> (meanSquare * (1.0 + margin));
    boundsValid = true;
}

float GateLevelTest::levelDb (float v) noexcept { return 10.0f * std::log10 (v); }
} // namespace qor
