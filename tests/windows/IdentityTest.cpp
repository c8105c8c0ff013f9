/*
 * Pins down what a host learns about the module, first from a scan and then from an open instance.
 * The values come through JUCE's VST3 hosting, not from the processor class directly.
 */
#include "WindowsHost.h"

#include <gtest/gtest.h>

using namespace qor::windows;

TEST (WindowsModuleIdentity, ScanShowsOneDynamicsEffectByKorvi)
{
    const auto types = scanModule();
    // Must stop the test on failure, because the first entry is dereferenced next.
    ASSERT_EQ (types.size(), 1);
    const auto& type = *types[0];

    EXPECT_EQ (type.pluginFormatName, "VST3");
    EXPECT_EQ (type.name, "QOR-NARVE");
    EXPECT_EQ (type.descriptiveName, "QOR-NARVE");
    EXPECT_EQ (type.manufacturerName, "KORVI");
    EXPECT_EQ (type.version, "1.0.0");
    EXPECT_EQ (type.category, "Fx|Dynamics");
    EXPECT_FALSE (type.isInstrument);
}

TEST (WindowsModuleIdentity, InstanceIsStereoWithoutLatencyTailOrMidi)
{
    auto hosted = createInstance();
    ASSERT_NE (hosted, nullptr);

    EXPECT_EQ (hosted->getName(), "QOR-NARVE");
    // Counts the main bus only, without the sidechain.
    EXPECT_EQ (hosted->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (hosted->getMainBusNumOutputChannels(), 2);
    EXPECT_EQ (hosted->getLatencySamples(), 0);
    EXPECT_EQ (hosted->getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (hosted->acceptsMidi());
    EXPECT_FALSE (hosted->producesMidi());
    EXPECT_TRUE (hosted->hasEditor());
}
