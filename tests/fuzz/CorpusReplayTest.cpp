/*
 * Replays stored fuzzer inputs through the InputRig checks as ordinary tests. Each row pairs a
 * corpus folder with the member function that judges its files, and an empty string from that
 * function means the input passed.
 */
#include "UntrustedInputChecks.h"

#include <gtest/gtest.h>

namespace
{
using Check = std::string (qor::fuzz::InputRig::*) (const std::uint8_t*, std::size_t);

struct Harness
{
    const char* corpus;
    Check check;
};

class CorpusReplay : public testing::TestWithParam<Harness>
{
};

// Every input the fuzzers were seeded with or found, run through the same checks in
// every build, the sanitizer build among them.
TEST_P (CorpusReplay, EveryInputIsHandledSoundly)
{
    const auto folder = juce::File (QOR_FUZZ_CORPUS).getChildFile (GetParam().corpus);
    const auto inputs = folder.findChildFiles (juce::File::findFiles, false);
    // Without this, a missing or empty folder would pass with nothing checked.
    ASSERT_FALSE (inputs.isEmpty()) << folder.getFullPathName();

    // One rig serves the whole folder, so a check must not rely on what the previous input left.
    qor::fuzz::InputRig rig;

    for (const auto& input : inputs)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (input.loadFileAsData (bytes));
        const auto problem =
            (rig.*GetParam().check) (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize());
        EXPECT_EQ (problem, "") << input.getFileName();
    }
}

// The folder name becomes the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (Fuzz, CorpusReplay,
                          testing::Values (Harness { "state", &qor::fuzz::InputRig::checkStateBlob },
                                           Harness { "preset", &qor::fuzz::InputRig::checkPresetFile },
                                           Harness { "settings", &qor::fuzz::InputRig::checkSettingsFile }),
                          [] (const auto& row) { return std::string (row.param.corpus); });
} // namespace
