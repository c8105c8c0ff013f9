#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace qor::lv2
{
/** The saved-state blob inside the state string of release 1.0.0's LV2 plug-in: the
    framework's base-64 form, "<size>.<characters>". Empty for text not in that form,
    and for one that states a size its characters cannot hold (a hostile string could
    otherwise ask for any amount of memory). */
std::optional<juce::MemoryBlock> decodeLegacyState (const char* text, std::size_t length);
} // namespace qor::lv2
