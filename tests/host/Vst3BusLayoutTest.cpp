// Which channel configurations the hosted plug-in accepts.

#include "HostSupport.h"
#include "PluginHosts.h"

#include <gtest/gtest.h>

namespace
{
using namespace qor::host;

struct LayoutRow
{
    const char* description;
    Set input, output, sidechain;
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
    layout.inputBuses = {row.input, row.sidechain};
    layout.outputBuses = {row.output};

    EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), row.accepted);

    if (row.accepted)
    {
        ASSERT_TRUE (plugin->setBusesLayout (layout));
        EXPECT_EQ (plugin->getBusesLayout(), layout);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Layouts, Vst3BusLayouts, testing::Values (
    LayoutRow{ "MonoNoSidechain",       Set::mono(),   Set::mono(),   Set::disabled(), true },
    LayoutRow{ "MonoMonoSidechain",     Set::mono(),   Set::mono(),   Set::mono(),     true },
    LayoutRow{ "MonoStereoSidechain",   Set::mono(),   Set::mono(),   Set::stereo(),   true },
    LayoutRow{ "StereoNoSidechain",     Set::stereo(), Set::stereo(), Set::disabled(), true },
    LayoutRow{ "StereoMonoSidechain",   Set::stereo(), Set::stereo(), Set::mono(),     true },
    LayoutRow{ "StereoStereoSidechain", Set::stereo(), Set::stereo(), Set::stereo(),   true },
    LayoutRow{ "MonoToStereo",          Set::mono(),   Set::stereo(), Set::disabled(), false },
    LayoutRow{ "StereoToMono",          Set::stereo(), Set::mono(),   Set::disabled(), false },
    LayoutRow{ "SurroundSidechain",     Set::stereo(), Set::stereo(), Set::create5point1(), false }),
    [] (const auto& row) { return std::string (row.param.description); });
// clang-format on
} // namespace
