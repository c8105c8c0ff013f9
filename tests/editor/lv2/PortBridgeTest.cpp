/*
 * Drives a PortBridge between a real processor, the shadow, and a fake host that only records what
 * it is told. Values go in through portEvent() as host reports, or through the shadow's parameters
 * and presets as edits. The tests then compare the recorded calls with the shadow's state. Preset
 * changes reach the host at flush(), while writes inside a gesture and adopted running values
 * arrive without it.
 */
#include "editor/lv2/PortBridge.h"
#include "processor/NarveProcessor.h"
#include "processor/lv2/Lv2Ports.h"

#include <gtest/gtest.h>

#include <vector>

namespace qor::lv2
{
namespace
{
    /** What the bridge told the host, in order: writes and touches. */
    struct HostCall
    {
        enum Kind
        {
            write,
            grab,
            release
        } kind;
        uint32_t port;
        float value;
    };

    // Member order matters: shadow and calls are constructed before the bridge that is given them,
    // directly or through the callbacks, and the bridge is destroyed first, while both still
    // exist.
    class PortBridgeTest : public testing::Test
    {
    protected:
        PortBridge::WritePort writer()
        {
            return [this] (uint32_t port, float value) { calls.push_back ({ HostCall::write, port, value }); };
        }

        PortBridge::TouchPort toucher()
        {
            return [this] (uint32_t port, bool grabbed) {
                calls.push_back ({ grabbed ? HostCall::grab : HostCall::release, port, 0.0f });
            };
        }

        juce::RangedAudioParameter& parameter (Parameter p)
        {
            return *shadow.getParameterTree().getParameter (idOf (p));
        }

        // The raw value is in the parameter's real units, not 0 to 1, so it compares directly with
        // a port value.
        float shadowValue (Parameter p) { return shadow.getParameterTree().getRawParameterValue (idOf (p))->load(); }

        NarveProcessor shadow;
        std::vector<HostCall> calls;
        PortBridge bridge { shadow, writer(), toucher() };
    };
} // namespace

TEST_F (PortBridgeTest, APortValueSetsTheParameterAndIsNotWrittenBack)
{
    bridge.portEvent (portOf (Parameter::threshold), -30.0f);
    bridge.portEvent (portOf (Parameter::mode), 2.0f);
    bridge.portEvent (portOf (Parameter::externalSidechain), 1.0f);
    bridge.flush();

    EXPECT_FLOAT_EQ (shadowValue (Parameter::threshold), -30.0f);
    EXPECT_FLOAT_EQ (shadowValue (Parameter::mode), 2.0f);
    EXPECT_FLOAT_EQ (shadowValue (Parameter::externalSidechain), 1.0f);
    EXPECT_TRUE (calls.empty());
}

TEST_F (PortBridgeTest, APresetWritesEveryChangedPortOnceInRealUnits)
{
    // Moves one port off its default, so the comparison below must use what the host last sent and
    // not the default for every parameter.
    bridge.portEvent (portOf (Parameter::threshold), -30.0f);

    shadow.getPresetBank().applyFactoryPreset (3);
    EXPECT_TRUE (calls.empty()) << "the preset's changes wait for its batch to end";
    bridge.flush();
    // The second flush has nothing left to send; a repeated write would break the size check
    // below.
    bridge.flush();

    std::vector<HostCall> expected;

    for (const auto& [id, value] : shadow.getPresetBank().getFactoryPresets()[3].values)
    {
        const auto p = findParameterRow (id)->parameter;
        const auto previous = p == Parameter::threshold ? -30.0f : rowOf (p).defaultValue;

        // A preset value equal to the one already in place must cause no write. The expected list
        // keeps the preset's own order, and the calls are compared in that order.
        if (! juce::approximatelyEqual (value, previous))
            expected.push_back ({ HostCall::write, portOf (p), value });
    }

    ASSERT_EQ (calls.size(), expected.size());

    for (size_t i = 0; i < calls.size(); ++i)
    {
        EXPECT_EQ (calls[i].kind, HostCall::write);
        EXPECT_EQ (calls[i].port, expected[i].port);
        EXPECT_FLOAT_EQ (calls[i].value, expected[i].value) << "port " << calls[i].port;
    }
}

TEST_F (PortBridgeTest, MeterValuesReachTheEnginesPublishedMeters)
{
    auto& engine = shadow.getEngine();
    bridge.portEvent (portOf (Meter::gainReduction), 6.0f);
    // The smaller second report must not lower the stored peak: 6 then 3 still reads 6. The level
    // meters arrive in dB and are stored as linear gain, so -6 dB becomes 10^(-6/20), about 0.501,
    // and the floor becomes exactly 0.
    bridge.portEvent (portOf (Meter::gainReduction), 3.0f);
    bridge.portEvent (portOf (Meter::inputPeak), -6.0f);
    bridge.portEvent (portOf (Meter::outputPeak), meterFloorDb);
    bridge.portEvent (portOf (Meter::detectorLevel), -40.0f);
    bridge.portEvent (portOf (Meter::gateGain), -12.0f);
    bridge.portEvent (portOf (Meter::gateOpen), 0.0f);

    EXPECT_FLOAT_EQ (engine.gainReductionPeakDb.exchange (0.0f), 6.0f) << "the largest since the editor last took it";
    EXPECT_NEAR (engine.inputPeak.load(), 0.501f, 0.001f);
    EXPECT_FLOAT_EQ (engine.outputPeak.load(), 0.0f);
    EXPECT_FLOAT_EQ (engine.detectorLevelDb.load(), -40.0f);
    EXPECT_FLOAT_EQ (engine.gateGainDb.load(), -12.0f);
    EXPECT_FALSE (engine.gateOpen.load());
    EXPECT_TRUE (calls.empty());
}

TEST_F (PortBridgeTest, ASteadyGainReductionStandsFromTickToTickUntilTheHostReportsAnother)
{
    auto& engine = shadow.getEngine();
    bridge.portEvent (portOf (Meter::gainReduction), 6.0f);

    // Ticks with no report between them, as when the host sends only changes.
    for (int tick = 0; tick < 3; ++tick)
    {
        // The exchange below empties the peak as an editor tick would, so each pass reads 6 only
        // if holdMeters() has put the last report back.
        bridge.holdMeters();
        EXPECT_FLOAT_EQ (engine.gainReductionPeakDb.exchange (0.0f), 6.0f) << tick;
    }

    bridge.portEvent (portOf (Meter::gainReduction), 0.0f);
    bridge.holdMeters();
    EXPECT_FLOAT_EQ (engine.gainReductionPeakDb.exchange (0.0f), 0.0f);
}

TEST_F (PortBridgeTest, AGestureTouchesThePortAroundItsWrites)
{
    auto& threshold = parameter (Parameter::threshold);
    const auto port = portOf (Parameter::threshold);

    threshold.beginChangeGesture();
    // setValueNotifyingHost() takes a 0 to 1 value, hence the conversion from dB.
    threshold.setValueNotifyingHost (threshold.convertTo0to1 (-10.0f));
    threshold.setValueNotifyingHost (threshold.convertTo0to1 (-8.0f));
    bridge.portEvent (port, -10.0f); // the host answering the first write late: the held control stays put
    threshold.endChangeGesture();

    ASSERT_EQ (calls.size(), 5u);
    EXPECT_EQ (calls[0].kind, HostCall::grab);
    EXPECT_EQ (calls[1].kind, HostCall::write);
    EXPECT_FLOAT_EQ (calls[1].value, -10.0f);
    EXPECT_EQ (calls[2].kind, HostCall::write);
    EXPECT_FLOAT_EQ (calls[2].value, -8.0f);
    EXPECT_EQ (calls[3].kind, HostCall::write) << "the value held is sent again over the host's late answer";
    EXPECT_FLOAT_EQ (calls[3].value, -8.0f);
    EXPECT_EQ (calls[4].kind, HostCall::release);

    for (const auto& call : calls)
        EXPECT_EQ (call.port, port);

    EXPECT_FLOAT_EQ (shadowValue (Parameter::threshold), -8.0f);
}

TEST_F (PortBridgeTest, RunningValuesAreTakenWhereTheHostsPortIsAtItsDefault)
{
    bridge.portEvent (portOf (Parameter::ratio), 8.0f);
    RawParameterValues running;

    // Starts from all defaults, so only threshold and ratio differ. Threshold's port is still at
    // its default and takes -25, which is also written to the host; ratio was reported as 8, so
    // the running 3 is ignored.
    for (int i = 0; i < parameterCount; ++i)
        running[static_cast<size_t> (i)] = rowOf (static_cast<Parameter> (i)).defaultValue;

    running[static_cast<size_t> (indexOf (Parameter::threshold))] = -25.0f;
    running[static_cast<size_t> (indexOf (Parameter::ratio))] = 3.0f;
    bridge.adoptRunningValues (running);

    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].port, portOf (Parameter::threshold));
    EXPECT_FLOAT_EQ (calls[0].value, -25.0f);
    EXPECT_FLOAT_EQ (shadowValue (Parameter::threshold), -25.0f);
    EXPECT_FLOAT_EQ (shadowValue (Parameter::ratio), 8.0f) << "the host set this port itself";
}
} // namespace qor::lv2
