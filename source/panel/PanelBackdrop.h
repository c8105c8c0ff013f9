#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qor
{
/** A raised card: a soft shadow, a top-to-bottom gradient body, a hairline outline and a
    highlight along its top edge. */
void drawCard (juce::Graphics& g, float x, float y, float cw, float ch, float r);

/** Everything the main panel paints under its controls, for a panel of width w and height
    h (the panel's size): background and glows, the four cards, section titles, dividers and the footer. */
void paintPanelBackdrop (juce::Graphics& g, const juce::Component& panel);
} // namespace qor
