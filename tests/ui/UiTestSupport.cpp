/*
 * Moves parameters by the route a host uses and builds mouse events by hand, so widgets can be
 * tested without a window.
 */
#include "UiTestSupport.h"

namespace qor::test
{
void ParameterFixture::automate (const juce::String& id, float value)
{
    auto* parameter = state.getParameter (id);
    // The host interface takes values from 0 to 1, so real units are converted first.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float ParameterFixture::valueOf (const juce::String& id) { return state.getRawParameterValue (id)->load(); }

juce::MouseEvent releaseAt (juce::Component& component, juce::Point<float> position, juce::Point<float> pressedAt)
{
    const auto now = juce::Time::getCurrentTime();
    // Counts as one click, and as a drag when press and release positions differ.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys(),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                             now, pressedAt, now, 1, position != pressedAt);
}
} // namespace qor::test
