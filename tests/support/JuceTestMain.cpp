#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// GoogleTest's main with the JUCE message manager and GUI support alive for the run.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
