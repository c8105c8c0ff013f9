#pragma once

#include "processor/ParameterTable.h"

#include <functional>

namespace qor
{
/** The text under a panel knob for the value of its parameter. Most are the parameters'
    own value texts; the makeup knob alone always shows a sign ("+0.0 dB"), since its
    range has no negative values. A parameter without a value text gets the plain number. */
std::function<juce::String (float)> knobValueText (Parameter parameter);

/** The same by parameter ID; an ID of no parameter gets the plain number. */
std::function<juce::String (float)> knobValueText (const juce::String& parameterId);
} // namespace qor
