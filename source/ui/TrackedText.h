#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qor
{
/** One line of letter-spaced text, laid out and ready to draw. */
struct TrackedLine
{
    juce::GlyphArrangement glyphs;
    float width = 0.0f; // the measured glyph width plus the tracking
};

/** The measured width plus tracking between each pair of neighbouring code points. */
float trackedLineWidth (float measuredWidth, int codePoints, float tracking) noexcept;

/** Left edge of a line of the given width in area, by the horizontal part of justification. */
float trackedLineStart (juce::Rectangle<float> area, float width, juce::Justification justification) noexcept;

/** Lays text out on one line, tracking pixels between glyphs, placed horizontally by
    justification and always centred vertically in area. Never clipped or shortened. */
TrackedLine layoutTrackedText (const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
                               float tracking, juce::Justification justification);

/** Draws the tracked line in g's current colour and returns its width. */
float drawTrackedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
                       float tracking, juce::Justification justification);
} // namespace qor
