#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qor
{
/** True when a mouse position, in the component's own coordinates, lies within
    0 <= x < width and 0 <= y < height. */
inline bool pointerInside (const juce::Component& component, juce::Point<float> position) noexcept
{
    return position.x >= 0.0f && position.y >= 0.0f && position.x < static_cast<float> (component.getWidth())
        && position.y < static_cast<float> (component.getHeight());
}
} // namespace qor
