#pragma once

namespace qor
{
/** Static soft-knee gain computer: the gain reduction in dB (0 or positive) for a
    detector level. Pure, so the transfer display draws exactly what the engine does. */
float computeGainReduction (float levelDb, float thresholdDb, float ratio, float kneeDb) noexcept;
} // namespace qor
