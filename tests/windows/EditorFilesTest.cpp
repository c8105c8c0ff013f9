/*
 * Runs the editor and its processor inside the test program and checks the files they read and
 * write at their real places. The tests share the OSKAVO folder and the process-wide theme flag,
 * so a test that depends on a settings file first writes or deletes that file itself. The fixture
 * supplies the processor and puts the theme flag back afterwards.
 */
#include "editor/NarveEditor.h"
#include "editor/PlatformShell.h"
#include "editor/PresetLibrary.h"
#include "editor/UserFiles.h"
#include "panel/NarveContent.h"
#include "processor/NarveProcessor.h"
#include "ui/Palette.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

// The editor's per-user files written through the Windows code paths: the shell's
// Documents folder, the temporary-file replacement and a click that arrives as Win32
// mouse messages. The suite starts without Documents\OSKAVO and leaves what the editor
// wrote there, which tests/windows/user_files_check.sh then reads from the build
// machine's side.
namespace
{
juce::File belowDocuments (const char* path) { return qor::platform::documentsFolder().getChildFile (path); }

juce::File themeFileAtItsPlace() { return belowDocuments ("OSKAVO\\QOR\\theme.txt"); }
juce::File widthFileAtItsPlace() { return belowDocuments ("OSKAVO\\QOR\\window_QOR-NARVE.txt"); }

/** The file's bytes as they are on disk: no line end, no byte-order mark allowed. */
std::string bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;

    // A marker text keeps a missing file apart from an empty one when a comparison fails.
    if (! file.loadFileAsData (data))
        return "<no file>";

    // The size is passed along so that every byte counts, including a zero or a trailing line end.
    return { static_cast<const char*> (data.getData()), data.getSize() };
}

class WindowsEditorFiles : public testing::Test
{
protected:
    // Runs once before the first test of the suite, not before each one, so files written by one
    // test are still there for the next.
    static void SetUpTestSuite() { belowDocuments ("OSKAVO").deleteRecursively(); }
    // The flag outlives the fixture, so a theme left changed would reach later tests.
    ~WindowsEditorFiles() override { qor::lightTheme.store (themeBefore); }

    // The editor is built on the fixture's processor. Tests hold it in a local variable, so it is
    // destroyed before the processor.
    std::unique_ptr<NarveEditor> openEditor() { return std::make_unique<NarveEditor> (processor); }

    /** A host resizing the editor to this width at the design aspect. */
    static void resizeTo (NarveEditor& editor, int width)
    {
        editor.setSize (width, qor::qor_default::ScaledEditor::heightForWidth (width));
    }

    // Read while the fixture is constructed, before a test body can change the flag.
    const bool themeBefore = qor::lightTheme.load();
    NarveProcessor processor;
};

/** A left click at the component's centre, posted to its window as the system would send it. */
void clickThroughTheWindow (juce::Component& target)
{
    // A component has a peer only once it, or a parent, is on the desktop, so the editor needs
    // addToDesktop before a click.
    auto* peer = target.getPeer();
    ASSERT_NE (peer, nullptr);
    // Mouse messages carry physical pixels relative to the window, while JUCE works in logical
    // ones. A centre at (50, 20) in the window with a scale of 1.5 is sent as (75, 30).
    const auto scale = peer->getPlatformScaleFactor();
    const auto local = peer->getComponent().getLocalPoint (&target, target.getLocalBounds().getCentre()).toDouble();
    const auto lParam = MAKELPARAM (juce::roundToInt (local.x * scale), juce::roundToInt (local.y * scale));
    const auto window = static_cast<HWND> (peer->getNativeHandle());

    // SendMessageW returns only after the window procedure has handled the message, so the caller
    // can check the outcome straight away.
    SendMessageW (window, WM_MOUSEMOVE, 0, lParam);
    SendMessageW (window, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    SendMessageW (window, WM_LBUTTONUP, 0, lParam);
}
} // namespace

TEST_F (WindowsEditorFiles, ANewEditorOpensWithTheStoredWidthAndTheme)
{
    ASSERT_TRUE (belowDocuments ("OSKAVO\\QOR").createDirectory());
    ASSERT_TRUE (themeFileAtItsPlace().replaceWithText ("light"));
    ASSERT_TRUE (widthFileAtItsPlace().replaceWithText ("1200"));
    // The opposite of the stored theme, so that a light theme afterwards must come from the file.
    qor::lightTheme.store (false);

    const auto editor = openEditor();

    EXPECT_TRUE (qor::lightTheme.load());
    EXPECT_EQ (editor->getWidth(), 1200);
    // The file holds a width alone; the height has to follow from it.
    EXPECT_EQ (editor->getHeight(), 764);
}

TEST_F (WindowsEditorFiles, ClickingTheThemeToggleStoresTheNewThemeUnderDocuments)
{
    // With the old file gone, the bytes found after the first click must come from that click.
    themeFileAtItsPlace().deleteFile();
    qor::lightTheme.store (false);
    auto editor = openEditor();
    editor->addToDesktop (0);
    editor->setVisible (true);
    auto& toggle = editor->getContent().header.themeToggle;

    // The middle step replaces "light" with the shorter "dark", so a file that was overwritten
    // without being cut would show a leftover letter.
    const struct
    {
        bool lightAfter;
        const char* bytes;
    } clicks[] = { { true, "light" }, { false, "dark" }, { true, "light" } };

    for (const auto& click : clicks)
    {
        clickThroughTheWindow (toggle);
        EXPECT_EQ (qor::lightTheme.load(), click.lightAfter);
        EXPECT_EQ (bytesOf (themeFileAtItsPlace()), click.bytes);
    }
}

TEST_F (WindowsEditorFiles, AResizeIsStoredThirtyTicksLater)
{
    widthFileAtItsPlace().deleteFile();
    auto editor = openEditor();
    resizeTo (*editor, 1234);

    // Calls the timer callback directly, so no real time passes. The loop stops one tick short of
    // saveDelayTicks; the call after it is the one that must write the file.
    for (int tick = 1; tick < qor::qor_default::ScaledEditor::saveDelayTicks; ++tick)
        editor->timerCallback();

    EXPECT_FALSE (widthFileAtItsPlace().exists()) << "stored before the quiet period ended";
    editor->timerCallback();
    EXPECT_EQ (bytesOf (widthFileAtItsPlace()), "1234");
}

TEST_F (WindowsEditorFiles, ClosingWithAResizePendingStoresItAtOnce)
{
    widthFileAtItsPlace().deleteFile();
    auto editor = openEditor();
    resizeTo (*editor, 900);
    // No tick has run since the resize, so destroying the editor is what must write the width.
    editor.reset();

    EXPECT_EQ (bytesOf (widthFileAtItsPlace()), "900");
}

TEST_F (WindowsEditorFiles, ASavedPresetLandsInThePresetsFolderAndLoadsElsewhere)
{
    auto* threshold = processor.getParameterTree().getParameter ("threshold");
    auto* ratio = processor.getParameterTree().getParameter ("ratio");
    // The host-facing setter takes 0 ... 1, so the value in real units goes through the
    // parameter's own range first.
    threshold->setValueNotifyingHost (threshold->convertTo0to1 (-31.0f));
    ratio->setValueNotifyingHost (ratio->convertTo0to1 (6.5f));

    ASSERT_TRUE (qor::saveUserPreset (processor.getPresetBank(), "Warm Vox"));
    const auto file = belowDocuments ("OSKAVO\\QOR-NARVE\\Presets\\Warm Vox.qorp");
    ASSERT_TRUE (file.existsAsFile());
    // Exactly one file is expected, which relies on the suite having started with the folder
    // removed and on no other test here saving a preset.
    EXPECT_EQ (qor::listUserPresets(), juce::Array<juce::File> { file });

    // A separate processor, so the values compared below cannot be left over from the one that
    // saved them.
    NarveProcessor second;
    ASSERT_TRUE (second.getPresetBank().loadPresetFile (file));
    EXPECT_EQ (second.getPresetBank().getCurrentPresetName(), "Warm Vox");

    // The comparison is exact: saving and loading must not round the normalised values.
    for (const auto* id : { "threshold", "ratio" })
        EXPECT_EQ (second.getParameterTree().getParameter (id)->getValue(),
                   processor.getParameterTree().getParameter (id)->getValue())
            << id;
}
