#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Two names of different lengths: a torn read would mix, cut or garble them.
const juce::String shortName ("Trap Tight");
const juce::String longName = juce::String::repeatedString ("Backing Vocals Glue / ", 40);

TEST (PresetNameConcurrency, ReaderAlwaysGetsAWholeName)
{
    NarveProcessor processor;
    auto& bank = processor.getPresetBank();
    bank.setCurrentPresetName (shortName);
    constexpr int writes = 200000;
    std::atomic<int> written { 0 };

    std::thread writer (
        [&]
        {
            // A new string each time, so that a replaced name is freed at once.
            for (int i = 0; i < writes; ++i)
            {
                bank.setCurrentPresetName (juce::String ((i % 2 == 0 ? longName : shortName).toRawUTF8()));
                written.store (i + 1);
            }
        });

    int reads = 0, torn = 0;

    while (written.load() < writes)
    {
        const auto name = bank.getCurrentPresetName();
        torn += (name != shortName && name != longName) ? 1 : 0;
        ++reads;
    }

    writer.join();
    EXPECT_EQ (torn, 0);
    EXPECT_GT (reads, 0);
}
} // namespace
