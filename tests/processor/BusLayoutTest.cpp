/*
 * Covers which channel layouts the processor accepts, which one it starts with, and that a mono
 * layout really runs. The table only asks whether a layout would be supported and does not apply
 * it; the mono test applies one, prepares the processor and measures the gain of the audio that
 * comes out.
 */
#include "ProcessorTestSupport.h"
#include "RowNames.h"

#include <gtest/gtest.h>

namespace
{
using namespace qor::test;
using Set = juce::AudioChannelSet;

// One layout query: the channel sets for the main input, output and sidechain, and the answer
// expected.
struct LayoutRow
{
    const char* description;
    int input, output, sidechain;
    bool accepted;
};

void PrintTo (const LayoutRow& row, std::ostream* os) { *os << row.description; }

class BusLayouts : public testing::TestWithParam<LayoutRow>
{
};

TEST_P (BusLayouts, AcceptsOnlyMatchingMonoOrStereoWithAnOptionalSmallSidechain)
{
    const auto& row = GetParam();
    NarveProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    // The main input comes first and the sidechain second. A sidechain that is off still needs its
    // entry as a disabled set, because JUCE also compares the number of buses.
    layout.inputBuses = { channelSet (row.input), channelSet (row.sidechain) };
    layout.outputBuses = { channelSet (row.output) };
    EXPECT_EQ (processor.checkBusesLayoutSupported (layout), row.accepted);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Layouts, BusLayouts, testing::Values (
    LayoutRow{ "MonoNoSidechain",       mono,     mono,     off,      true },
    LayoutRow{ "MonoMonoSidechain",     mono,     mono,     mono,     true },
    LayoutRow{ "MonoStereoSidechain",   mono,     mono,     stereo,   true },
    LayoutRow{ "StereoNoSidechain",     stereo,   stereo,   off,      true },
    LayoutRow{ "StereoMonoSidechain",   stereo,   stereo,   mono,     true },
    LayoutRow{ "StereoStereoSidechain", stereo,   stereo,   stereo,   true },
    LayoutRow{ "MonoToStereo",          mono,     stereo,   off,      false },
    LayoutRow{ "StereoToMono",          stereo,   mono,     off,      false },
    LayoutRow{ "Surround",              surround, surround, off,      false },
    LayoutRow{ "SurroundSidechain",     stereo,   stereo,   surround, false }),
    RowNames());
// clang-format on

TEST (BusLayouts, DefaultIsStereoWithTheSidechainOff)
{
    NarveProcessor processor;
    // Asserted, not just expected: getBus() gives null for a missing bus, and the lines below
    // dereference it.
    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (processor.getChannelLayoutOfBus (true, 0), Set::stereo());
    EXPECT_EQ (processor.getChannelLayoutOfBus (false, 0), Set::stereo());
    // The bus is off but remembers stereo as the layout it takes when enabled.
    EXPECT_FALSE (processor.getBus (true, 1)->isEnabled());
    EXPECT_EQ (processor.getBus (true, 1)->getDefaultLayout(), Set::stereo());
}

TEST (BusLayouts, MonoTrackProcessesItsOneChannel)
{
    NarveProcessor processor;
    // The layout must be in place before prepareToPlay, which sets up for the current channels.
    ASSERT_TRUE (setLayout (processor, Set::mono(), Set::disabled()));
    processor.prepareToPlay (48000.0, 512);
    setValue (processor, "output", 6.0f);

    constexpr int samples = 4096; // well past the 30 ms output glide
    auto buffer = makeSine (1, samples, 0.01f);
    // A copy, because processing overwrites the buffer.
    const auto input = buffer;
    process (processor, buffer);

    const float gain = juce::Decibels::decibelsToGain (6.0f);
    // Only the last 512 samples are compared. They start at sample 3584, about 75 ms in at 48 kHz,
    // while the glide ends near sample 1440. A gain of 6 dB is about 1.995, so a peak of 0.01
    // becomes about 0.01995.
    EXPECT_NEAR (peakOf (buffer, 0, samples - 512, samples), gain * peakOf (input, 0, samples - 512, samples), 1.0e-5f);
    EXPECT_EQ (processor.getEngine().getNumChannels(), 1);
}
} // namespace
