/*
 * Compares the hosted module's parameters with those of a NarveProcessor created in the test,
 * which shows whether names, values and texts get through the VST3 interface unchanged. The tests
 * that walk the whole list pair parameters by index, while the table of texts finds them by name
 * and spells out the expected strings.
 */
#include "WindowsHost.h"
#include "processor/NarveProcessor.h"

#include <gtest/gtest.h>

using namespace qor::windows;

namespace
{
// The three bytes are the UTF-8 form of U+2212, the true minus sign, not the ASCII hyphen.
// CharPointer_UTF8 makes JUCE decode them as one character.
juce::String withMinusSign (const char* digitsAndUnit)
{
    return juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92")) + digitsAndUnit;
}

// Uses the reference's parameter because the hosted ones are only known as
// AudioProcessorParameter, which has no range conversion. An unknown name gives -1, outside the
// valid 0 ... 1.
float normalisedFor (NarveProcessor& reference, const juce::String& name, float value)
{
    auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (findParameter (reference, name));
    return parameter != nullptr ? parameter->convertTo0to1 (value) : -1.0f;
}
} // namespace

TEST (WindowsModuleParameters, ListsTheSixteenFirstInLayoutOrder)
{
    auto hosted = createInstance();
    ASSERT_NE (hosted, nullptr);
    NarveProcessor reference;

    const auto& expected = reference.getParameters();
    const auto& actual = hosted->getParameters();
    ASSERT_EQ (expected.size(), 16);
    // The hosted list may be longer, but may not be shorter, since the loop indexes both lists.
    ASSERT_GE (actual.size(), expected.size());

    for (int i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (expected[i]->getName (1024));
        EXPECT_EQ (actual[i]->getName (1024), expected[i]->getName (1024));
        EXPECT_TRUE (actual[i]->isAutomatable());
        EXPECT_NEAR (actual[i]->getDefaultValue(), expected[i]->getDefaultValue(), 1.0e-6f);
        EXPECT_NEAR (actual[i]->getValue(), expected[i]->getValue(), 1.0e-6f);
    }
}

// The texts cross the VST3 interface as UTF-16: the minus sign must survive.
TEST (WindowsModuleParameters, ValueTextsKeepTheirSignsAndUnits)
{
    auto hosted = createInstance();
    ASSERT_NE (hosted, nullptr);
    NarveProcessor reference;

    // Values are in real units. -0.04 rounds to zero at one decimal and must then lose its sign,
    // while Gate Range holds a positive 30 that is shown with a minus.
    const struct
    {
        const char* name;
        float value;
        juce::String text;
    } cases[] = {
        { "Threshold", -18.0f, withMinusSign ("18.0 dB") },
        { "Threshold", -0.04f, "0.0 dB" },
        { "Output", 6.0f, "+6.0 dB" },
        { "Gate Threshold", -52.0f, withMinusSign ("52.0 dB") },
        { "Gate Range", 30.0f, withMinusSign ("30 dB") },
        { "Ratio", 4.0f, "4.0 : 1" },
        { "Ratio", 20.0f, "20 : 1" },
        { "Attack", 5.0f, "5.0 ms" },
        { "Release", 80.0f, "80 ms" },
        { "Knee", 6.0f, "6.0 dB" },
        { "Mix", 100.0f, "100 %" },
        { "Mode", 2.0f, "COMP + GATE" },
        { "Style", 2.0f, "OPTO" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (c.value));
        auto* parameter = findParameter (*hosted, c.name);
        ASSERT_NE (parameter, nullptr);
        // The 1024 is a maximum text length, far above what these texts need, so none is cut.
        EXPECT_EQ (parameter->getText (normalisedFor (reference, c.name, c.value), 1024), c.text);
    }
}

TEST (WindowsModuleParameters, ValueTextsMatchTheProcessorAcrossTheRange)
{
    auto hosted = createInstance();
    ASSERT_NE (hosted, nullptr);
    NarveProcessor reference;

    const auto& expected = reference.getParameters();
    const auto& actual = hosted->getParameters();
    ASSERT_GE (actual.size(), expected.size());

    // Both ends of the range are included, along with points between them that need not fall on
    // round values.
    for (int i = 0; i < expected.size(); ++i)
        for (const float normalised : { 0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f })
            EXPECT_EQ (actual[i]->getText (normalised, 1024), expected[i]->getText (normalised, 1024))
                << expected[i]->getName (1024) << " at " << normalised;
}
