/*
 * Tests how a processor's parameter values travel to a preset file on disk and back. Writing is
 * checked byte for byte, then through a round trip into a second processor, then with writes that
 * must fail. Loading runs over a table of hand-made documents, comparing a snapshot of the
 * parameter values and the bank's current name before and after. The helpers put values in through
 * the preset path and read them back snapped to the parameter's steps, so that maps of floats can
 * be compared for exact equality.
 */
#include "support/FileTestSupport.h"

#include "editor/PresetFile.h"
#include "processor/NarveProcessor.h"

#include <map>

namespace qor::test
{
namespace
{
    using Values = std::map<juce::String, float>;

    // The stored value is normalised to 0..1, so it is converted to the real range and then
    // snapped. Without the snap, a value set between two steps would differ from the same value
    // after a trip through a file.
    float realValue (const juce::RangedAudioParameter& parameter)
    {
        const auto& range = parameter.getNormalisableRange();
        return range.snapToLegalValue (range.convertFrom0to1 (parameter.getValue()));
    }

    // Takes a copy keyed by parameter ID, so a later change to the processor does not alter it.
    // Parameters that are not ranged have no real range to convert to and are left out.
    Values valuesOf (NarveProcessor& processor)
    {
        Values values;

        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                values[ranged->getParameterID()] = realValue (*ranged);

        return values;
    }

    // Goes through the bank's own setter, so a value passed here is treated as one read from a
    // preset. The ID must exist, since the looked-up pointer is dereferenced unchecked.
    void set (NarveProcessor& processor, const juce::String& id, float value)
    {
        PresetBank::setParameterFromPreset (*processor.getParameterTree().getParameter (id), value);
    }

    class PresetFile : public CleanDocuments
    {
    protected:
        juce::File folder() const { return documents().getChildFile ("files"); }

        void SetUp() override
        {
            // The base set-up runs first, because the folder made next lies inside the documents
            // folder it looks after.
            CleanDocuments::SetUp();
            ASSERT_TRUE (folder().createDirectory());
        }

        NarveProcessor processor;
        // Bound to a member of the processor, so it has to stay declared after it: members are
        // initialised in declaration order.
        PresetBank& bank = processor.getPresetBank();
    };
} // namespace

// Pins the whole document: CRLF line ends, the blank line after the declaration, the order of the
// elements and the number format. "output" and "extsc" do not appear, which the round trip and the
// "exempt IDs" case below rely on.
TEST_F (PresetFile, DefaultValuesGiveExactlyTheFrameworksDocument)
{
    const auto file = folder().getChildFile ("Default.qorp");
    ASSERT_TRUE (writePresetFile (bank, file));

    EXPECT_EQ (readBytes (file),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<QORPRESET product=\"QOR-NARVE\">\r\n"
               "  <P id=\"mode\" v=\"0.0\"/>\r\n"
               "  <P id=\"style\" v=\"0.0\"/>\r\n"
               "  <P id=\"threshold\" v=\"-18.0\"/>\r\n"
               "  <P id=\"ratio\" v=\"4.0\"/>\r\n"
               "  <P id=\"attack\" v=\"5.0\"/>\r\n"
               "  <P id=\"release\" v=\"80.0\"/>\r\n"
               "  <P id=\"knee\" v=\"6.0\"/>\r\n"
               "  <P id=\"makeup\" v=\"0.0\"/>\r\n"
               "  <P id=\"autorel\" v=\"1.0\"/>\r\n"
               "  <P id=\"gatethr\" v=\"-52.0\"/>\r\n"
               "  <P id=\"gaterange\" v=\"30.0\"/>\r\n"
               "  <P id=\"gatehold\" v=\"60.0\"/>\r\n"
               "  <P id=\"schpf\" v=\"1.0\"/>\r\n"
               "  <P id=\"mix\" v=\"100.0\"/>\r\n"
               "</QORPRESET>\r\n");
    EXPECT_EQ (entriesOf (folder()), juce::StringArray ("Default.qorp")) << "no temporary left";
}

// A value is first clamped and snapped, then its float is widened to a double and printed. For
// example, 499.6 for "gatehold" snaps to 500.0 and 10 for "threshold" is clamped to 0.0, while
// 2.3f for "knee" shows the float's error as 2.299999952316284. The processor is shared by the
// cases, which does no harm as each looks up its own ID.
TEST_F (PresetFile, ValueIsTheSnappedFloatWrittenAsADouble)
{
    const struct
    {
        const char* id;
        float value;
        const char* text;
    } cases[] = {
        { "knee", 2.3f, "2.299999952316284" },
        { "ratio", 2.3f, "2.300000190734863" }, // the step grid's float, one above the float nearest 2.3
        { "attack", 0.1f, "0.1000000014901161" },
        { "mode", 2.0f, "2.0" },
        { "gatehold", 499.6f, "500.0" },
        { "threshold", 10.0f, "0.0" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        set (processor, c.id, c.value);
        const auto document = createPresetDocument (bank);
        const auto* element = document->getChildByAttribute ("id", c.id);
        ASSERT_NE (element, nullptr);
        EXPECT_EQ (element->getStringAttribute ("v"), c.text);
    }
}

TEST_F (PresetFile, WrittenByOneProcessorLoadsTheSameValuesIntoAnother)
{
    // One normalised value for all parameters moves them together without naming any. 0.37 need
    // not fall on a step, which is why both sides are compared after snapping.
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (0.37f);

    const auto file = folder().getChildFile ("Shared.qorp");
    ASSERT_TRUE (writePresetFile (bank, file));

    NarveProcessor other;
    // Gives the receiver a value of its own, so that a load which touched "output" would show up
    // as a changed number.
    set (other, "output", -7.0f);
    ASSERT_TRUE (other.getPresetBank().loadPresetFile (file));

    auto expected = valuesOf (processor);
    // These two are not carried by the file: "output" keeps the receiver's -7 and "extsc" its
    // initial 0, whatever the sender had.
    expected["output"] = -7.0f;
    expected["extsc"] = 0.0f;
    EXPECT_EQ (valuesOf (other), expected);
    EXPECT_EQ (other.getPresetBank().getCurrentPresetName(), "Shared");
}

TEST_F (PresetFile, FailedWriteLeavesTheOldFileAsItWas)
{
    const auto file = folder().getChildFile ("Mine.qorp");

    // With a limit of 0 the very first byte is refused. With 100 a part of the document fits
    // before the write fails, as the document is longer than that, so a half-written file must not
    // replace the old one either.
    for (const long limit : { 0L, 100L })
    {
        SCOPED_TRACE (limit);
        writeBytes (file, "old");

        {
            // The inner block ends the limit before the file and folder are looked at, and before
            // the next round writes "old" again.
            const ScopedFileSizeLimit refuseBytes (limit);
            EXPECT_FALSE (writePresetFile (bank, file));
        }

        EXPECT_EQ (readBytes (file), "old");
        EXPECT_EQ (entriesOf (folder()), juce::StringArray ("Mine.qorp"));
    }

    // The parent folder does not exist, and writing reports failure instead of creating it.
    EXPECT_FALSE (writePresetFile (bank, folder().getChildFile ("missing").getChildFile ("x.qorp")));
    EXPECT_FALSE (writePresetFile (bank, folder())) << "a folder is not replaced";
}

// Damage to the document as a whole refuses the load and leaves values and name untouched. A flaw
// in a single element does not: the rest still applies. A "v" that is missing or has no number
// counts as 0 and is then clamped, so "ratio" ends at 1, the bottom of its range, while 1e39 ends
// at 20, the top. "nan" and "-inf" leave their parameter alone.
TEST_F (PresetFile, HandEditedAndDamagedFiles)
{
    const struct
    {
        const char* what;
        std::optional<std::string> bytes; // nullopt: no file at all
        bool loads;
        // What the load alters compared with the snapshot taken just before it. An empty map means
        // no value may move, even where the load succeeds.
        Values changes;
    } cases[] = {
        { "as written, other values",
          "<QORPRESET product=\"QOR-NARVE\"><P id=\"ratio\" v=\"8.0\"/>"
          "<P id=\"mix\" v=\"45.0\"/></QORPRESET>",
          true,
          { { "ratio", 8.0f }, { "mix", 45.0f } } },
        { "lower-case tags", "<qorpreset><p id=\"knee\" v=\"3\"/></qorpreset>", true, { { "knee", 3.0f } } },
        { "no P element", "<QORPRESET product=\"QOR-NARVE\"/>", true, {} },
        { "P without v", "<QORPRESET><P id=\"ratio\"/></QORPRESET>", true, { { "ratio", 1.0f } } },
        { "v without a number", "<QORPRESET><P id=\"makeup\" v=\"loud\"/></QORPRESET>", true, { { "makeup", 0.0f } } },
        { "v with a unit", "<QORPRESET><P id=\"makeup\" v=\"3.5dB\"/></QORPRESET>", true, { { "makeup", 3.5f } } },
        { "between steps", "<QORPRESET><P id=\"attack\" v=\"5.004\"/></QORPRESET>", true, { { "attack", 5.0f } } },
        { "above the range", "<QORPRESET><P id=\"threshold\" v=\"10\"/></QORPRESET>", true, { { "threshold", 0.0f } } },
        { "exempt IDs", "<QORPRESET><P id=\"output\" v=\"-6\"/><P id=\"extsc\" v=\"0\"/></QORPRESET>", true, {} },
        { "unknown, empty and missing IDs",
          "<QORPRESET><P id=\"nope\" v=\"1\"/><P id=\"\" v=\"1\"/><P v=\"1\"/>"
          "<P id=\"MIX\" v=\"1\"/></QORPRESET>",
          true,
          {} },
        { "duplicate IDs, the later stays",
          "<QORPRESET><P id=\"threshold\" v=\"-10\"/><P id=\"threshold\" v=\"-20\"/>"
          "</QORPRESET>",
          true,
          { { "threshold", -20.0f } } },
        { "other elements skipped",
          "<QORPRESET><X id=\"ratio\" v=\"9\"/>text<G><P id=\"knee\" v=\"1\"/></G>"
          "<P id=\"gatehold\" v=\"100\"/></QORPRESET>",
          true,
          { { "gatehold", 100.0f } } },
        { "other product",
          "<QORPRESET product=\"Something Else\"><P id=\"mode\" v=\"2\"/></QORPRESET>",
          true,
          { { "mode", 2.0f } } },
        { "no finite number", "<QORPRESET><P id=\"mix\" v=\"nan\"/><P id=\"knee\" v=\"-inf\"/></QORPRESET>", true, {} },
        { "zero with a huge exponent",
          "<QORPRESET><P id=\"threshold\" v=\"0e400\"/><P id=\"knee\" v=\"0.000e99999\"/></QORPRESET>",
          true,
          { { "threshold", 0.0f }, { "knee", 0.0f } } },
        { "too large for a float",
          "<QORPRESET><P id=\"ratio\" v=\"1e39\"/></QORPRESET>",
          true,
          { { "ratio", 20.0f } } },
        { "processing instruction inside the root",
          "<QORPRESET><?x?>a<P id=\"knee\" v=\"2\"/></QORPRESET>",
          true,
          { { "knee", 2.0f } } },
        { "invalid UTF-8 after the root's tag", "<QORPRESET>\xFF<P id=\"knee\" v=\"2\"/></QORPRESET>", false, {} },
        { "a second root", "<QORPRESET><P id=\"knee\" v=\"2\"/></QORPRESET><QORPRESET/>", false, {} },
        { "document type with entities",
          "<!DOCTYPE r [<!ENTITY a \"8\">]><QORPRESET><P id=\"ratio\" v=\"&a;\"/></QORPRESET>",
          false,
          {} },
        { "other root tag", "<PRESET><P id=\"ratio\" v=\"8\"/></PRESET>", false, {} },
        { "not XML", "ratio=8", false, {} },
        { "unclosed root", "<QORPRESET><P id=\"ratio\" v=\"8\"/>", false, {} },
        { "empty file", "", false, {} },
        { "no file", std::nullopt, false, {} },
    };

    const auto file = folder().getChildFile ("Hand Edited.qorp");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        NarveProcessor fresh;
        auto& freshBank = fresh.getPresetBank();
        // Both differ from what the "exempt IDs" case has in its file (-6 and 0), so overwriting
        // either would be noticed.
        set (fresh, "output", 3.0f);
        set (fresh, "extsc", 1.0f);
        freshBank.setCurrentPresetName ("Before");

        auto expected = valuesOf (fresh);

        for (const auto& [id, value] : c.changes)
            expected[id] = value;

        // Removes the previous case's file. Otherwise the "no file" case would find the empty one
        // left by the case before it.
        file.deleteFile();

        // Tests whether there are bytes at all, not whether there are some: an empty string still
        // creates an empty file.
        if (c.bytes)
            writeBytes (file, *c.bytes);

        EXPECT_EQ (freshBank.loadPresetFile (file), c.loads);
        EXPECT_EQ (valuesOf (fresh), expected);
        EXPECT_EQ (freshBank.getCurrentPresetName(), c.loads ? "Hand Edited" : "Before");
    }
}

// The folder's name ends like a preset's, so the extension alone must not be enough. The bank
// keeps the name it started with.
TEST_F (PresetFile, AFolderIsNoPresetFile)
{
    const auto notAFile = folder().getChildFile ("Folder.qorp");
    ASSERT_TRUE (notAFile.createDirectory());

    EXPECT_FALSE (bank.loadPresetFile (notAFile));
    EXPECT_EQ (bank.getCurrentPresetName(), "Default");
}

// Works on paths alone, so none of these files needs to exist. In ".qorp" the last dot is the
// first character and nothing remains before it.
TEST_F (PresetFile, NameIsTheFileNameUpToItsLastDot)
{
    const struct
    {
        const char* fileName;
        const char* name;
    } cases[] = {
        { "Warm Vox.qorp", "Warm Vox" },
        { "Lead.Vox.Final.qorp", "Lead.Vox.Final" },
        { "NoExtension", "NoExtension" },
        { ".qorp", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (presetNameOf (folder().getChildFile (c.fileName)), c.name) << c.fileName;

    // The dot is searched for in the file name and not in the whole path; otherwise the one in
    // "dotted.folder" would cut the result short.
    EXPECT_EQ (presetNameOf (folder().getChildFile ("dotted.folder").getChildFile ("Plain")), "Plain");
}

// The character is really present in the name on disk, so the file must be written and found with
// it, while the bank's name drops it: "Lead", 0x07, "Vox" becomes "LeadVox".
TEST_F (PresetFile, ControlCharactersInAFileNameStayOutOfTheNameAndTheSavedState)
{
    for (const auto control : { 0x01, 0x07, 0x0c, 0x1b })
    {
        SCOPED_TRACE (control);
        const auto file = folder().getChildFile ("Lead" + juce::String::charToString (control) + "Vox.qorp");
        ASSERT_TRUE (writePresetFile (bank, file));
        ASSERT_TRUE (bank.loadPresetFile (file));
        EXPECT_EQ (bank.getCurrentPresetName(), "LeadVox");

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        // A new processor starts with a different name, so "LeadVox" can come from the saved state
        // alone.
        NarveProcessor reopened;
        reopened.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        EXPECT_EQ (reopened.getPresetBank().getCurrentPresetName(), "LeadVox");
    }
}
} // namespace qor::test
