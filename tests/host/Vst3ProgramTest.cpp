// The factory presets as a VST3 host's program list.

#include "HostSupport.h"
#include "PluginHosts.h"
#include "Vst3Session.h"

#include <gtest/gtest.h>

namespace
{
using namespace qor::host;

class Vst3Programs : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE (plugin, nullptr); }

    // Moves a parameter as a user of the host would. A wrong name is recorded as a failure and the
    // test goes on, so the later checks still report.
    void set (const char* name, float normalised)
    {
        if (auto* parameter = findParameter (*plugin, name))
            parameter->setValueNotifyingHost (normalised);
        else
            ADD_FAILURE() << "no parameter " << name;
    }

    Vst3Host host;
    std::unique_ptr<juce::AudioPluginInstance> plugin = host.createInstance();
};

TEST_F (Vst3Programs, HostListsTheTwelveFactoryPresets)
{
    // Asserted, because the loop below asks for the names at 0 to 11.
    ASSERT_EQ (plugin->getNumPrograms(), 12);

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (plugin->getProgramName (i), factoryPresetNames[i]) << i;
}

TEST_F (Vst3Programs, ProgramParameterShowsThePresetNames)
{
    auto* program = findParameter (*plugin, "Program");
    ASSERT_NE (program, nullptr);

    // Twelve programs share the 0 to 1 scale in eleven equal steps: index 0 sits at 0, index 8 at
    // 8/11 or about 0.727, and index 11 at 1.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (program->getText (static_cast<float> (i) / 11.0f, 1024), factoryPresetNames[i]) << i;
}

// Without an editor the plug-in reports its own parameter changes to this host only
// through later audio blocks, so the outcome is read from what the host would save.
TEST_F (Vst3Programs, ChoosingParallelPunchAppliesItAndKeepsTheOutput)
{
    // Both start away from what is expected of a preset: Output at 0.75 is +6 dB, and the
    // sidechain is on. Afterwards the output must still be 6, while the preset has switched the
    // sidechain off.
    set ("Output", 0.75f);
    set ("External Sidechain", 1.0f);

    plugin->setCurrentProgram (8);

    const auto saved = savedPluginState (*plugin);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("preset"), "Parallel Punch");
    // Saved values are in real units, not on the 0 to 1 scale: 45 is a mix of 45 %, and choices
    // are stored as their index.
    EXPECT_EQ (savedValue (*saved, "mix"), 45.0);
    EXPECT_EQ (savedValue (*saved, "style"), 1.0);
    EXPECT_EQ (savedValue (*saved, "mode"), 0.0);
    EXPECT_EQ (savedValue (*saved, "threshold"), -30.0);
    EXPECT_EQ (savedValue (*saved, "ratio"), 8.0);
    EXPECT_EQ (savedValue (*saved, "makeup"), 8.0);
    EXPECT_EQ (savedValue (*saved, "extsc"), 0.0);
    EXPECT_EQ (savedValue (*saved, "output"), 6.0);
}

TEST_F (Vst3Programs, ChoosingDefaultAfterAnotherPresetRestoresTheDefaults)
{
    // Preset 8 first moves mix to 45, style to 1 and threshold to -30, so the return to Default
    // has something to undo.
    plugin->setCurrentProgram (8);
    plugin->setCurrentProgram (0);

    const auto saved = savedPluginState (*plugin);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("preset"), "Default");
    EXPECT_EQ (savedValue (*saved, "mix"), 100.0);
    EXPECT_EQ (savedValue (*saved, "style"), 0.0);
    EXPECT_EQ (savedValue (*saved, "threshold"), -18.0);
}
} // namespace
