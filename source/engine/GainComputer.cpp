/*
 * Works out the compressor's static soft-knee gain reduction in dB, case by case, from the
 * detector level and the curve's settings.
 */
#include "engine/GainComputer.h"

#include <algorithm>

namespace qor
{
float computeGainReduction (float levelDb, float thresholdDb, float ratio, float kneeDb) noexcept
{
    const float width = std::max (kneeDb, 0.0f);
    const float over = levelDb - thresholdDb;
    const float slope = 1.0f - 1.0f / std::max (ratio, 1.0f);

    if (width > 0.01f)
    {
        if (over <= -width / 2.0f)
            return 0.0f;

        if (over < width / 2.0f)
        {
            const float intoKnee = over + width / 2.0f;
            // Ratio 4, knee 6, level at the threshold: 0.75 * 3 * 3 / 12 = 0.5625 dB.
            return slope * intoKnee * intoKnee / (2.0f * width);
        }
    }

    return over > 0.0f ? slope * over : 0.0f;
}
} // namespace qor
