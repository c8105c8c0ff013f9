#include "UntrustedInputChecks.h"
#include "support/OutsideDocuments.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using namespace qor::test;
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

std::string presetFile (const std::string& children) { return "<QORPRESET>" + children + "</QORPRESET>"; }

struct LargeInput
{
    const char* description;
    Check check;
    std::function<std::string()> make;
};

// clang-format off
const LargeInput largeInputs[] {
    { "9999 entries of one ID", &qor::fuzz::InputRig::checkStateBlob, [] {
          return stateBlob ("preset=\"Dup\"", repeated ("<PARAM id=\"ratio\" value=\"3\"/>", 9999)); } },
    { "140000 attributes on one entry", &qor::fuzz::InputRig::checkStateBlob, [] {
          return stateBlob ("preset=\"Wide\"", "<PARAM id=\"mix\" value=\"40\"" + distinctAttributes (140000) + "/>"); } },
    { "a name of 250000 characters", &qor::fuzz::InputRig::checkStateBlob, [] {
          return stateBlob ("preset=\"" + repeated ("`\xc3\xa9", 125000) + "\"", "<PARAM id=\"knee\" value=\"2\"/>"); } },
    { "50000 comments", &qor::fuzz::InputRig::checkStateBlob, [] {
          return stateBlob ("preset=\"Quiet\"", repeated ("<!-- a remark -->", 50000)); } },
    { "a preset of 140000 attributes on one element", &qor::fuzz::InputRig::checkPresetFile, [] {
          return presetFile ("<P id=\"mix\" v=\"40\"" + distinctAttributes (140000) + "/>"); } },
    { "a preset of 9999 elements of one ID", &qor::fuzz::InputRig::checkPresetFile, [] {
          return presetFile (repeated ("<P id=\"ratio\" v=\"3\"/>", 9999)); } },
};
// clang-format on

// Inputs at the readers' limits, too large to keep in the corpus, built here.
TEST (LargeInputs, AreHandledSoundly)
{
    qor::fuzz::InputRig rig;

    for (const auto& input : largeInputs)
    {
        const auto bytes = input.make();
        const auto problem = (rig.*input.check) (reinterpret_cast<const std::uint8_t*> (bytes.data()), bytes.size());
        EXPECT_EQ (problem, "") << input.description;
    }
}

INSTANTIATE_TEST_SUITE_P (Fuzz, CorpusReplay,
                          testing::Values (Harness { "state", &qor::fuzz::InputRig::checkStateBlob },
                                           Harness { "preset", &qor::fuzz::InputRig::checkPresetFile },
                                           Harness { "settings", &qor::fuzz::InputRig::checkSettingsFile },
                                           Harness { "lv2state", &qor::fuzz::InputRig::checkLv2State }),
                          [] (const auto& row) { return std::string (row.param.corpus); });
} // namespace
