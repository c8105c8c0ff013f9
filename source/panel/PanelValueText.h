#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace qor
{
/** The text under a panel knob for the value of its parameter, by parameter ID. Most are
    the parameters' own value texts; the makeup knob alone always shows a sign ("+0.0 dB"),
    since its range has no negative values. An ID without a knob gets the plain number. */
std::function<juce::String (float)> knobValueText (const juce::String& parameterId);
} // namespace qor
