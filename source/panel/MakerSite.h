#pragma once

namespace qor::makerSite
{
/** The maker's web site as the header menu names and opens it. */
inline constexpr const char* name = "korvi.audio";
inline constexpr const char* address = "https://korvi.audio";
} // namespace qor::makerSite
