/*
 * Checks the program list and program changes of the hosted module against a NarveProcessor that
 * is taken through the same steps. Agreement therefore means that the module, driven through VST3,
 * ends up where the processor does when called directly.
 */
#include "WindowsHost.h"
#include "processor/NarveProcessor.h"

#include <gtest/gtest.h>

using namespace qor::windows;

TEST (WindowsModulePrograms, ListTheTwelveFactoryPresets)
{
    auto hosted = createInstance();
    ASSERT_NE (hosted, nullptr);
    NarveProcessor reference;

    ASSERT_EQ (hosted->getNumPrograms(), 12);

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (hosted->getProgramName (i), reference.getProgramName (i)) << "program " << i;

    // Literal names for the first and last entry, because the loop alone would still pass if both
    // sides changed together.
    EXPECT_EQ (hosted->getProgramName (0), "Default");
    EXPECT_EQ (hosted->getProgramName (11), "Kill The Room");
}

namespace
{
// Covers the reference's parameters only; further hosted ones are ignored. A failed ASSERT here
// leaves this helper but not the calling test.
void expectSameValues (juce::AudioProcessor& hosted, juce::AudioProcessor& reference)
{
    const auto& expected = reference.getParameters();
    const auto& actual = hosted.getParameters();
    ASSERT_GE (actual.size(), expected.size());

    for (int i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (actual[i]->getValue(), expected[i]->getValue(), 1.0e-6f) << expected[i]->getName (1024);
}
} // namespace

TEST (WindowsModulePrograms, ChoosingOneSetsItsParameterValues)
{
    auto hosted = createInstance();
    ASSERT_NE (hosted, nullptr);
    NarveProcessor reference;

    // Backwards from the last, so that every step changes the values.
    for (int program = 11; program >= 1; --program)
    {
        SCOPED_TRACE (reference.getProgramName (program));
        hosted->setCurrentProgram (program);
        reference.setCurrentProgram (program);

        EXPECT_EQ (hosted->getCurrentProgram(), program);
        expectSameValues (*hosted, reference);
    }
}

// JUCE's VST3 wrapper passes a program change on only when it differs from
// getCurrentProgram(): a host must be able to go back to "Default".
TEST (WindowsModulePrograms, ChoosingDefaultAfterAnotherRestoresIt)
{
    auto hosted = createInstance();
    ASSERT_NE (hosted, nullptr);
    NarveProcessor reference;

    // Moves away from program 0 first, so that the return to it is a real change.
    hosted->setCurrentProgram (3);
    hosted->setCurrentProgram (0);
    reference.setCurrentProgram (3);
    reference.setCurrentProgram (0);

    expectSameValues (*hosted, reference);
}
