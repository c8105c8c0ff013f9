#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace qor
{
/** Replaces a whole file with what writeContent streams out. The bytes go to a temporary
    file beside the target, which then takes the target's place; when any byte cannot be
    written, or the target is a folder or an empty File, the old file stays as it was and
    the result is false. */
bool replaceFileWith (const juce::File& file, const std::function<void (juce::OutputStream&)>& writeContent);

/** Replaces a whole file with 8-bit text, no byte-order mark, line feeds written as CR LF. */
bool replaceFileText (const juce::File& file, const juce::String& text);
} // namespace qor
