/*
 * Checks how opening an editor and using its theme switch affect state shared by the whole
 * process: the light or dark flag, the accent colours and the default look-and-feel. The tests put
 * that state into a known condition, open an editor, and then read both the shared values and the
 * colours in the editor's own look-and-feel. The theme file has to be written before the editor
 * opens, as that is when it is applied.
 */
#include "ShellTestSupport.h"

#include "editor/UserFiles.h"
#include "ui/Palette.h"
#include "ui/SharedGfx.h"

#include <optional>

namespace qor::test
{
namespace
{
    struct ThemeFileCase
    {
        std::optional<std::string> fileContent; // none: no theme file
        // True means light. The first is set just before the editor opens, the second is expected
        // right after.
        bool themeBefore, themeAfter;
    };

    void PrintTo (const ThemeFileCase& c, std::ostream* out)
    {
        *out << (c.fileContent ? "\"" + *c.fileContent + "\"" : std::string ("no file")) << " from "
             << (c.themeBefore ? "light" : "dark");
    }

    class ThemeFile
        : public EditorFixture
        , public testing::WithParamInterface<ThemeFileCase>
    {
    protected:
        ScopedThemeRestore restore;
    };

    const juce::Colour lightMenuBackground (0xffffffffu), darkMenuBackground (0xff0b1018u);
} // namespace

TEST_P (ThemeFile, OpeningAnEditorAppliesTheStoredTheme)
{
    const auto& c = GetParam();

    if (c.fileContent)
        writeFile (themeFile(), *c.fileContent);

    // Starting from a known theme shows whether the file changed it or left it alone.
    lightTheme = c.themeBefore;
    const auto editor = openEditor();

    EXPECT_EQ (lightTheme.load(), c.themeAfter);
    EXPECT_EQ (editor->getLookAndFeel().findColour (juce::PopupMenu::backgroundColourId),
               c.themeAfter ? lightMenuBackground : darkMenuBackground);
}

// Case and surrounding white space do not matter, but the whole word must match: "lighter" gives
// dark even when the theme was light. Without a file the theme stays as it was, which is why that
// case runs from both sides.
INSTANTIATE_TEST_SUITE_P (Files, ThemeFile,
                          testing::Values (ThemeFileCase { "LIGHT\n", false, true },
                                           ThemeFileCase { " light ", false, true },
                                           ThemeFileCase { "dark", true, false },
                                           ThemeFileCase { "lighter", true, false }, ThemeFileCase { "", true, false },
                                           ThemeFileCase { std::nullopt, false, false },
                                           ThemeFileCase { std::nullopt, true, true }));

TEST_F (EditorFixture, TheThemeSwitchReThemesTheEditorsColourTable)
{
    ScopedThemeRestore restore;
    lightTheme = false;
    const auto editor = openEditor();
    auto& toggle = editor->getContent().header.themeToggle;
    ASSERT_TRUE (toggle.onToggle != nullptr);

    // What the switch does before it calls back: flip the theme.
    lightTheme = true;
    // The editor was opened dark, so the light colours below can only be there if this callback
    // fills its colour table again.
    toggle.onToggle();

    EXPECT_EQ (editor->getLookAndFeel().findColour (juce::PopupMenu::backgroundColourId), lightMenuBackground);
    EXPECT_EQ (editor->getLookAndFeel().findColour (juce::TextEditor::backgroundColourId), palette().control);
}

TEST_F (EditorFixture, EditorsSetTheProductsAccents)
{
    // Begins with other colours, so the checks fail unless opening the editor replaces them.
    accents() = { juce::Colour (0xff24c9ffu), juce::Colour (0xffb46bffu) };
    const auto editor = openEditor();

    EXPECT_EQ (accents().accentA, juce::Colour (0xff4fb8ffu));
    EXPECT_EQ (accents().accentB, juce::Colour (0xff2effc0u));
    EXPECT_EQ (editor->getLookAndFeel().findColour (juce::AlertWindow::outlineColourId), juce::Colour (0xff4fb8ffu));
}

TEST_F (EditorFixture, FontsNamingNoTypefaceRenderInPoppinsWhileAnEditorIsOpen)
{
    // Such fonts (the save dialog's message and text field) resolve through the default
    // look-and-feel, not the component's.
    auto* gfx = SharedGfx::instance();
    {
        // The inner block closes the editor before the last check. While it is open, its
        // look-and-feel is the default one, so fonts made without a typeface name get the shared
        // faces.
        const auto editor = openEditor();

        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &editor->getLookAndFeel());
        EXPECT_EQ (juce::Font (15.0f).getTypefacePtr(), gfx->regularFace);
        EXPECT_EQ (juce::Font (15.0f, juce::Font::bold).getTypefacePtr(), gfx->boldFace);
    }

    // With the editor gone, the same font must no longer resolve to the shared face, so the
    // default look-and-feel may not stay behind.
    EXPECT_NE (juce::Font (15.0f).getTypefacePtr(), gfx->regularFace);
}
} // namespace qor::test
