#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace render
{
/** File names are bytes on Linux and need not be UTF-8 (an old archive's Latin-1 "é").
    A name is held in a juce::String with each byte that is no part of well-formed UTF-8
    kept as a lone low surrogate U+DC80 + byte, which no well-formed name decodes to, so
    the framework's path functions work on it and the bytes come back exactly. */
juce::String nameFromBytes (const char* bytes);

/** The bytes the system knows the name by. */
std::string bytesOfName (const juce::String& name);

/** The name for a message: the bytes that are not UTF-8 shown as \xNN. */
juce::String readableName (const juce::String& name);
} // namespace render
