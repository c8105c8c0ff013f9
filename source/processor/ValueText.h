#pragma once

#include <juce_core/juce_core.h>

namespace qor
{
/** Signed decibel text: "+6.0 dB", "0.0 dB", and U+2212 MINUS SIGN for negatives.
    Values within 0.05 of zero read as zero. */
juce::String formatSignedDb (float value, int decimals);

// Value texts of the parameters; each ignores its maximum length.
juce::String signedDbText (float value, int maximumLength);
juce::String ratioText (float value, int maximumLength);
juce::String millisecondsText (float value, int maximumLength);
juce::String unsignedDbText (float value, int maximumLength);
juce::String negatedDbText (float value, int maximumLength);
juce::String percentText (float value, int maximumLength);
} // namespace qor
