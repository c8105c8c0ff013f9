#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace qor
{
/** Text from bytes meant as UTF-8, read strictly: every byte that does not begin a
    well-formed sequence (an overlong form, a surrogate, past U+10FFFF, a stray or missing
    continuation byte) becomes U+FFFD. The framework's own decoder reads the overlong
    forms C0 B5 and E0 80 B5 as the digit 5. */
juce::String decodeUtf8Strictly (const char* bytes, std::size_t size);
} // namespace qor
