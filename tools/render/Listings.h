#pragma once

#include "processor/NarveProcessor.h"

namespace render
{
/** The factory presets, one "index  name" line each, in program order. */
juce::String presetListing (NarveProcessor& processor);

/** The parameters with ID, name, range, unit, default and choices, in host order; the
    range and default are in the parameter's real units (a choice's index, a switch's 0 or 1). */
juce::String parameterListing (NarveProcessor& processor);
} // namespace render
