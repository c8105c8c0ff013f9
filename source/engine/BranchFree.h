#pragma once

#include <cstdint>
#include <cstring>

namespace qor
{
/** whenTrue if condition holds, else whenFalse, chosen through bit masks. Both values
    are then computed whatever the condition: with a plain ?: the compiler may compute
    only the chosen one, inside a branch, and it cannot vectorise a loop with branches
    around arithmetic that may raise a floating-point exception. */
inline float branchFreeSelect (bool condition, float whenTrue, float whenFalse) noexcept
{
    const std::uint32_t mask = 0u - static_cast<std::uint32_t> (condition);
    std::uint32_t a, b;
    std::memcpy (&a, &whenTrue, sizeof a);
    std::memcpy (&b, &whenFalse, sizeof b);
    const std::uint32_t chosen = (a & mask) | (b & ~mask);
    float result;
    std::memcpy (&result, &chosen, sizeof result);
    return result;
}
} // namespace qor
