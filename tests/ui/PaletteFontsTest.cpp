/*
 * Checks the shared drawing resources: the typefaces, the guarded singleton that can hold such an
 * object, and the colours that follow the theme. The theme flag is global state read by palette()
 * and applyPalette(), so a test sets it before asking for colours. Faces are compared by pointer,
 * which shows that fonts reuse the shared ones instead of loading copies.
 */
#include "UiTestSupport.h"

#include "ui/ApplyPalette.h"
#include "ui/Fonts.h"
#include "ui/GuardedSingleton.h"
#include "ui/LookAndFeel.h"
#include "ui/Palette.h"
#include "ui/SharedGfx.h"

namespace qor::test
{
namespace
{
    using FaceMember = juce::Typeface::Ptr SharedGfx::*;

    // Weights of 2 and above mean bold, 1 means medium and the rest regular, so 3 gives bold and
    // -1 gives regular. A pointer to member lets the caller apply the answer to the singleton it
    // holds.
    FaceMember faceFor (int weight)
    {
        return weight >= 2 ? &SharedGfx::boldFace : weight == 1 ? &SharedGfx::mediumFace : &SharedGfx::regularFace;
    }

    struct Reentrant;
    // Declared early because the constructor below calls it; the body has to wait until the type
    // is complete.
    GuardedSingleton<Reentrant>& reentrantSlot();

    /** Asks for its own singleton while being built, as a careless constructor would. */
    struct Reentrant
    {
        Reentrant()
            : seenInside (reentrantSlot().get())
        {
        }

        // Keeps what the nested request returned, so the test can look at it after construction.
        Reentrant* seenInside;
    };

    GuardedSingleton<Reentrant>& reentrantSlot()
    {
        // The static is fully initialised before get() runs on it, so the nested call re-enters
        // get() and not the initialisation of the static.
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
    EXPECT_EQ (reentrantSlot().get(), made);

    // The slot is static and outlives this test, so it is told to let go before the object is
    // deleted. Releasing does not free the object.
    reentrantSlot().release (made);
    delete made;
}

TEST (MakeFont, PicksTheFaceByWeightAndKeepsTheHeight)
{
    auto* gfx = SharedGfx::instance();

    // Includes weights beyond both ends of the range, which must fall to the nearest face.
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
    EXPECT_EQ (palette().background, juce::Colour (0xff070a10));
    // Changes the flag directly, with no other call in between, so a cached palette would fail the
    // next check.
    lightTheme.store (true);
    EXPECT_EQ (palette().background, juce::Colour (0xffe7ebf3));
}

TEST (ApplyPalette, WritesTheThemedTable)
{
    struct Row
    {
        bool light;
        int id;
        juce::uint32 argb;
    };

    // Translucent entries carry their opacity in the top byte: 0.22 * 255 rounds to 56, or 0x38,
    // and 0.18 * 255 rounds to 46, or 0x2e.
    const Row rows[] = {
        { false, juce::PopupMenu::backgroundColourId, 0xff0b1018 },
        { true, juce::PopupMenu::backgroundColourId, 0xffffffff },
        { false, juce::PopupMenu::highlightedBackgroundColourId, 0x384fb8ff }, // alpha 0.22
        { true, juce::PopupMenu::highlightedBackgroundColourId, 0x2e4fb8ff },  // alpha 0.18
        { true, juce::PopupMenu::headerTextColourId, 0xff667085 },
        { false, juce::TextEditor::highlightColourId, 0x594fb8ff },
        { false, juce::TextEditor::backgroundColourId, 0xff0b1018 },
        { true, juce::TextEditor::outlineColourId, 0xffd6dce8 },
        { true, juce::Slider::textBoxOutlineColourId, 0x00000000 },
        { true, juce::AlertWindow::outlineColourId, 0xff4fb8ff },
        { false, juce::Label::textColourId, 0xffe9eef8 },
    };

    for (const auto& row : rows)
    {
        const ScopedTheme theme (row.light);
        // A fresh look for each row keeps colours written by the previous row out of the check.
        qor_default::LookAndFeel laf;
        applyPalette (laf);
        EXPECT_EQ (laf.findColour (row.id).getARGB(), row.argb)
            << "id 0x" << juce::String::toHexString (row.id) << (row.light ? " light" : " dark");
    }
}
} // namespace qor::test
