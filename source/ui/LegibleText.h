#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qor
{
/** The smallest text the editor draws, in pixels on the screen: at the smallest window
    sizes every text is raised to it, at the design size and above texts keep their own
    sizes. */
inline constexpr float leastTextPixels = 9.0f;

/** How many screen pixels one unit of the component's own coordinates takes, through the
    scaling of its parents (the editor scales the whole panel). */
float drawnScale (const juce::Component& component);

/** A text height in the component's units, raised where it would draw under
    leastTextPixels on the screen. */
float legibleHeight (const juce::Component& component, float designHeight);

/** makeFont at legibleHeight. */
juce::Font legibleFont (const juce::Component& component, float designHeight, int weight);
} // namespace qor
