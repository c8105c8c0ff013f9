#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace render
{
/** The unit a continuous parameter's value text ends in ("dB", "ms", ":1", "%"); empty
    for choices and switches. */
juce::String unitOf (const juce::RangedAudioParameter& parameter);

/** "-60 .. 0 dB", "0 .. 2" for a choice's indices, "off or on" for a switch. */
juce::String rangeText (const juce::RangedAudioParameter& parameter);

/** The parameter's text for a value in its real units, with an ASCII minus. */
juce::String valueText (const juce::RangedAudioParameter& parameter, float value);

/** A number as short as it can be written: "%g". */
juce::String shortNumber (double value);
} // namespace render
