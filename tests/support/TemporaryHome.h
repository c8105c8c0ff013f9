#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace qor::test
{
/** The temporary home that the whole test program runs in: HOME and the XDG folders point at
    it before any test runs, so nothing a test writes reaches the real user's folders. */
juce::File temporaryHome();

/** The Documents folder of the temporary home. */
juce::File documents();

/** Each test starts without a Documents folder. */
class CleanDocuments : public testing::Test
{
protected:
    void SetUp() override;
};
} // namespace qor::test
