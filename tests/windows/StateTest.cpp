#include "WindowsHost.h"
#include "processor/ParameterTable.h"

#include <gtest/gtest.h>

using namespace qor::windows;

// A host project saved with one instance restores into a fresh one: every parameter, and
// a state that saves again byte for byte (so the preset name came along too).
TEST (WindowsModuleState, RoundTripsThroughAFreshInstance)
{
    auto saved = createInstance();
    auto restored = createInstance();
    ASSERT_NE (saved, nullptr);
    ASSERT_NE (restored, nullptr);

    saved->setCurrentProgram (5);
    const auto& savedParameters = saved->getParameters();
    savedParameters[qor::indexOf (qor::Parameter::threshold)]->setValueNotifyingHost (0.3f);
    savedParameters[qor::indexOf (qor::Parameter::mix)]->setValueNotifyingHost (0.45f);

    juce::MemoryBlock state;
    saved->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    restored->setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    const auto& restoredParameters = restored->getParameters();
    for (int i = 0; i < qor::parameterCount; ++i)
        EXPECT_NEAR (restoredParameters[i]->getValue(), savedParameters[i]->getValue(), 1.0e-6f)
            << savedParameters[i]->getName (1024);

    juce::MemoryBlock again;
    restored->getStateInformation (again);
    EXPECT_EQ (again, state);
}
