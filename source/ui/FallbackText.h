#pragma once

#include "ui/GlyphCoverage.h"

#include <juce_graphics/juce_graphics.h>

#include <limits>
#include <vector>

namespace qor
{
/** One typeface with the characters it has and its size relative to Poppins. */
struct CoveredFace
{
    juce::Typeface::Ptr face;
    GlyphCoverage coverage;
    float heightPerEm = 0.0f;
    float heightScale = 1.0f; // as SharedGfx::fontHeightScale, for this face
};

/** Poppins's coverage and the faces, in order of preference, for what it lacks. */
struct FallbackFaces
{
    GlyphCoverage poppins;
    float poppinsHeightPerEm = 0.0f;
    std::vector<CoveredFace> fallbacks;
};

/** Whether Poppins has a glyph for every character of text. */
bool poppinsCovers (const juce::String& text);

/** The font a character is drawn in: font (a makeFont font) where Poppins has it or no
    face does, else the first fallback face that has it, at font's em size (with JUCE 8,
    the system typeface JUCE itself falls back to). */
juce::Font fontForCharacter (juce::juce_wchar character, const juce::Font& font);

/** Lays text out on one line from x = 0 on the baseline y = 0: in font (a makeFont font)
    where Poppins has the glyphs, otherwise in the first fallback face that has them, at
    the same em size (with JUCE 8, as JUCE lays it out with its own fallback). Past
    maxWidth the text is cut and ends in "...". */
juce::GlyphArrangement arrangeWithFallback (const juce::String& text, const juce::Font& font,
                                            float maxWidth = std::numeric_limits<float>::max());

/** The width of text as arrangeWithFallback lays it out. */
float widthWithFallback (const juce::String& text, const juce::Font& font);

/** Graphics::drawText in the current font, with fallback faces for characters Poppins
    lacks; text that Poppins covers draws exactly as drawText draws it. */
void drawTextWithFallback (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                           juce::Justification justification, bool useEllipsis);
} // namespace qor
