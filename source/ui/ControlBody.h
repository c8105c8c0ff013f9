#pragma once

#include "ui/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qor
{
/** A control's body: its bounds less one pixel, on pixel centres, so that the one-pixel
    border lies sharp. */
inline juce::Rectangle<float> controlBody (const juce::Component& component) noexcept
{
    return { 0.5f, 0.5f, static_cast<float> (juce::jmax (component.getWidth() - 1, 0)),
             static_cast<float> (juce::jmax (component.getHeight() - 1, 0)) };
}

/** Fills a control's body in the control colour and draws its one-pixel border round it. */
inline void paintControlBody (juce::Graphics& g, juce::Rectangle<float> body, float cornerSize, juce::Colour border)
{
    g.setColour (palette().control);
    g.fillRoundedRectangle (body, cornerSize);
    g.setColour (border);
    g.drawRoundedRectangle (body, cornerSize, 1.0f);
}

/** The border of a clickable control while the mouse is over it. */
inline juce::Colour hoverBorder() { return accents().accentA.withAlpha (static_cast<juce::uint8> (0xb2)); }
} // namespace qor
