/*
 * Checks the fonts, colours and text sizes that the look and feel gives to buttons, menus and
 * scaled editors. Components are rendered into images and single pixels compared with the palette
 * and accent colours, mostly with a small tolerance per channel. The colour tests set a theme
 * first, since the palette they compare with depends on it. The last test follows the nine-pixel
 * minimum for text through several editor scales.
 */
#include "UiTestSupport.h"

#include "ui/ApplyPalette.h"
#include "ui/Fonts.h"
#include "ui/JuceCompat.h"
#include "ui/LegibleText.h"
#include "ui/LookAndFeel.h"
#include "ui/Palette.h"
#include "ui/SharedGfx.h"

namespace qor::test
{
namespace
{
    // The order of the members matters: the theme is set before the palette is applied to the look
    // and feel, and it outlives the look and feel on the way out.
    struct ThemedLookAndFeel
    {
        explicit ThemedLookAndFeel (bool light)
            : theme (light)
        {
            applyPalette (laf);
        }

        ScopedTheme theme;
        qor_default::LookAndFeel laf;
    };
} // namespace

TEST (LookAndFeel, DefaultFontsRenderInPoppinsRegularOrBold)
{
    qor_default::LookAndFeel laf;
    auto* gfx = SharedGfx::instance();

    EXPECT_EQ (laf.getTypefaceForFont (juceCompat::fontOfHeight (12.0f, juce::Font::bold)), gfx->boldFace);
    EXPECT_EQ (laf.getTypefaceForFont (makeFont (12.0f, FontWeight::Bold)), gfx->boldFace);
    EXPECT_EQ (laf.getTypefaceForFont (juceCompat::fontOfHeight (12.0f)), gfx->regularFace);
    // Medium has no face of its own here: a look and feel lookup gives it the regular one.
    EXPECT_EQ (laf.getTypefaceForFont (makeFont (12.0f, FontWeight::Medium)), gfx->regularFace);
}

TEST (LookAndFeel, TextButtonOnFillsWithTheAccentsAndDownChangesNothingWhenOff)
{
    for (const auto light : { false, true })
    {
        ThemedLookAndFeel themed (light);
        juce::TextButton button ("BYPASS");
        button.setLookAndFeel (&themed.laf);
        button.setBounds (0, 0, 100, 30);

        EXPECT_COLOUR_NEAR (render (button).getPixelAt (5, 15), palette().control, 2);

        // A pressed button is also highlighted; being down adds nothing to that.
        button.setState (juce::Button::buttonOver);
        const auto over = render (button);
        button.setState (juce::Button::buttonDown);
        const auto down = render (button);

        // One probe lies in the fill near the left edge, the other near the top edge. They must
        // match exactly, as both images come from the same button.
        for (const auto& probe : { juce::Point<int> (5, 15), { 50, 1 } })
            EXPECT_EQ (down.getPixelAt (probe.x, probe.y), over.getPixelAt (probe.x, probe.y)) << probe.toString();

        button.setState (juce::Button::buttonNormal);
        button.setToggleState (true, juce::dontSendNotification);
        // Probed close to the left edge, where the fill has to be nearly the first accent.
        EXPECT_COLOUR_NEAR (render (button).getPixelAt (2, 15), accents().accentA, 8);
        button.setLookAndFeel (nullptr);
    }
}

TEST (LookAndFeel, PopupMenuHasAnAccentHairline)
{
    ThemedLookAndFeel themed (false);
    juce::Image image (juce::Image::ARGB, 60, 40, true);
    juce::Graphics g (image);
    themed.laf.drawPopupMenuBackground (g, 60, 40);

    const auto background = juce::Colour (0xff0b1018);
    EXPECT_EQ (image.getPixelAt (30, 20), background);
    // 0x80 / 255 is about 0.502, so the line is half accent and half background.
    EXPECT_COLOUR_NEAR (image.getPixelAt (30, 0), background.interpolatedWith (accents().accentA, 0x80 / 255.0f), 2);
}

TEST (LegibleText, NoTextIsDrawnUnderNineScreenPixels)
{
    juce::Component panel, control;
    panel.addAndMakeVisible (control);
    qor_default::LookAndFeel look;

    const struct
    {
        float scale, design, drawn;
    } cases[] = {
        { 0.6f, 11.0f, 15.0f }, // the smallest window: every text is raised to 9 pixels
        { 0.6f, 46.0f, 46.0f }, // what is large already stays as it is
        { 1.0f, 11.0f, 11.0f }, // the design size keeps its sizes
        { 1.0f, 8.5f, 9.0f },   { 1.6f, 8.5f, 8.5f },
    };

    // The drawn height is the larger of the design height and 9 / scale. At 0.6 that floor is 15,
    // which raises 11 but not 46; at 1.6 it is 5.625, so 8.5 stays.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + " " + juce::String (c.design));
        // The scale sits on the parent, so the control's text height has to take its ancestors'
        // transforms into account.
        panel.setTransform (juce::AffineTransform::scale (c.scale));
        EXPECT_NEAR (legibleHeight (control, c.design), c.drawn, 0.01f);

        // The menus and tooltips of an editor drawn at that scale.
        look.setDrawnScale (c.scale);
        EXPECT_NEAR (look.getPopupMenuFont().getHeight(), juce::jmax (14.0f, 9.0f / c.scale), 0.01f);
    }
}
} // namespace qor::test
