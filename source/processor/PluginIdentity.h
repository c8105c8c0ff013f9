/*
 * Fixed product and saved-state texts as inline constants, so every including file shares one
 * definition.
 */
#pragma once

namespace qor::identity
{
inline constexpr const char* productName = "QOR-NARVE";
inline constexpr const char* makerName = "KORVI";
inline constexpr const char* version = "1.0.0";
inline constexpr const char* stateVersion = "1.0.0";
inline constexpr const char* stateType = "QORNARVE";
} // namespace qor::identity
