#pragma once

#include <juce_graphics/juce_graphics.h>

#include <atomic>

namespace qor
{
/** The thirteen colour roles of one theme. */
struct Palette
{
    juce::Colour text, textDim, textFaint, border, cardTop, cardBottom, well, grid, toggleOff, control, background,
        tick, track;
};

/** The two colours that gradients run between, shared by both themes. */
struct AccentPair
{
    juce::Colour accentA, accentB;
};

/** The process-wide theme switch: true selects the light palette. */
extern std::atomic<bool> lightTheme;

/** The palette of the current theme; read it at paint time, never keep it. */
const Palette& palette();

/** The colour of the values the user reads under the knobs: most of the way from textDim
    to text, so that they read clearly on both themes' cards. */
juce::Colour valueTextColour();

/** The process-wide accent pair; the editor sets the product's accents into it. */
AccentPair& accents();
} // namespace qor
