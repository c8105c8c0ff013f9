#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace qor
{
/** A parameter's value in real units as the audio path reads it: the normalised value,
    clamped, converted through the range and snapped, so a switch is exactly 0 or 1
    whatever raw value a host left in it. */
float realValueOf (const juce::RangedAudioParameter& parameter);

/** A stored value ready for the parameter: clamped into its range while still in
    double precision (so 1e39 becomes the top of the range, not infinity); nothing for a
    value that is no finite number. */
std::optional<float> clampedToRange (const juce::RangedAudioParameter& parameter, double value);

/** The number at the start of a text, read as the framework's getDoubleValue reads it
    (0 without one), but safe for any text: the framework's reader overflows a signed
    integer on an exponent of ten or more digits. */
double leadingNumberIn (const juce::String& text);

/** The number a whole text spells (white space around it allowed); nothing when the
    text holds anything else or the number is not finite. */
std::optional<double> finiteNumberIn (const juce::String& text);
} // namespace qor
