/*
 * Takes a copy and repairs it field by field, so an infinity ends at a bound while the three
 * switches pass through untouched.
 */
#include "engine/FiniteSettings.h"

#include <algorithm>
#include <cmath>

namespace qor
{
namespace
{
    // As a gain this is 10^(240/20) = 10^12, far inside the float range. It also caps the knee and
    // the gate range, which start at 0 instead.
    constexpr float levelLimitDb = 240.0f;
    constexpr float longestTimeMs = 60000.0f;
    constexpr float largestRatio = 1.0e9f;

    float within (float value, float low, float high, float fallback) noexcept
    {
        // The NaN test has to come first: every comparison with NaN is false, so std::clamp would
        // hand it back unchanged.
        return std::isnan (value) ? fallback : std::clamp (value, low, high);
    }

    float level (float value, float fallback) noexcept { return within (value, -levelLimitDb, levelLimitDb, fallback); }
    float time (float value, float fallback) noexcept { return within (value, 0.0f, longestTimeMs, fallback); }
} // namespace

EngineSettings finiteSettings (const EngineSettings& in) noexcept
{
    const EngineSettings defaults;
    EngineSettings s = in;
    // Integers have no NaN and need no fallback: a mode of -1 becomes 0.
    s.mode = std::clamp (in.mode, 0, Mode::count - 1);
    s.style = std::clamp (in.style, 0, Style::count - 1);
    s.thresholdDb = level (in.thresholdDb, defaults.thresholdDb);
    s.ratio = within (in.ratio, 1.0f, largestRatio, defaults.ratio);
    s.attackMs = time (in.attackMs, defaults.attackMs);
    s.releaseMs = time (in.releaseMs, defaults.releaseMs);
    s.kneeDb = within (in.kneeDb, 0.0f, levelLimitDb, defaults.kneeDb);
    s.makeupDb = level (in.makeupDb, defaults.makeupDb);
    s.gateThresholdDb = level (in.gateThresholdDb, defaults.gateThresholdDb);
    s.gateRangeDb = within (in.gateRangeDb, 0.0f, levelLimitDb, defaults.gateRangeDb);
    s.gateHoldMs = time (in.gateHoldMs, defaults.gateHoldMs);
    s.mix = within (in.mix, 0.0f, 1.0f, defaults.mix);
    s.outputDb = level (in.outputDb, defaults.outputDb);
    return s;
}
} // namespace qor
