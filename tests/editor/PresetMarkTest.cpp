#include "support/HandlingTestSupport.h"

#include "editor/PresetLibrary.h"

namespace qor::test
{
TEST_F (EditorHandling, ThePresetBoxMarksASoundChangedSinceThePreset)
{
    auto& box = panel().header.presetBox;
    panel().updateDisplays();
    EXPECT_FALSE (box.isModified()) << "a fresh instance is the Default preset";

    const struct
    {
        const char* id;
        float value;
        bool modified;
    } steps[] = {
        { "threshold", -30.0f, true }, { "threshold", -18.0f, false }, // back where the preset has it
        { "output", 6.0f, false },                                     // presets leave the output alone
        { "extsc", 1.0f, true },                                       // factory presets switch the sidechain off
        { "extsc", 0.0f, false },      { "mode", 2.0f, true },
    };

    for (const auto& s : steps)
    {
        automate (s.id, s.value);
        panel().updateDisplays();
        EXPECT_EQ (box.isModified(), s.modified) << s.id << " " << s.value;
        EXPECT_EQ (box.getTooltip(), s.modified ? "Default (modified)" : "Default");
    }

    // Saved as a user preset, the sound is that preset's; stepping away and back loads it.
    ASSERT_TRUE (saveUserPreset (processor.getPresetBank(), "Mine"));
    panel().header.nextButton.onClick();
    EXPECT_EQ (box.getPresetName(), "Default");
    panel().header.previousButton.onClick();
    EXPECT_EQ (box.getPresetName(), "Mine");
    EXPECT_FALSE (box.isModified());

    automate ("mode", 0.0f);
    panel().updateDisplays();
    EXPECT_TRUE (box.isModified());
}

TEST_F (EditorHandling, ANameThatMatchesNoPresetIsNeverMarked)
{
    processor.getPresetBank().setCurrentPresetName ("Deleted Since");
    editor = std::make_unique<NarveEditor> (processor);
    automate ("threshold", -40.0f);
    panel().updateDisplays();
    EXPECT_FALSE (panel().header.presetBox.isModified());
}
} // namespace qor::test
