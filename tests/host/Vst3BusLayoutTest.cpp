// Which channel configurations the hosted plug-in accepts.

#include "HostSupport.h"
#include "PluginHosts.h"

#include <gtest/gtest.h>

namespace
{
using namespace qor::host;

// One configuration, given as channel counts per bus. A sidechain of 0 stands for a sidechain
// without channels. The description becomes the test's name suffix, so it must be unique and hold
// no spaces or punctuation.
struct LayoutRow
{
    const char* description;
    int input, output, sidechain;
    bool accepted;
};

class Vst3BusLayouts : public testing::TestWithParam<LayoutRow>
{
};

TEST_P (Vst3BusLayouts, HostGetsOnlyMatchingMonoOrStereoWithAnOptionalSidechain)
{
    const auto& row = GetParam();
    Vst3Host host;
    auto plugin = host.createInstance();
    ASSERT_NE (plugin, nullptr);

    juce::AudioProcessor::BusesLayout layout;
    // The sidechain is the second input bus and stays in the list even at 0 channels, so each
    // layout has two inputs and one output.
    layout.inputBuses = { channelSet (row.input), channelSet (row.sidechain) };
    layout.outputBuses = { channelSet (row.output) };

    EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), row.accepted);

    // Refused rows end with the query. For accepted ones the layout must also survive being
    // applied: StereoMonoSidechain has to read back as 2 and 1 channels in, 2 out.
    if (row.accepted)
    {
        ASSERT_TRUE (plugin->setBusesLayout (layout));
        EXPECT_EQ (plugin->getBusesLayout(), layout);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Layouts, Vst3BusLayouts, testing::Values (
    LayoutRow{ "MonoNoSidechain",       1, 1, 0, true },
    LayoutRow{ "MonoMonoSidechain",     1, 1, 1, true },
    LayoutRow{ "MonoStereoSidechain",   1, 1, 2, true },
    LayoutRow{ "StereoNoSidechain",     2, 2, 0, true },
    LayoutRow{ "StereoMonoSidechain",   2, 2, 1, true },
    LayoutRow{ "StereoStereoSidechain", 2, 2, 2, true },
    LayoutRow{ "MonoToStereo",          1, 2, 0, false },
    LayoutRow{ "StereoToMono",          2, 1, 0, false },
    LayoutRow{ "SurroundSidechain",     2, 2, 6, false }),
    [] (const auto& row) { return std::string (row.param.description); });
// clang-format on
} // namespace
