#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qor
{
/** The font on a typeface that draws each character in the font's own typeface where that
    has it, and otherwise in the first fallback face that does (SharedGfx::fallbackFaces),
    at the same em size. For the text that JUCE 7 lays out itself, such as the dialogs'
    messages and fields, which has no font fallback of its own; only built with JUCE 7
    (juceCompat::withFallbackFaces picks it). */
juce::Font fontWithFallbackFaces (const juce::Font& font);
} // namespace qor
