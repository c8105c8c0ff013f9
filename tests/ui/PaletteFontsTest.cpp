/*
 * Tests the shared typefaces, the fonts made from them and the colours that the palette and
 * applyPalette give in the dark and the light theme. The theme is one shared switch, so a colour
 * test sets it first, through ScopedTheme or ThemedLook, and reads colours while that object
 * lives. The legibility checks walk tables of colour ids: ThemedLook looks an id up, and contrast
 * turns two colours into a ratio to hold against legibleContrast.
 */
#include "UiTestSupport.h"

#include "ui/ApplyPalette.h"
#include "ui/Fonts.h"
#include "ui/GuardedSingleton.h"
#include "ui/LookAndFeel.h"
#include "ui/Palette.h"
#include "ui/SharedGfx.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace qor::test
{
namespace
{
    using FaceMember = juce::Typeface::Ptr SharedGfx::*;

    // Returns a pointer to the member, not a face, so the caller applies it to an instance with
    // ->*. The ends are open: 3 gives boldFace as 2 does, and -1 gives regularFace as 0 does.
    FaceMember faceFor (int weight)
    {
        return weight >= 2 ? &SharedGfx::boldFace : weight == 1 ? &SharedGfx::mediumFace : &SharedGfx::regularFace;
    }

    struct Reentrant;
    GuardedSingleton<Reentrant>& reentrantSlot();

    /** Asks for its own singleton while being built, as a careless constructor would. */
    struct Reentrant
    {
        Reentrant()
            : seenInside (reentrantSlot().get())
        {
        }

        Reentrant* seenInside;
    };

    GuardedSingleton<Reentrant>& reentrantSlot()
    {
        // The outer get() runs on a slot whose initialisation is over, so the nested call from the
        // constructor finds this same slot instead of entering the static's initialisation again.
        static GuardedSingleton<Reentrant> slot;
        return slot;
    }
} // namespace

TEST (SharedGfx, HoldsThePoppinsFacesAndStaysOne)
{
    auto* gfx = SharedGfx::instance();
    ASSERT_NE (gfx, nullptr);
    EXPECT_EQ (SharedGfx::instance(), gfx);

    for (auto* face : { gfx->regularFace.get(), gfx->mediumFace.get(), gfx->boldFace.get() })
    {
        ASSERT_NE (face, nullptr);
        EXPECT_TRUE (face->getName().startsWith ("Poppins")) << face->getName();
    }

    EXPECT_TRUE (gfx->boldFace->getStyle().contains ("Bold"));
    EXPECT_FALSE (gfx->regularFace->getStyle().contains ("Bold"));
    EXPECT_FALSE (gfx->mediumFace->getStyle().contains ("Bold"));
}

TEST (SharedGfx, AskingFromInsideTheConstructionAnswersNull)
{
    auto* made = reentrantSlot().get();
    ASSERT_NE (made, nullptr);
    EXPECT_EQ (made->seenInside, nullptr);
    // The null given inside must not stick: once built, the object is what the slot hands out.
    EXPECT_EQ (reentrantSlot().get(), made);

    // The static slot outlives this test, so it lets go of the object before the test deletes it.
    reentrantSlot().release (made);
    delete made;
}

TEST (MakeFont, PicksTheFaceByWeightAndKeepsTheHeight)
{
    auto* gfx = SharedGfx::instance();

    for (const auto weight : { 3, 2, 1, 0, -1 })
    {
        const auto font = makeFont (12.5f, weight);
        EXPECT_EQ (font.getTypefacePtr(), gfx->*faceFor (weight)) << "weight " << weight;
        EXPECT_FLOAT_EQ (font.getHeight(), 12.5f);
    }
}

TEST (Palette, FollowsTheThemeSwitchAtOnce)
{
    const ScopedTheme dark (false);
    // A copy, so it keeps the dark colour when the switch below changes what palette() answers.
    const auto darkBackground = palette().background;
    lightTheme.store (true);
    EXPECT_GT (palette().background.getPerceivedBrightness(), darkBackground.getPerceivedBrightness());
}

namespace
{
    /** The look-and-feel's colours after applyPalette in one theme. */
    struct ThemedLook
    {
        explicit ThemedLook (bool light)
            : theme (light)
        {
            applyPalette (laf);
        }

        juce::Colour operator() (int id) const { return laf.findColour (id); }

        // Comes before laf, so the theme is set before the look-and-feel is built and before the
        // constructor's body applies the palette; on destruction laf goes first.
        ScopedTheme theme;
        qor_default::LookAndFeel laf;
    };

    // Turns each channel from sRGB to linear light and adds them by weight: white gives 1, black
    // 0. Alpha plays no part, so a translucent colour must be laid over its background first.
    float relativeLuminance (juce::Colour c)
    {
        const auto channel = [] (juce::uint8 v)
        {
            const auto s = static_cast<float> (v) / 255.0f;
            // Near black the curve is a straight line: a channel of 10 gives 0.0392 and is
            // divided, one of 11 gives 0.0431 and goes through the power.
            return s <= 0.03928f ? s / 12.92f : std::pow ((s + 0.055f) / 1.055f, 2.4f);
        };

        return 0.2126f * channel (c.getRed()) + 0.7152f * channel (c.getGreen()) + 0.0722f * channel (c.getBlue());
    }

    /** The contrast ratio of text on an opaque background, from 1 to 21. */
    float contrast (juce::Colour text, juce::Colour background)
    {
        const auto a = relativeLuminance (background.overlaidWith (text));
        const auto b = relativeLuminance (background);
        // Taking the lighter over the darker makes light-on-dark and dark-on-light text count
        // alike. The 0.05 keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21,
        // and equal colours give 1.
        return (juce::jmax (a, b) + 0.05f) / (juce::jmin (a, b) + 0.05f);
    }

    /** Text that readers rely on stays legible: the contrast asked of normal-size text. */
    constexpr float legibleContrast = 4.5f;

    struct TextOnBackground
    {
        const char* name;
        int text, background;
    };

    constexpr TextOnBackground textsOnBackgrounds[] = {
        { "menu item", juce::PopupMenu::textColourId, juce::PopupMenu::backgroundColourId },
        { "menu header", juce::PopupMenu::headerTextColourId, juce::PopupMenu::backgroundColourId },
        { "text field", juce::TextEditor::textColourId, juce::TextEditor::backgroundColourId },
        { "alert", juce::AlertWindow::textColourId, juce::AlertWindow::backgroundColourId },
    };

    /** Text on a translucent highlight over an opaque background. */
    struct TextOnHighlight
    {
        const char* name;
        int text, highlight, background;
    };

    constexpr TextOnHighlight textsOnHighlights[] = {
        { "highlighted menu item", juce::PopupMenu::highlightedTextColourId,
          juce::PopupMenu::highlightedBackgroundColourId, juce::PopupMenu::backgroundColourId },
        { "selected text", juce::TextEditor::textColourId, juce::TextEditor::highlightColourId,
          juce::TextEditor::backgroundColourId },
    };

    // The ids applyPalette colours with a background, to compare the two themes by.
    constexpr int backgroundIds[] = { juce::PopupMenu::backgroundColourId, juce::TextEditor::backgroundColourId,
                                      juce::AlertWindow::backgroundColourId };

    // The ids that draw attention, in the accent.
    constexpr int accentIds[] = { juce::AlertWindow::outlineColourId, juce::TextEditor::focusedOutlineColourId,
                                  juce::CaretComponent::caretColourId };
} // namespace

TEST (ApplyPalette, TextIsLegibleOnItsBackgroundInBothThemes)
{
    for (const auto light : { false, true })
    {
        const ThemedLook colour (light);
        const auto theme = light ? " (light)" : " (dark)";

        for (const auto& pair : textsOnBackgrounds)
        {
            EXPECT_TRUE (colour (pair.background).isOpaque()) << pair.name << theme;
            EXPECT_GE (contrast (colour (pair.text), colour (pair.background)), legibleContrast) << pair.name << theme;
        }

        for (const auto& pair : textsOnHighlights)
        {
            const auto highlight = colour (pair.highlight);
            EXPECT_FALSE (highlight.isOpaque()) << pair.name << theme << ": the background shows through";
            EXPECT_FALSE (highlight.isTransparent()) << pair.name << theme;
            // The reader sees the highlight mixed with the background, so that mixture is what the
            // text is measured against.
            const auto underText = colour (pair.background).overlaidWith (highlight);
            EXPECT_GE (contrast (colour (pair.text), underText), legibleContrast) << pair.name << theme;
        }

        // Labels and buttons are held against the palette directly, which answers for this pass's
        // theme while colour is alive.
        EXPECT_GE (contrast (colour (juce::Label::textColourId), palette().background), legibleContrast) << theme;
        EXPECT_GE (contrast (colour (juce::TextButton::textColourOffId), palette().control), legibleContrast) << theme;
    }
}

TEST (ApplyPalette, BackgroundsFollowTheTheme)
{
    const ThemedLook dark (false);
    std::vector<float> darkBrightness;

    // Noted down before the light look below switches the shared theme. The order is that of
    // backgroundIds, so one index serves both.
    for (const auto id : backgroundIds)
        darkBrightness.push_back (dark (id).getPerceivedBrightness());

    const ThemedLook light (true);

    for (size_t i = 0; i < std::size (backgroundIds); ++i)
        EXPECT_GT (light (backgroundIds[i]).getPerceivedBrightness(), darkBrightness[i])
            << "id 0x" << juce::String::toHexString (backgroundIds[i]);
}

TEST (ApplyPalette, OutlinesAndCaretInTheAccentAndNoneAroundSliderTexts)
{
    for (const auto light : { false, true })
    {
        const ThemedLook colour (light);
        const auto accent = accents().accentA;

        for (const auto id : accentIds)
            EXPECT_EQ (colour (id), accent) << "id 0x" << juce::String::toHexString (id);

        EXPECT_TRUE (colour (juce::Slider::textBoxOutlineColourId).isTransparent());
    }
}
} // namespace qor::test
