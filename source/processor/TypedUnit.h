#pragma once

#include <juce_core/juce_core.h>

namespace qor
{
/** The units the parameters' values are typed in. */
enum class Unit
{
    none, // a bare number, such as a choice's index
    decibels,
    ratio,
    milliseconds,
    percent
};

/** Whether the text typed after a number may stand for the unit (case ignored): nothing, the
    unit's own symbol ("dB", ":1", "ms", "%"), another spelling of it ("dBFS", "msec",
    "percent"), or one word of ASCII letters that names no unit known here ("-14 LUFS"),
    which is then read as the unit. A unit of another quantity ("ms" after a level, "Hz",
    "s") is refused, as is any other text; a bare number takes no unit at all. */
bool acceptsUnit (const juce::String& typedUnit, Unit unit);
} // namespace qor
