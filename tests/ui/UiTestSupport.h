#pragma once

#include "processor/NarveProcessor.h"
#include "support/RenderSupport.h"
#include "support/RepaintCounter.h"
#include "support/ScopedTheme.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace qor::test
{
/** A processor whose parameter tree the widgets bind to. */
struct ParameterFixture : testing::Test
{
    NarveProcessor processor;
    juce::AudioProcessorValueTreeState& state = processor.getParameterTree();

    /** Sets a parameter in real units, as host automation would. */
    void automate (const juce::String& id, float value);
    float valueOf (const juce::String& id);
};

/** A mouse release at position, for a press that started at pressedAt. */
juce::MouseEvent releaseAt (juce::Component& component, juce::Point<float> position,
                            juce::Point<float> pressedAt = { 1.0f, 1.0f });
} // namespace qor::test
