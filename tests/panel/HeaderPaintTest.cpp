/*
 * Renders the header into images and checks pixels of its logo, wordmark and accent underline in
 * both themes. For the text, the tests lay out the same runs as the header, turn them into
 * outlines and search those for pixels whose colour is certain, away from smoothed edges. The logo
 * images live in the shared graphics object, so a test that swaps them has to put them back. The
 * last test writes both themes to PNG files for viewing.
 */
#include "support/HeaderTestSupport.h"

#include "panel/Header.h"
#include "ui/Fonts.h"
#include "ui/JuceCompat.h"
#include "ui/Palette.h"
#include "ui/SharedGfx.h"

namespace qor::test
{
namespace
{
    using qor_default::headerLogo;
    using qor_default::layoutWordmark;

    // The dark theme's wordmark colour is given as a number here, whereas the light theme's is
    // taken from the palette's text colour.
    const juce::Colour darkWordmark (0xffe6e9f0);

    // Has to match the font the header draws with, or the outlines would miss the rendered
    // letters.
    juce::Font wordmarkFont() { return makeFont (46.0f, FontWeight::Bold); }

    // The glyph shapes of one run at its laid-out position, in the header's own coordinates, so
    // that a point in the outline is also a pixel position in the image.
    juce::Path outlineOf (const qor_default::WordmarkRuns& runs, int run)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (wordmarkFont(), runs.texts[run], runs.x[run], runs.baseline);
        juce::Path outline;
        glyphs.createPath (outline);
        return outline;
    }

    /** Whether test holds at 5 x 5 points spread over the pixel (x, y) grown by margin on every side. */
    template <typename Test>
    bool allSamples (int x, int y, float margin, Test&& test)
    {
        // The samples span 1 + 2 * margin pixels in four steps. For x = 10 and no margin they lie
        // at 10, 10.25 and so on to 11; with a margin of 1 they run from 9 to 12 in steps of 0.75.
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j)
                if (! test (static_cast<float> (x) - margin + (1.0f + 2.0f * margin) * static_cast<float> (i) / 4.0f,
                            static_cast<float> (y) - margin + (1.0f + 2.0f * margin) * static_cast<float> (j) / 4.0f))
                    return false;

        return true;
    }

    bool covers (const juce::Path& outline, int x, int y, float margin)
    {
        return allSamples (x, y, margin, [&] (float px, float py) { return outline.contains (px, py); });
    }

    // Not the opposite of covers: a pixel crossed by the outline's edge satisfies neither.
    bool isClearOf (const juce::Path& outline, int x, int y, float margin)
    {
        return allSamples (x, y, margin, [&] (float px, float py) { return ! outline.contains (px, py); });
    }

    // Searches column by column from the left, and each column from the top. Gives (-1, -1) when
    // no pixel passes.
    template <typename Test>
    juce::Point<int> leftmostPixelWhere (juce::Rectangle<int> area, Test&& test)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
            for (int y = area.getY(); y < area.getBottom(); ++y)
                if (test (x, y))
                    return { x, y };

        return { -1, -1 };
    }

    /** A pixel whose neighbours lie wholly inside the outline too, away from its smoothed edge. */
    juce::Point<int> solidPixelOf (const juce::Path& outline)
    {
        // A margin of 1 asks for a block of 3 x 3 pixels inside the outline.
        return leftmostPixelWhere (outline.getBounds().toNearestInt(),
                                   [&] (int x, int y) { return covers (outline, x, y, 1.0f); });
    }

    // Has the size of the real logo, so a swapped-in image is placed and scaled alike. The pixels
    // start uninitialised, and clear sets them all.
    juce::Image solidImage (juce::Colour colour)
    {
        juce::Image image (juce::Image::ARGB, 500, 200, false);
        image.clear (image.getBounds(), colour);
        return image;
    }

    juce::Image renderHeader (bool light, juce::Colour background)
    {
        // Switched before the header is built and held until it has been drawn.
        const ScopedTheme theme (light);
        const auto header = makeHeader (1100);
        return render (*header, background);
    }

    // The background is read before the other overload switches the theme, so it belongs to the
    // theme in force at the call. Tests that compare with palette colours hold a ScopedTheme of
    // their own.
    juce::Image renderHeader (bool light) { return renderHeader (light, palette().background); }
} // namespace

TEST (HeaderLogo, IsDecodedOnceAndKeptAcrossThemeChanges)
{
    // The first drawing makes sure the shared images are there before their pixel addresses are
    // noted. An unchanged address after later theme changes means the same pixels are still in
    // use.
    renderHeader (false);
    const auto& gfx = *SharedGfx::instance();
    const auto* decoded = juceCompat::pixelDataOf (gfx.logoImage);
    const auto* recoloured = juceCompat::pixelDataOf (gfx.logoImageLight);

    ASSERT_TRUE (gfx.logoImage.isValid());
    ASSERT_TRUE (gfx.logoImageLight.isValid());
    EXPECT_EQ (gfx.logoImage.getBounds(), juce::Rectangle<int> (500, 200));
    EXPECT_EQ (gfx.logoImageLight.getBounds(), juce::Rectangle<int> (500, 200));
    // The light image has a buffer of its own, so recolouring didn't write over the dark one.
    EXPECT_NE (decoded, recoloured);

    renderHeader (true);
    renderHeader (false);

    EXPECT_EQ (juceCompat::pixelDataOf (gfx.logoImage), decoded);
    EXPECT_EQ (juceCompat::pixelDataOf (gfx.logoImageLight), recoloured);
    EXPECT_EQ (juceCompat::pixelDataOf (headerLogo (false)), decoded);
    EXPECT_EQ (juceCompat::pixelDataOf (headerLogo (true)), recoloured);
}

TEST (HeaderLogo, LightImageIsDarkerAndMoreSaturated)
{
    const auto& dark = headerLogo (false);
    const auto& light = headerLogo (true);
    int compared = 0;

    // Every fourth pixel both ways, 125 x 50 = 6250 points, is enough and keeps the test quick.
    for (int y = 0; y < dark.getHeight(); y += 4)
        for (int x = 0; x < dark.getWidth(); x += 4)
        {
            const auto original = dark.getPixelAt (x, y);
            const auto recoloured = light.getPixelAt (x, y);

            EXPECT_NEAR (recoloured.getFloatAlpha(), original.getFloatAlpha(), 0.01f);

            // Only well-lit opaque pixels keep enough precision to compare their components.
            if (original.getAlpha() < 250 || original.getBrightness() < 0.3f)
                continue;

            ++compared;
            // A brightness of 0.8 becomes 0.44. A saturation of 0.5 becomes 0.7, while 0.8 would
            // give 1.12 and is capped at 1.
            EXPECT_NEAR (recoloured.getBrightness(), original.getBrightness() * 0.55f, 0.01f) << x << ", " << y;
            EXPECT_NEAR (recoloured.getSaturation(), juce::jmin (original.getSaturation() * 1.4f, 1.0f), 0.04f)
                << x << ", " << y;

            // Near grey, rounding a channel by one step can swing the hue widely, so it is
            // compared for clearly coloured pixels.
            if (original.getSaturation() > 0.3f)
            {
                EXPECT_NEAR (recoloured.getHue(), original.getHue(), 0.02f) << x << ", " << y;
            }
        }

    // Without this the test would pass even if every pixel had been skipped.
    EXPECT_GT (compared, 100);
}

TEST (HeaderLogo, EachThemeDrawsItsImageIntoTheLogoBox)
{
    // Asks for the logo first, so the shared images are loaded before they are kept and replaced.
    headerLogo (false);
    auto& gfx = *SharedGfx::instance();
    // A juce::Image copy shares its pixels, so restoring these brings back the very same buffers.
    const auto decoded = gfx.logoImage, recoloured = gfx.logoImageLight;
    gfx.logoImage = solidImage (juce::Colours::red);
    gfx.logoImageLight = solidImage (juce::Colours::blue);

    for (const auto light : { false, true })
    {
        SCOPED_TRACE (light ? "light" : "dark");
        const auto expected = light ? juce::Colours::blue : juce::Colours::red;
        const auto image = renderHeader (light);

        // The 500 x 200 image fills (26, 27, 90, 36).
        for (const auto inside : { juce::Point<int> (27, 28), { 70, 45 }, { 114, 61 } })
            EXPECT_COLOUR_NEAR (image.getPixelAt (inside.x, inside.y), expected, 2);

        // Each point is the second pixel beyond one side of the box, which leaves the first for
        // smoothing. The box covers x 26 to 115, so 24 and 117 are tested.
        for (const auto outside : { juce::Point<int> (24, 45), { 117, 45 }, { 70, 25 }, { 70, 64 } })
            EXPECT_GT (channelDistance (image.getPixelAt (outside.x, outside.y), expected), 100);
    }

    // The object is shared with the other tests. The checks above are EXPECTs, so this is reached
    // even when one fails.
    gfx.logoImage = decoded;
    gfx.logoImageLight = recoloured;
}

TEST (HeaderWordmark, SetsThreeRunsSideBySideAroundTheCentre)
{
    const auto font = wordmarkFont();
    const auto widthOf = [&font] (const juce::String& text) { return juceCompat::stringWidth (font, text); };

    struct Case
    {
        const char* productName;
        const char* rest;
    };

    // The third run is what follows the first hyphen: nothing when the name has none, and "A-B"
    // with its own hyphen kept for "QOR-A-B".
    for (const auto& [productName, rest] :
         { Case { "QOR-NARVE", "NARVE" }, Case { "QORNARVE", "" }, Case { "QOR-A-B", "A-B" } })
    {
        SCOPED_TRACE (productName);
        const auto runs = layoutWordmark (productName, 550.0f, font);
        // R and the hyphen are measured one by one, so no kerning between them enters the width.
        const auto a = widthOf ("QO"), b = widthOf ("R") + widthOf ("-"), d = widthOf (rest);

        EXPECT_EQ (juce::StringArray (runs.texts, 3), juce::StringArray ("QO", "R-", rest));
        // Each of the two joints is closed up by 0.5, which makes the whole 1 narrower than its
        // parts. With widths 60, 40 and 101 the total is 200, and the runs start at 450, 509.5 and
        // 549.
        EXPECT_NEAR (runs.x[0], 550.0f - (a + b + d - 1.0f) / 2.0f, 0.01f);
        EXPECT_NEAR (runs.x[1], runs.x[0] + a - 0.5f, 0.01f);
        EXPECT_NEAR (runs.x[2], runs.x[0] + a + b - 1.0f, 0.01f);
        // Centres the text's height on y = 34. With an ascent of 40 and a descent of 10 the
        // baseline is 49, and the text spans 9 to 59.
        EXPECT_FLOAT_EQ (runs.baseline, 34.0f + (font.getAscent() - font.getDescent()) / 2.0f);
    }
}

TEST (HeaderWordmark, OuterRunsTakeTheThemesColourAndTheMiddleRunTheAccents)
{
    // 550 is the centre of the 1100 wide header that renderHeader draws.
    const auto runs = layoutWordmark ("QOR-NARVE", 550.0f, wordmarkFont());

    for (const auto light : { false, true })
    {
        SCOPED_TRACE (light ? "light" : "dark");
        // Keeps the theme in force for the palette and accent colours read below; the one inside
        // renderHeader ends with that call.
        const ScopedTheme theme (light);
        const auto image = renderHeader (light);
        const auto wordmark = light ? palette().text : darkWordmark;

        for (const auto run : { 0, 2 })
        {
            const auto pixel = solidPixelOf (outlineOf (runs, run));
            EXPECT_COLOUR_NEAR (image.getPixelAt (pixel.x, pixel.y), wordmark, 3) << "run " << run;
        }

        // The middle run runs from accentA at the top of its outline to accentB at the bottom.
        const auto accentRun = outlineOf (runs, 1);
        const auto bounds = accentRun.getBounds();
        const auto pixel = solidPixelOf (accentRun);
        // Measured at the pixel's centre, hence the 0.5. For an outline from 20 with a height of
        // 30, pixel row 34 lies at 14.5 / 30, about 0.48 of the way.
        const auto position = (static_cast<float> (pixel.y) + 0.5f - bounds.getY()) / bounds.getHeight();
        EXPECT_COLOUR_NEAR (image.getPixelAt (pixel.x, pixel.y),
                            accents().accentA.interpolatedWith (accents().accentB, position), 6);
    }
}

TEST (HeaderWordmark, OnlyTheDarkThemeDropsAShadowBelowIt)
{
    const auto runs = layoutWordmark ("QOR-NARVE", 550.0f, wordmarkFont());
    const auto first = outlineOf (runs, 0);
    auto shadow = first;
    // Repeats the shadow's offset, 2 pixels straight down.
    shadow.applyTransform (juce::AffineTransform::translation (0.0f, 2.0f));

    // Fully under the shadow, yet a quarter pixel clear of the letters, so the text's own smoothed
    // edge can't darken it.
    const auto isShadowOnly = [&] (int x, int y)
    { return covers (shadow, x, y, 0.0f) && isClearOf (first, x, y, 0.25f); };
    const auto pixel = leftmostPixelWhere (shadow.getBounds().toNearestInt(), isShadowOnly);
    // Stops when the search found nothing, as (-1, -1) is no pixel to compare.
    ASSERT_GE (pixel.x, 0);
    // Lies on the same row, so both pixels are at the same height in the band and differ by the
    // shadow alone.
    const juce::Point<int> clear (pixel.x - 12, pixel.y);

    // Over white the band alone is a light grey; the shadow adds black at 0.6.
    const auto dark = renderHeader (false, juce::Colours::white);
    const auto light = renderHeader (true, juce::Colours::white);

    EXPECT_GT (channelDistance (dark.getPixelAt (pixel.x, pixel.y), dark.getPixelAt (clear.x, clear.y)), 60);
    EXPECT_COLOUR_NEAR (light.getPixelAt (pixel.x, pixel.y), light.getPixelAt (clear.x, clear.y), 2);
}

TEST (HeaderBand, AccentUnderlineRunsFromOneAccentToTheOther)
{
    for (const auto light : { false, true })
    {
        SCOPED_TRACE (light ? "light" : "dark");
        const ScopedTheme theme (light);
        const auto image = renderHeader (light);
        const auto& accent = accents();

        for (const auto y : { 90, 91 })
        {
            // Close to the ends of the underline, 76 pixels either side of the centre, the colours
            // are almost pure; halfway between them they are mixed equally.
            EXPECT_COLOUR_NEAR (image.getPixelAt (550 - 76, y), accent.accentA, 4);
            EXPECT_COLOUR_NEAR (image.getPixelAt (550 + 76, y), accent.accentB, 4);
            EXPECT_COLOUR_NEAR (image.getPixelAt (550, y), accent.accentA.interpolatedWith (accent.accentB, 0.5f), 4);
        }

        // Far outside the underline, the bottom row shows the plain border instead.
        EXPECT_COLOUR_NEAR (image.getPixelAt (550 - 200, 91), palette().border, 2);
    }
}

TEST (HeaderRender, LeavesBothThemesAtTheDesignWidthForInspection)
{
    // The folder comes from a macro that the build has to define.
    const juce::File folder (QOR_HEADER_RENDER_FOLDER);
    ASSERT_TRUE (folder.createDirectory());

    for (const auto light : { false, true })
    {
        const auto file = folder.getChildFile (light ? "header-light.png" : "header-dark.png");
        const ScopedTheme theme (light);
        const auto header = makeHeader (1100);
        header->presetBox.setName ("Vocal Lead");
        const auto image = render (*header, palette().background);

        // A FileOutputStream continues at the end of an existing file, so an earlier picture has
        // to go first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }
}
} // namespace qor::test
