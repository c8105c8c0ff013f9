#pragma once

#include <string>

namespace qor::lv2bundle
{
/** The bundle's files, in Turtle: what hosts read before they load the binary. */
std::string manifest (const std::string& binaryName);
std::string pluginDescription (const std::string& binaryName);
std::string presets();
} // namespace qor::lv2bundle
