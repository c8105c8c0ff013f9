/*
 * Turns parameter values into display text with the unit last; the signed and negated decibel
 * texts share formatSignedDb, which settles sign and zero.
 */
#include "processor/ValueText.h"

#include <cmath>

namespace qor
{
namespace
{
    // Round half to even, as a conversion through double in the default rounding mode.
    juce::String nearestInteger (float value)
    {
        // 12.5 gives "12" and 13.5 gives "14".
        return juce::String (static_cast<juce::int64> (std::nearbyint (static_cast<double> (value))));
    }
} // namespace

juce::String formatSignedDb (float value, int decimals)
{
    // Without this, a value such as -0.04 would show a minus in front of "0.0".
    if (std::abs (value) < 0.05f)
        value = 0.0f;

    // Formats the magnitude so that no ASCII minus appears; the prefix alone carries the sign.
    const juce::String number (std::abs (value), decimals);
    const juce::String prefix = value < 0.0f ? juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92"))
        : value > 0.0f                       ? juce::String ("+")
                                             : juce::String();
    return prefix + number + " dB";
}

juce::String signedDbText (float value, int) { return formatSignedDb (value, 1); }

juce::String ratioText (float value, int)
{
    if (value >= 19.95f)
        return "20 : 1";

    return (value < 10.0f ? juce::String (value, 1) : juce::String (value)) + " : 1";
}

juce::String millisecondsText (float value, int)
{
    // The unrounded value picks the branch, so 9.96 reads "10.0 ms" while 10.4 reads "10 ms".
    return (value < 10.0f ? juce::String (value, 1) : nearestInteger (value)) + " ms";
}

juce::String unsignedDbText (float value, int) { return juce::String (value, 1) + " dB"; }

juce::String negatedDbText (float value, int) { return formatSignedDb (-value, 0); }

juce::String percentText (float value, int) { return nearestInteger (value) + " %"; }
} // namespace qor
