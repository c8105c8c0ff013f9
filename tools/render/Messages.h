#pragma once

#include "FileNames.h"

#include <juce_core/juce_core.h>

namespace render
{
/** A file as every message names it: its full path in single quotes, the bytes of its
    name that are not UTF-8 shown as \xNN. */
inline juce::String quoted (const juce::File& file) { return "'" + readableName (file.getFullPathName()) + "'"; }

/** Prints each warning on stderr, one line each, after the program's name. */
void printWarnings (const juce::StringArray& warnings);
} // namespace render
