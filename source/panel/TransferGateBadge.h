#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qor
{
struct TransferGeometry;

/** The "GATE OPEN" / "GATE CLOSED" pill in the plot's top right corner, wide enough for
    the longer of its texts. */
juce::Rectangle<float> gateBadgeArea (const juce::Component& display, const TransferGeometry& plot);

void paintGateBadge (juce::Graphics& g, const juce::Component& display, juce::Rectangle<float> pill, bool open);
} // namespace qor
