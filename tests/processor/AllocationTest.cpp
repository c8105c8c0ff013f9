/*
 * Verifies that audio processing neither takes nor frees heap memory on the calling thread. One
 * test proves that the counter notices a known allocation, since a dead counter would let the
 * others pass. The parameterised test then prepares a processor, lets it settle and counts over
 * several blocks.
 */
#include "CountingAllocator.h"
#include "ProcessorTestSupport.h"
#include "RowNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace qor::test;

TEST (AllocationCounter, CountsAnArmedAllocation)
{
    long allocations = 0, deallocations = 0;
    {
        AllocationCounter counter;
        std::vector<int> v (100);
        // clear() keeps the capacity; shrink_to_fit() then gives the storage back while the
        // counter is still armed, which makes the one deallocation.
        v.clear();
        v.shrink_to_fit();
        allocations = counter.allocations();
        deallocations = counter.deallocations();
    }
    EXPECT_EQ (allocations, 1);
    EXPECT_EQ (deallocations, 1);
}

struct AudioPathRow
{
    const char* description;
    int main, sidechain;
    // The host block may be longer than the prepared one, such as 1000 samples against 1.
    int preparedBlock, hostBlock;
    int presetBefore; // -1 for none
};

// Found by GoogleTest through the row's type, so failures print the description.
void PrintTo (const AudioPathRow& row, std::ostream* os) { *os << row.description; }

class AudioPath : public testing::TestWithParam<AudioPathRow>
{
};

TEST_P (AudioPath, ProcessBlockNeverAllocates)
{
    const auto& row = GetParam();
    NarveProcessor processor;
    ASSERT_TRUE (setLayout (processor, channelSet (row.main), channelSet (row.sidechain)));
    processor.prepareToPlay (48000.0, row.preparedBlock);

    auto buffer = makeSine (processor.getTotalNumInputChannels(), row.hostBlock, 0.7f);
    juce::MidiBuffer midi;
    // One block runs uncounted, so work done just once at the start stays out of the measurement.
    processor.processBlock (buffer, midi);

    // The preset and sidechain changes come after that block but before counting: the changes
    // themselves may allocate, while the blocks that react to them may not.
    if (row.presetBefore >= 0)
        processor.setCurrentProgram (row.presetBefore);

    if (row.sidechain != off)
        setValue (processor, "extsc", 1.0f);

    AllocationCounter counter;

    // Processing is in place, so each block takes the previous block's output as its input.
    for (int block = 0; block < 8; ++block)
        processor.processBlock (buffer, midi);

    EXPECT_EQ (counter.allocations(), 0);
    EXPECT_EQ (counter.deallocations(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Layouts, AudioPath, testing::Values (
    AudioPathRow{ "Mono",                  mono,     off,      512,      512,   -1 },
    AudioPathRow{ "Stereo",                stereo,   off,      512,      512,   -1 },
    AudioPathRow{ "MonoSidechain",         stereo,   mono,     512,      512,   -1 },
    AudioPathRow{ "StereoSidechain",       stereo,   stereo,   512,      512,   -1 },
    AudioPathRow{ "LongBlockSplit",        stereo,   off,      512,      2000,  -1 },
    AudioPathRow{ "TinyPreparedBlock",     mono,     off,      1,        1000,  -1 },
    AudioPathRow{ "AfterOptoPreset",       stereo,   off,      512,      512,   5 },
    AudioPathRow{ "AfterPunchPreset",      stereo,   stereo,   256,      1024,  8 }),
    RowNames());
// clang-format on
} // namespace
