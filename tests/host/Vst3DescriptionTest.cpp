// What a VST3 host's plug-in scan and a fresh instance tell about the built bundle.

#include "HostSupport.h"
#include "PluginHosts.h"

#include <gtest/gtest.h>

namespace
{
using namespace qor::host;

TEST (Vst3Description, ScanListsOneDynamicsEffectByKorvi)
{
    Vst3Host host;
    const auto types = host.scan();
    ASSERT_EQ (types.size(), 1);

    const auto& type = *types.getFirst();
    EXPECT_EQ (type.name, "QOR-NARVE");
    EXPECT_EQ (type.descriptiveName, "QOR-NARVE");
    EXPECT_EQ (type.manufacturerName, "KORVI");
    EXPECT_EQ (type.version, "1.0.0");
    EXPECT_EQ (type.pluginFormatName, "VST3");
    EXPECT_EQ (type.category, "Fx|Dynamics");
    EXPECT_FALSE (type.isInstrument);
    EXPECT_FALSE (type.hasSharedContainer);
    // The scan's channel counts are the framework's: JUCE 8 reads the bundle's module
    // description, which names no channels. An instance reports them (below).
}

TEST (Vst3Description, InstanceIsAnEffectWithoutMidiLatencyOrTail)
{
    Vst3Host host;
    auto plugin = host.createInstance();
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (sampleRate, blockSize);

    EXPECT_EQ (plugin->getName(), "QOR-NARVE");
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_FALSE (plugin->isMidiEffect());
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);

    plugin->releaseResources();
}

TEST (Vst3Description, InstanceOffersStereoInputAndOutputAndAnOffSidechain)
{
    Vst3Host host;
    auto plugin = host.createInstance();
    ASSERT_NE (plugin, nullptr);

    ASSERT_EQ (plugin->getBusCount (true), 2);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getChannelLayoutOfBus (true, 0), Set::stereo());
    EXPECT_EQ (plugin->getChannelLayoutOfBus (false, 0), Set::stereo());
    EXPECT_FALSE (plugin->getBus (true, 1)->isEnabled());
    // The channels of the active buses: the sidechain starts switched off.
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 2);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);
}
} // namespace
