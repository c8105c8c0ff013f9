// The plug-in's state inside a VST3 host's session, and back in process.

#include "HostSupport.h"
#include "PluginHosts.h"
#include "Vst3Session.h"
#include "processor/NarveProcessor.h"
#include "processor/ParameterTable.h"

#include <gtest/gtest.h>

namespace
{
using namespace qor::host;

// The hosted plug-in lists Bypass and Program after these, which the bare processor lacks, so
// comparisons stop here.
constexpr int pluginParameterCount = qor::parameterCount;

/** What the user did before saving: a preset, then a louder output and the sidechain on. */
void setUpSession (juce::AudioProcessor& plugin)
{
    // The preset has to come first, because choosing one can also write the sidechain switch and
    // would undo the later step.
    plugin.setCurrentProgram (3); // "Trap Tight"
    findParameter (plugin, "Output")->setValueNotifyingHost (0.75f);
    findParameter (plugin, "External Sidechain")->setValueNotifyingHost (1.0f);
}

juce::MemoryBlock sessionOf (juce::AudioProcessor& plugin)
{
    juce::MemoryBlock session;
    plugin.getStateInformation (session);
    return session;
}

// Pairs the parameters by index, which works because host and processor list them in the same
// order. Values may differ by a float's rounding, but the shown texts must be identical.
void expectSameValues (juce::AudioProcessor& actual, juce::AudioProcessor& expected)
{
    for (int i = 0; i < pluginParameterCount; ++i)
    {
        auto* a = actual.getParameters()[i];
        auto* e = expected.getParameters()[i];
        EXPECT_NEAR (a->getValue(), e->getValue(), 1.0e-6f) << e->getName (1024);
        EXPECT_EQ (a->getCurrentValueAsText(), e->getCurrentValueAsText()) << e->getName (1024);
    }
}

TEST (Vst3State, SessionRestoresIntoANewInstanceAndIntoTheProcessorItself)
{
    // Gets the same steps in process and is never saved or loaded, so it serves as an independent
    // yardstick for both restores.
    NarveProcessor expected;
    setUpSession (expected);

    Vst3Host host;
    auto saved = host.createInstance();
    auto restored = host.createInstance();
    ASSERT_NE (saved, nullptr);
    ASSERT_NE (restored, nullptr);
    setUpSession (*saved);

    const auto session = sessionOf (*saved);
    restored->setStateInformation (session.getData(), static_cast<int> (session.getSize()));
    expectSameValues (*restored, expected);

    // Taken from the restored instance, so the state has been through a second save. The host's
    // wrapper is removed because the processor reads its own blob.
    const auto state = componentStateOf (sessionOf (*restored));
    NarveProcessor reloaded;
    reloaded.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    EXPECT_EQ (reloaded.getPresetBank().getCurrentPresetName(), "Trap Tight");
    expectSameValues (reloaded, expected);
}

// The opposite direction: a blob written by the bare processor is wrapped as a host would store it
// and then loaded through the host.
TEST (Vst3State, ProcessorStateLoadsIntoTheHostedPlugin)
{
    NarveProcessor reference;
    reference.setCurrentProgram (9); // "Backing Vocals Glue"
    juce::MemoryBlock state;
    reference.getStateInformation (state);
    const auto session = sessionWithComponentState (state);

    Vst3Host host;
    auto plugin = host.createInstance();
    ASSERT_NE (plugin, nullptr);
    plugin->setStateInformation (session.getData(), static_cast<int> (session.getSize()));

    expectSameValues (*plugin, reference);
    const auto saved = savedPluginState (*plugin);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("preset"), "Backing Vocals Glue");
}

TEST (Vst3State, ForeignSessionLeavesThePluginAsItWas)
{
    Vst3Host host;
    auto plugin = host.createInstance();
    ASSERT_NE (plugin, nullptr);
    // A preset other than Default, so that an untouched plug-in (mix 45) can be told from one
    // reset to its defaults (mix 100).
    plugin->setCurrentProgram (8);

    juce::MemoryBlock foreign;
    // The wrapper around it is the usual one; just the tree inside carries another tag.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("OTHERPLUGIN"), foreign);
    const auto session = sessionWithComponentState (foreign);
    plugin->setStateInformation (session.getData(), static_cast<int> (session.getSize()));

    const auto saved = savedPluginState (*plugin);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("preset"), "Parallel Punch");
    EXPECT_EQ (savedValue (*saved, "mix"), 45.0);
}
} // namespace
