/*
 * Saves and restores processor state through the host's calls and checks which blobs are accepted,
 * what they set and what is written back. Most tests put the processor into a known state, restore
 * a blob from saveOf, wrap or a fixture file, then compare the real values and the preset name.
 * Blobs that cannot be read must leave both untouched, which the BadBlob table tries one defect at
 * a time. An entry missing from a readable state resets its parameter to the default, whereas a
 * value that is no finite number leaves the parameter as it was.
 */
#include "ProcessorTestSupport.h"
#include "RowNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{
using namespace qor::test;

// Stored low byte first, so the bytes in the blob run 56 43 32 21, which are the four characters
// in order.
constexpr juce::uint32 blobMagic = 0x21324356; // "VC2!"

/** The binary XML wrapper written byte by byte: magic, length, text, zero. */
juce::MemoryBlock wrap (const juce::String& text, juce::uint32 length)
{
    // writeInt puts the low byte first, the same order in which the fresh-save test reads the two
    // header fields.
    juce::MemoryOutputStream out;
    out.writeInt (static_cast<int> (blobMagic));
    out.writeInt (static_cast<int> (length));
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    // The closing zero is not counted in the length: "<QORNARVE/>" has length 11 and makes a blob
    // of 8 + 11 + 1 = 20 bytes.
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock wrap (const juce::String& text)
{
    // The length counts UTF-8 bytes, not characters; the two differ as soon as the text leaves
    // ASCII.
    return wrap (text, static_cast<juce::uint32> (text.getNumBytesAsUTF8()));
}

juce::String currentName (NarveProcessor& processor) { return processor.getPresetBank().getCurrentPresetName(); }

// Maps each PARAM entry's id to its value. A repeated id collapses into one key with the last
// value, so a count of the map proves distinct ids only beside a count of the elements.
std::map<juce::String, float> paramsOf (const juce::XmlElement& root)
{
    std::map<juce::String, float> params;

    for (auto* child : root.getChildWithTagNameIterator ("PARAM"))
        params[child->getStringAttribute ("id")] = static_cast<float> (child->getDoubleAttribute ("value"));

    return params;
}

TEST (SavedState, FreshSaveHoldsTheDefaultsAndTheNames)
{
    NarveProcessor processor;
    const auto block = saveOf (processor);

    // Nine bytes are the header and the closing zero alone. Stopping here keeps the reads at fixed
    // offsets below inside the block.
    ASSERT_GT (block.getSize(), 9u);
    const auto* bytes = static_cast<const char*> (block.getData());
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), blobMagic);
    const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
    EXPECT_EQ (block.getSize(), 8u + length + 1u);
    EXPECT_EQ (bytes[8 + length], '\0');
    const juce::String text (juce::CharPointer_UTF8 (bytes + 8), length);
    EXPECT_TRUE (text.startsWith ("<?xml"));
    EXPECT_FALSE (text.containsChar ('\n'));

    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "QORNARVE");
    EXPECT_EQ (xml->getStringAttribute ("preset"), "Default");
    EXPECT_EQ (xml->getStringAttribute ("version"), "1.0.0");
    EXPECT_EQ (xml->getNumChildElements(), 16);

    const auto params = paramsOf (*xml);
    ASSERT_EQ (params.size(), 16u);

    for (auto* p : processor.getParameters())
    {
        // The conversion to real units belongs to RangedAudioParameter, hence the cast from the
        // plain parameter list.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        const auto id = ranged->getParameterID();
        ASSERT_EQ (params.count (id), 1u) << id;
        // getDefaultValue is normalised while the save holds real units, so the default is
        // converted before the two are compared.
        EXPECT_NEAR (params.at (id), ranged->convertFrom0to1 (ranged->getDefaultValue()), 1.0e-4f) << id;
    }
}

TEST (SavedState, SaveLeavesTheLiveTreeWithoutThePluginProperties)
{
    NarveProcessor processor;
    // The result is dropped on purpose: only the effect of saving on the live tree matters here.
    saveOf (processor);
    EXPECT_FALSE (processor.getParameterTree().state.hasProperty ("preset"));
    EXPECT_FALSE (processor.getParameterTree().state.hasProperty ("version"));
}

TEST (SavedState, RoundTripRestoresEveryValueAndTheName)
{
    NarveProcessor processor;
    processor.setCurrentProgram (3); // "Trap Tight"
    // Changed after the program is chosen, so the save holds a value that the program alone would
    // not bring back, still under the program's name.
    setValue (processor, "output", 2.5f);
    const auto saved = valuesOf (processor);
    const auto block = saveOf (processor);

    // Move the name and the output away from what was saved, so that a restore that did nothing
    // would fail.
    processor.setCurrentProgram (7);
    setValue (processor, "output", -4.0f);
    restore (processor, block);

    EXPECT_EQ (valuesOf (processor), saved);
    EXPECT_EQ (currentName (processor), "Trap Tight");
}

TEST (SavedState, RestoresIntoAFreshProcessor)
{
    NarveProcessor source, target;
    source.setCurrentProgram (5);
    restore (target, saveOf (source));
    EXPECT_EQ (valuesOf (target), valuesOf (source));
    // The ampersand has to be escaped in the XML and turned back on reading, so this name checks
    // that as well.
    EXPECT_EQ (currentName (target), "R&B Smooth");
}

TEST (SavedState, RootTagIsMatchedWithoutLetterCase)
{
    NarveProcessor processor;
    restore (processor, wrap ("<qornarve preset=\"Lower\"><PARAM id=\"threshold\" value=\"-33.0\"/></qornarve>"));
    EXPECT_NEAR (valueOf (processor, "threshold"), -33.0f, 1.0e-4f);
    EXPECT_EQ (currentName (processor), "Lower");
}

TEST (SavedState, RootInAnotherCaseIsSavedAgainInTheTreesOwn)
{
    NarveProcessor processor;
    // Only the lower-case root differs from the tree's own tag. The save below must not carry it
    // over.
    restore (processor, wrap ("<qornarve preset=\"Lower\"><PARAM id=\"threshold\" value=\"-33.0\"/></qornarve>"));
    const auto block = saveOf (processor);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "QORNARVE");
}

TEST (SavedState, ValueThatIsNoFiniteNumberLeavesItsParameter)
{
    NarveProcessor processor;
    setValue (processor, "mix", 40.0f);
    setValue (processor, "knee", 2.0f);
    setValue (processor, "ratio", 3.0f);
    // 1e39 is finite as a double but beyond the largest float, about 3.4e38. It has to be clamped
    // to 20 before it is narrowed, or it would turn into infinity. The threshold entry stands last
    // to show that reading goes on after the bad ones.
    restore (processor,
             wrap ("<QORNARVE><PARAM id=\"mix\" value=\"nan\"/><PARAM id=\"knee\" value=\"-inf\"/>"
                   "<PARAM id=\"ratio\" value=\"1e39\"/><PARAM id=\"threshold\" value=\"-6\"/></QORNARVE>"));
    EXPECT_EQ (valueOf (processor, "mix"), 40.0f);
    EXPECT_EQ (valueOf (processor, "knee"), 2.0f);
    EXPECT_EQ (valueOf (processor, "ratio"), 20.0f) << "a finite value is clamped";
    EXPECT_EQ (valueOf (processor, "threshold"), -6.0f);
}

// A host may leave a switch at any raw value; restoring must still land on the stored 0
// or 1, also when the framework's tree copy already holds it.
TEST (SavedState, SwitchesLandExactlyOnTheStoredValue)
{
    for (const auto* id : { "autorel", "schpf", "extsc" })
    {
        SCOPED_TRACE (id);
        NarveProcessor processor;
        auto* parameter = processor.getParameterTree().getParameter (id);
        parameter->setValueNotifyingHost (1.0f);
        const auto stored = saveOf (processor);

        // The stored state still says 1 while the raw value is now 0.77. A restore that compared
        // only the rounded switch position would see nothing to change.
        parameter->setValueNotifyingHost (0.77f);
        restore (processor, stored);
        // Compared exactly and in raw form, since 0.77 also counts as on and a check of the switch
        // position would pass.
        EXPECT_EQ (parameter->getValue(), 1.0f);

        parameter->setValueNotifyingHost (0.77f);
        restore (processor, wrap ("<QORNARVE/>")); // no entry: the default
        EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue());
    }
}

TEST (SavedState, MissingPresetAttributeMeansDefault)
{
    NarveProcessor processor;
    // Leave "Default" first, so that the name seen after the restore is one the restore has set.
    processor.setCurrentProgram (3);
    restore (processor, wrap ("<QORNARVE version=\"1.0.0\"><PARAM id=\"mix\" value=\"70.0\"/></QORNARVE>"));
    EXPECT_EQ (currentName (processor), "Default");
    EXPECT_NEAR (valueOf (processor, "mix"), 70.0f, 1.0e-4f);
}

// A blob that would move every parameter if it were read: the state of "Kill The Room".
juce::MemoryBlock foreignValuesBlob()
{
    NarveProcessor other;
    other.setCurrentProgram (11);
    setValue (other, "output", -9.0f);
    return saveOf (other);
}

juce::MemoryBlock withLength (juce::MemoryBlock block, juce::uint32 length)
{
    // Overwrites bytes 4 to 7, low byte first: 0x123 becomes 23 01 00 00. The block must hold at
    // least the eight header bytes. It was taken by value, so the caller's copy keeps its length.
    auto* bytes = static_cast<juce::uint8*> (block.getData());

    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<juce::uint8> (length >> (8 * i));

    return block;
}

struct BadBlobRow
{
    const char* description;
    // Builds the blob when the case runs; several rows need a live processor to save from.
    std::function<juce::MemoryBlock()> make;
};

void PrintTo (const BadBlobRow& row, std::ostream* os) { *os << row.description; }

class BadBlob : public testing::TestWithParam<BadBlobRow>
{
};

TEST_P (BadBlob, IsIgnored)
{
    NarveProcessor processor;
    processor.setCurrentProgram (3);
    // Output differs from the program's own save as well as from the -9 in the foreign blob, so a
    // partial read, a reset to defaults and a reload of the program can each show up.
    setValue (processor, "output", 2.0f);
    const auto before = valuesOf (processor);

    restore (processor, GetParam().make());

    EXPECT_EQ (valuesOf (processor), before);
    EXPECT_EQ (currentName (processor), "Trap Tight");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Blobs, BadBlob, testing::Values (
    BadBlobRow{ "Empty", [] { return juce::MemoryBlock(); } },
    BadBlobRow{ "EightBytes", [] { auto b = foreignValuesBlob(); b.setSize (8); return b; } },
    BadBlobRow{ "WrongMagic", [] { auto b = foreignValuesBlob(); b[0] = 'X'; return b; } },
    BadBlobRow{ "ZeroLength", [] { return withLength (foreignValuesBlob(), 0); } },
    BadBlobRow{ "NegativeLength", [] { return withLength (foreignValuesBlob(), 0xffffffffu); } },
    BadBlobRow{ "LengthBeyondTheData", [] { auto b = foreignValuesBlob(); b.setSize (b.getSize() / 2); return b; } },
    BadBlobRow{ "NotXml", [] { return wrap ("QORNARVE threshold=-3 this is no XML"); } },
    BadBlobRow{ "CutShortInsideTheRoot", [] { return wrap ("<QORNARVE preset=\"R&amp;B Smooth\""); } },
    BadBlobRow{ "RootNeverClosed", [] { return wrap ("<QORNARVE preset=\"Cut\"><PARAM id=\"mix\" value=\"0.0\"/>"); } },
    BadBlobRow{ "TwoRoots", [] { return wrap ("<QORNARVE preset=\"A\"/><QORNARVE preset=\"B\"/>"); } },
    BadBlobRow{ "DuplicateAttribute", [] {
        // Two attributes of one name are not well-formed XML. The whole state is refused; neither
        // 0 nor 100 is picked.
        return wrap ("<QORNARVE><PARAM id=\"mix\" value=\"0\" value=\"100\"/></QORNARVE>"); } },
    BadBlobRow{ "DocumentType", [] {
        // The document would be well formed, with a name that comes from an entity. The document
        // type alone gets it refused.
        return wrap ("<!DOCTYPE QORNARVE [<!ENTITY n \"X\">]><QORNARVE preset=\"&n;\"/>"); } },
    BadBlobRow{ "NestedTooDeeply", [] {
        // Every tag is closed, so only the depth of 100 elements under the root can be the reason
        // for refusal.
        return wrap ("<QORNARVE>" + juce::String::repeatedString ("<a>", 100) + juce::String::repeatedString ("</a>", 100)
                     + "</QORNARVE>"); } },
    BadBlobRow{ "OtherRootTag", [] {
        // A sound document in a sound wrapper whose root belongs to another tree. Its threshold of
        // -3 must not get through, although the id is known here.
        return wrap ("<OTHERPLUG preset=\"Hijack\"><PARAM id=\"threshold\" value=\"-3.0\"/></OTHERPLUG>"); } }),
    RowNames());
// clang-format on

juce::MemoryBlock loadFixture (const char* name)
{
    juce::MemoryBlock block;
    // A file that cannot be read leaves the block empty, which the caller's size check then
    // reports.
    juce::File (QOR_PROCESSOR_FIXTURES).getChildFile (name).loadFileAsData (block);
    return block;
}

// fixtures/state-0.9.0.bin: an older session, hand-written in the wrapper format.
// It stores eleven parameters, lacks "gatehold", "schpf", "extsc", "mix" and
// "output", and carries a "legacydrive" entry that no parameter has.
TEST (SavedState, OlderVersionRestoresStoredValuesAndDefaultsTheRest)
{
    const auto block = loadFixture ("state-0.9.0.bin");
    ASSERT_GT (block.getSize(), 9u);

    NarveProcessor processor;
    // The five parameters absent from the file are first moved off their defaults, gatehold to 200
    // for example. Without this, the 60 expected afterwards could simply be the value of a fresh
    // processor.
    setValue (processor, "gatehold", 200.0f);
    setValue (processor, "schpf", 0.0f);
    setValue (processor, "extsc", 1.0f);
    setValue (processor, "mix", 50.0f);
    setValue (processor, "output", -6.0f);

    restore (processor, block);

    // clang-format off
    const std::map<std::string, float> expected {
        { "mode", 2 }, { "style", 1 }, { "threshold", -24.5f }, { "ratio", 3 }, { "attack", 7 },
        { "release", 140 }, { "knee", 4 }, { "makeup", 3.5f }, { "autorel", 0 }, { "gatethr", -58 },
        { "gaterange", 20 },
        // Absent from the blob: the framework gives each a fresh child at its default.
        { "gatehold", 60 }, { "schpf", 1 }, { "extsc", 0 }, { "mix", 100 }, { "output", 0 } };
    // clang-format on

    for (const auto& [id, value] : expected)
        EXPECT_NEAR (valueOf (processor, id.c_str()), value, 1.0e-4f) << id;

    EXPECT_EQ (currentName (processor), "Vocal Take 3");

    // The unknown entry moves no parameter and is left behind: the state is saved again
    // with the sixteen known ones only, under the current version.
    const auto resaved = saveOf (processor);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (resaved.getData(), static_cast<int> (resaved.getSize()));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("version"), "1.0.0");
    const auto params = paramsOf (*xml);
    // Eleven stored entries and five defaults make sixteen. The unknown entry would be a
    // seventeenth.
    EXPECT_EQ (params.size(), 16u);
    EXPECT_EQ (params.count ("legacydrive"), 0u);
}
} // namespace
