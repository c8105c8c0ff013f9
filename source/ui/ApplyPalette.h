#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qor
{
/** Writes the current theme and accents into the look-and-feel's JUCE colour table:
    the colours of menus, labels, text fields, text buttons and alert windows. */
void applyPalette (juce::LookAndFeel& laf);
} // namespace qor
