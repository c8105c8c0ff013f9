#include "engine/GateThresholdComparison.h"

#include "engine/ExactlyEqual.h"

#include <algorithm>
#include <cmath>

namespace qor
{
void GateThresholdComparison::setThresholdDb (float newThresholdDb) noexcept
{
    if (boundsValid && exactlyEqual (newThresholdDb, thresholdDb))
        return;

    // A NaN threshold gives NaN bounds, which send every decision to the logarithm.
    constexpr double margin = 1.0e-4;
    const double meanSquare = std::pow (10.0, static_cast<double> (newThresholdDb) / 10.0);
    thresholdDb = newThresholdDb;
    lowerBound = static_cast<float> (meanSquare * (1.0 - margin));
    upperBound = static_cast<float> (meanSquare * (1.0 + margin));

    // A floor at or above a bound decides that bound's comparison for every mean square,
    // none being negative: none then lies below the lower one, and every one lies above
    // an upper one under the floor (as the logarithm would tell too, more slowly). A NaN
    // bound stays, deciding nothing.
    if (meanSquareFloor >= lowerBound)
        lowerBound = -1.0f;

    if (meanSquareFloor > upperBound)
        upperBound = -1.0f;

    boundsValid = true;
}

float GateThresholdComparison::levelDb (float m) noexcept { return 10.0f * std::log10 (std::max (m, meanSquareFloor)); }
} // namespace qor
