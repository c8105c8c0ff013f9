#pragma once

#include "processor/NarveProcessor.h"

namespace render
{
/** The factory presets, one "index  name" line each, in program order. */
juce::String presetListing (NarveProcessor& processor);

/** The parameters with ID, name, range and default in real units, in host order. */
juce::String parameterListing (NarveProcessor& processor);
} // namespace render
