/*
 * Checks that opening an editor applies the stored theme and the product's accents to its own
 * look-and-feel, and that the theme switch refreshes that look. Theme and accents are shared by
 * the whole process, so the tests set a known starting value before they act, and those that
 * change the theme hold a ScopedThemeRestore. Results are read as colours and fonts from the open
 * editor's look, while the process default must stay untouched.
 */
#include "support/ShellTestSupport.h"

#include "editor/UserFiles.h"
#include "ui/Colours.h"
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
        bool themeBefore, themeAfter;
    };

    // GoogleTest finds this by argument-dependent lookup and uses it to name the case in its
    // messages; without it the parameter would be shown as raw bytes.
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

    // Written out instead of read from palette(), so that a wrong value in the palette itself is
    // noticed too.
    const juce::Colour lightMenuBackground (0xffffffffu), darkMenuBackground (0xff0b1018u);
} // namespace

TEST_P (ThemeFile, OpeningAnEditorAppliesTheStoredTheme)
{
    const auto& c = GetParam();

    if (c.fileContent)
        writeFile (themeFile(), *c.fileContent);

    // Set before the editor opens, because opening it is what reads the file and may change the
    // theme.
    lightTheme = c.themeBefore;
    const auto editor = openEditor();

    EXPECT_EQ (lightTheme.load(), c.themeAfter);
    EXPECT_EQ (editor->getLookAndFeel().findColour (juce::PopupMenu::backgroundColourId),
               c.themeAfter ? lightMenuBackground : darkMenuBackground);
}

// Case and surrounding white space do not matter, so "LIGHT\n" and " light " give light, but
// "lighter" is no match and gives dark. Without a file the theme in force stays, which is why both
// starting values are tried.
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
    // The look keeps its own table of colours, so the flipped theme reaches it only when this
    // callback fills the table again.
    toggle.onToggle();

    EXPECT_EQ (editor->getLookAndFeel().findColour (juce::PopupMenu::backgroundColourId), lightMenuBackground);
    EXPECT_EQ (editor->getLookAndFeel().findColour (juce::TextEditor::backgroundColourId), palette().control);
}

TEST_F (EditorFixture, EditorsSetTheProductsAccents)
{
    // An editor opened by an earlier test may have set the product's accents already. Resetting
    // them makes sure this editor does it.
    accents() = { juce::Colour (colours::initialAccentA), juce::Colour (colours::initialAccentB) };
    const auto editor = openEditor();

    EXPECT_EQ (accents().accentA, juce::Colour (colours::productAccentA));
    EXPECT_EQ (accents().accentB, juce::Colour (colours::productAccentB));
    EXPECT_EQ (editor->getLookAndFeel().findColour (juce::AlertWindow::outlineColourId),
               juce::Colour (colours::productAccentA));
}

TEST_F (EditorFixture, EditorsLeaveTheProcessDefaultLookAndFeelAlone)
{
    auto& before = juce::LookAndFeel::getDefaultLookAndFeel();
    const auto older = openEditor();
    {
        NarveProcessor other;
        // Overlaps with the older editor. The default look is checked while both are open and
        // again after the newer one has gone, so a change made on closing would show as well.
        const auto newer = std::make_unique<NarveEditor> (other);
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &before);
    }

    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &before);
    EXPECT_NE (&older->getLookAndFeel(), &before);
}

TEST_F (EditorFixture, DialogFontsNamePoppinsWhateverTheDefaultLookAndFeel)
{
    // The save dialog's title, message and name field take these fonts; each carries its
    // typeface, so none is resolved through the process default. The title and message
    // show preset names: with JUCE 7 their typeface is Poppins with the fallback faces behind.
    auto* gfx = SharedGfx::instance();
    const auto editor = openEditor();
    auto& look = editor->getLookAndFeel();
    const auto isPoppins = [] (const juce::Font& font, const juce::Typeface::Ptr& face)
    {
        const auto typeface = font.getTypefacePtr();
        // Compares name and style, since a face with fallbacks behind it can be a different object
        // from the plain one.
        return typeface->getName() == face->getName() && typeface->getStyle() == face->getStyle();
    };

    EXPECT_TRUE (isPoppins (look.getAlertWindowMessageFont(), gfx->regularFace));
    EXPECT_EQ (look.getAlertWindowFont().getTypefacePtr(), gfx->regularFace);
    EXPECT_TRUE (isPoppins (look.getAlertWindowTitleFont(), gfx->boldFace));
}
} // namespace qor::test
