#pragma once

#include "processor/NarveProcessor.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace qor::test
{
/** The temporary home that the whole test program runs in. */
juce::File temporaryHome();

/** Sets the theme and the product's accents for one test and restores the theme after. */
class ScopedTheme
{
public:
    explicit ScopedTheme (bool light);
    ~ScopedTheme();

private:
    bool previous;
};

/** A processor whose parameter tree the widgets bind to. */
struct ParameterFixture : testing::Test
{
    NarveProcessor processor;
    juce::AudioProcessorValueTreeState& state = processor.getParameterTree();

    /** Sets a parameter in real units, as host automation would. */
    void automate (const juce::String& id, float value);
    float valueOf (const juce::String& id);
};

/** The component (with its children) painted over the theme's background, 1:1. */
juce::Image render (juce::Component& component);

/** A mouse release at position, for a press that started at pressedAt. */
juce::MouseEvent releaseAt (juce::Component& component, juce::Point<float> position,
                            juce::Point<float> pressedAt = {1.0f, 1.0f});

/** The largest difference of one colour channel, alpha included. */
int channelDistance (juce::Colour a, juce::Colour b);

/** Counts the repaint requests of a component, which it makes visible. While it counts, the
    component paints nothing of its own. */
class RepaintCounter
{
public:
    explicit RepaintCounter (juce::Component& component);
    ~RepaintCounter();

    int count() const noexcept { return *requests; }

private:
    juce::Component& owner;
    std::shared_ptr<int> requests = std::make_shared<int> (0);
};
} // namespace qor::test

// Pixels are compared as colours with a tolerance per channel.
#define EXPECT_COLOUR_NEAR(actual, expected, tolerance)                                                                \
    EXPECT_LE (qor::test::channelDistance ((actual), (expected)), (tolerance))                                         \
        << "actual " << (actual).toDisplayString (true) << ", expected " << (expected).toDisplayString (true)
