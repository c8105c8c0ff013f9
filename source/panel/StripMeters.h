#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qor
{
/** What the small meters of a mixer strip show, in dB. */
struct StripReadings
{
    float inputPeakDb = -120.0f, outputPeakDb = -120.0f, gainReductionDb = 0.0f;
    bool gateOpen = true;
};

/** The meters a host draws in its mixer strip, in the dark theme's colours: the input
    and output peaks from the left over -60 .. +6 dB, and between them the gain reduction
    from the right over 0 .. 24 dB, with a mark every 6 dB; the reduction bar dims while
    the gate is closed. Fills the whole area. */
void drawStripMeters (juce::Graphics& g, juce::Rectangle<float> area, const StripReadings& readings);
} // namespace qor
