// States that are accepted however odd their shape: each restores to one canonical tree,
// whose save is small and plain and reopens to the same values and name in a new instance.

#include "ProcessorTestSupport.h"
#include "RowNames.h"
#include "support/OutsideDocuments.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using namespace qor::test;

struct ReopenRow
{
    const char* description;
    // A function rather than a string, so the large texts are built when their case runs and not
    // while the table is initialised.
    std::function<std::string()> blob;
    const char* name; // the preset name restored
    const char* id;   // a parameter and the value it is restored to
    float value;
};

void PrintTo (const ReopenRow& row, std::ostream* os) { *os << row.description; }

// clang-format off
const ReopenRow reopenRows[] {
    { "OneIdTenThousandTimes", [] {
          // The entries for one id disagree, 3.0 against a single 7.0, so the restored ratio shows
          // which of them decides.
          return stateBlob ("preset=\"Dup\"", repeated ("<PARAM id=\"ratio\" value=\"3.0\"/>", 9998,
                                                          "<PARAM id=\"ratio\" value=\"7.0\"/>"));
      }, "Dup", "ratio", 7.0f },
    { "UnknownAttributesAndElements", [] {
          // Only mix is checked by value. That the stray attributes, the OTHER element and the
          // nested entry are gone is shown by expectPlain on the next save.
          return stateBlob ("preset=\"Odd\" extra=\"1\"",
                            "<PARAM id=\"mix\" value=\"40\" note=\"n\"/><OTHER id=\"ratio\" value=\"9\"/>"
                            "<PARAM id=\"legacy\" value=\"1\"/><PARAM id=\"knee\"><PARAM id=\"knee\" value=\"2\"/></PARAM>");
      }, "Odd", "mix", 40.0f },
    { "ManyAttributesOnOneEntry", [] {
          return stateBlob ("preset=\"Wide\"", "<PARAM id=\"threshold\" value=\"-30\"" + distinctAttributes (140000) + "/>");
      }, "Wide", "threshold", -30.0f },
    { "LongNameTheFrameworkWritesAsReferences", [] {
          // Written as five-character references, 250000 backticks would take 1.25 million
          // characters, more than the 1 MiB of text the test allows. The restored name is
          // therefore a much shorter run.
          return stateBlob ("preset=\"" + repeated ("`", 250000) + "\"",
                            "<PARAM id=\"makeup\" value=\"4\"/>");
      }, "````````````````````````````````````````````````````````````````"
         "````````````````````````````````````````````````````````````````", "makeup", 4.0f },
    { "ControlCharactersInTheName", [] {
          // The tab survives, while line feed, carriage return, 127 and 133 are dropped without a
          // space in their place.
          return stateBlob ("preset=\"Tab&#9;Line&#10;Break&#13;&#127;&#133;End\"", "<PARAM id=\"attack\" value=\"12\"/>");
      }, "Tab\tLineBreakEnd", "attack", 12.0f },
    { "ZeroWithAHugeExponent", [] {
          return stateBlob ("preset=\"Zero\"", "<PARAM id=\"makeup\" value=\"0.000e99999\"/>");
      }, "Zero", "makeup", 0.0f },
    { "ManyComments", [] {
          // Each remark is 17 characters, so the comments come to 850000 bytes and stay below the
          // size limit.
          return stateBlob ("preset=\"Quiet\"", repeated ("<!-- a remark -->", 50000,
                                                            "<PARAM id=\"gatehold\" value=\"300\"/>"));
      }, "Quiet", "gatehold", 300.0f },
};
// clang-format on

class AcceptedState : public testing::TestWithParam<ReopenRow>
{
};

/** Only what a fresh instance saves: the root's two attributes and sixteen parameter
    entries of two attributes each. */
void expectPlain (const juce::MemoryBlock& saved)
{
    EXPECT_LT (saved.getSize(), 4096u);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), static_cast<int> (saved.getSize()));
    // ASSERT leaves only this helper, not the calling test, and keeps the null pointer from being
    // used below.
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumAttributes(), 2);
    EXPECT_EQ (xml->getNumChildElements(), 16);

    for (const auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_EQ (child->getNumAttributes(), 2);
        EXPECT_EQ (child->getNumChildElements(), 0);
    }
}

TEST_P (AcceptedState, SavesPlainlyAndReopensTheSameInANewInstance)
{
    const auto& row = GetParam();
    const auto text = row.blob();
    const juce::MemoryBlock blob (text.data(), text.size());
    // Eight header bytes, 1 MiB of text and the closing zero: 1048585 bytes at most. A larger blob
    // would test the size limit instead of the odd shape.
    ASSERT_LE (blob.getSize(), 8u + (1u << 20) + 1u) << "within the reader's size limit";

    NarveProcessor processor;
    // Start from another program, so that the name and value checked below must come from the
    // blob.
    processor.setCurrentProgram (3);
    restore (processor, blob);
    EXPECT_EQ (processor.getPresetBank().getCurrentPresetName(), juce::String::fromUTF8 (row.name));
    EXPECT_FLOAT_EQ (valueOf (processor, row.id), row.value);

    const auto saved = saveOf (processor);
    expectPlain (saved);

    NarveProcessor reopened;
    restore (reopened, saved);
    // Exact comparison: a value that drifted in its text form would drift again with each save.
    EXPECT_EQ (valuesOf (reopened), valuesOf (processor));
    EXPECT_EQ (reopened.getPresetBank().getCurrentPresetName(), processor.getPresetBank().getCurrentPresetName());
    EXPECT_EQ (saveOf (reopened), saved) << "a fixed point across instances";
}

INSTANTIATE_TEST_SUITE_P (Shapes, AcceptedState, testing::ValuesIn (reopenRows), RowNames());
} // namespace
