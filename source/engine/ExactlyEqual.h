#pragma once

namespace qor
{
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"
#endif

/** True when two floats hold the same value, compared exactly (NaN equals nothing).
    For the places that mean it, a value passed on unchanged rather than one computed
    twice; the warning against comparing floats exactly stays on everywhere else. */
constexpr bool exactlyEqual (float a, float b) noexcept { return a == b; }

#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif
} // namespace qor
