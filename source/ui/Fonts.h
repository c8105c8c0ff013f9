#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qor
{
/** Weights for makeFont. */
struct FontWeight
{
    enum : int
    {
        Regular = 0,
        Medium = 1,
        Bold = 2
    };
};

/** A font on the embedded Poppins face for the weight (2 or more: Bold, 1: Medium, else
    Regular), of the given JUCE height in logical pixels. */
juce::Font makeFont (float height, int weight);
} // namespace qor
