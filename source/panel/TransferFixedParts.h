#pragma once

#include "engine/EngineSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qor
{
/** What the transfer display shows that only its size, the theme and the settings move:
    the frame, the grid and its numbers, the axis names, the unity line, the gate threshold,
    the curve and the threshold label. The live dot and the gate badge go on top. */
void paintTransferFixedParts (juce::Graphics& g, const juce::Component& display, const EngineSettings& settings);
} // namespace qor
