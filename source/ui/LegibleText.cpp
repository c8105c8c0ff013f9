/*
 * Raises text heights so that they stay readable after the parents' scaling.
 */
#include "ui/LegibleText.h"

#include "ui/Fonts.h"

namespace qor
{
float drawnScale (const juce::Component& component)
{
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (&component);
    // Keeps legibleHeight from dividing by zero.
    return scale > 0.0f ? scale : 1.0f;
}

float legibleHeight (const juce::Component& component, float designHeight)
{
    // At scale 0.5 the floor is 9 / 0.5 = 18 units, so 11 becomes 18.
    return juce::jmax (designHeight, leastTextPixels / drawnScale (component));
}

juce::Font legibleFont (const juce::Component& component, float designHeight, int weight)
{
    return makeFont (legibleHeight (component, designHeight), weight);
}
} // namespace qor
