#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace qor::test
{
/** The component with its children, painted 1:1 over a plain colour. */
juce::Image render (juce::Component& component, juce::Colour background);

/** The component with its children, painted 1:1 over the theme's background. */
juce::Image render (juce::Component& component);

/** Paints the component at twice its size over the theme's background and saves it as a PNG
    file, for a person to look at. */
void savePicture (juce::Component& component, const juce::File& file);

/** Paints the component as savePicture does and holds it against the committed reference
    picture: the same size, and no colour channel of any pixel further than tolerance from
    the reference's. */
void expectMatchesReference (juce::Component& component, const juce::File& reference, int tolerance);

/** The largest difference of one colour channel, alpha included. */
int channelDistance (juce::Colour a, juce::Colour b);
} // namespace qor::test

// Pixels are compared as colours with a tolerance per channel.
#define EXPECT_COLOUR_NEAR(actual, expected, tolerance)                                                                \
    EXPECT_LE (qor::test::channelDistance ((actual), (expected)), (tolerance))                                         \
        << "actual " << (actual).toDisplayString (true) << ", expected " << (expected).toDisplayString (true)
