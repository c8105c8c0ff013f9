/*
 * Follows a preset name both ways between a preset bank and a string that plays the plug-in. The
 * link reads the plug-in's name when constructed; after that, each poll() carries over whichever
 * side changed.
 */
#include "editor/lv2/PresetNameLink.h"
#include "processor/NarveProcessor.h"

#include <gtest/gtest.h>

namespace qor::lv2
{
TEST (PresetNameLink, EachSidesChangeReachesTheOther)
{
    NarveProcessor shadow;
    auto& bank = shadow.getPresetBank();
    juce::String pluginName = "Kill The Room";
    int pluginWrites = 0;

    PresetNameLink::ReadName read = [&pluginName] { return pluginName; };
    PresetNameLink::WriteName write = [&] (const juce::String& name)
    {
        pluginName = name;
        ++pluginWrites;
    };
    PresetNameLink link (bank, std::move (read), std::move (write));
    EXPECT_EQ (bank.getCurrentPresetName(), "Kill The Room") << "the editor opens on the plug-in's name";

    link.poll();
    EXPECT_EQ (pluginWrites, 0);

    bank.applyFactoryPreset (1);
    link.poll();
    EXPECT_EQ (pluginName, "Record Safe");
    EXPECT_EQ (pluginWrites, 1);

    pluginName = "Restored";
    link.poll();
    EXPECT_EQ (bank.getCurrentPresetName(), "Restored");
    // The name just taken from the plug-in must not count as a bank change, or this poll would
    // write it back.
    link.poll();
    EXPECT_EQ (pluginWrites, 1);
}
} // namespace qor::lv2
