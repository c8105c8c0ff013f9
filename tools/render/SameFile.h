#pragma once

#include <juce_core/juce_core.h>

namespace render
{
/** True when both name one existing file, however they are spelled: through links,
    "..", another relative path or a second hard link. */
bool isSameFile (const juce::File& a, const juce::File& b);
} // namespace render
