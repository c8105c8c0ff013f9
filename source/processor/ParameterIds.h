/*
 * Gives the parameter identifiers compile-time names and gathers them in one array, reading both
 * from the parameter table so that each string is spelled in a single place. The table's
 * static_asserts tie its row positions to the Parameter values, so a position in the array is also
 * the index of that parameter's raw value in the processor.
 */
#pragma once

#include "processor/ParameterTable.h"

#include <array>
#include <utility>

namespace qor::ParameterIds
{
// The parameter identifiers by name, as the parameter table spells them.
inline constexpr const char* mode = idOf (Parameter::mode);
inline constexpr const char* style = idOf (Parameter::style);
inline constexpr const char* threshold = idOf (Parameter::threshold);
inline constexpr const char* ratio = idOf (Parameter::ratio);
inline constexpr const char* attack = idOf (Parameter::attack);
inline constexpr const char* release = idOf (Parameter::release);
inline constexpr const char* knee = idOf (Parameter::knee);
inline constexpr const char* makeup = idOf (Parameter::makeup);
// The string can differ from the constant's name, as "autorel" does here, so use the constant
// rather than typing the identifier.
inline constexpr const char* autoRelease = idOf (Parameter::autoRelease);
inline constexpr const char* gateThreshold = idOf (Parameter::gateThreshold);
inline constexpr const char* gateRange = idOf (Parameter::gateRange);
inline constexpr const char* gateHold = idOf (Parameter::gateHold);
inline constexpr const char* sidechainHpf = idOf (Parameter::sidechainHpf);
inline constexpr const char* externalSidechain = idOf (Parameter::externalSidechain);
inline constexpr const char* mix = idOf (Parameter::mix);
inline constexpr const char* output = idOf (Parameter::output);

inline constexpr int count = parameterCount;

namespace detail
{
    template <size_t... index>
    constexpr std::array<const char*, sizeof...(index)> idsInOrder (std::index_sequence<index...>) noexcept
    {
        // Expands to table[0].id, table[1].id and so on; the inner braces are for the array that
        // std::array holds.
        return { { parameterRows::table[index].id... } };
    }
} // namespace detail

/** Every identifier, in layout order. */
inline constexpr auto all = detail::idsInOrder (std::make_index_sequence<static_cast<size_t> (count)> {});
} // namespace qor::ParameterIds
