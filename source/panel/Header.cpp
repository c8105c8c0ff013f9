/*
 * Lays out and paints the header band, and holds the free functions behind the wordmark, the logo
 * and the menu. paint() goes from back to front through file-local helpers, handing them the
 * centre line, the height and the theme flag. The wordmark is measured first, then drawn as
 * outlines at the measured positions. The logo pictures live in slots of SharedGfx that are filled
 * on demand. A menu choice travels as an item number to a callback, which turns it into an address
 * and opens that if there is one.
 */
#include "panel/Header.h"

#include "editor/PlatformShell.h"
#include "panel/MakerSite.h"
#include "ui/Fonts.h"
#include "ui/LegibleText.h"
#include "ui/Palette.h"
#include "ui/SharedGfx.h"
#include "ui/TrackedText.h"

namespace qor::qor_default
{
namespace
{
    constexpr float wordmarkCentreY = 34.0f;

    juce::Colour wordmarkColour (bool light) { return light ? palette().text : juce::Colour (0xffe6e9f0); }

    /** Darker and more saturated, for the logo to hold up on the light band. */
    juce::Image recolouredForLightTheme (const juce::Image& logo)
    {
        // An Image is a handle to shared pixels, so the recolouring works on a real copy and
        // leaves the dark theme's logo as it was.
        auto copy = logo.createCopy();

        if (! copy.isValid())
            return copy;

        const juce::Image::BitmapData pixels (copy, juce::Image::BitmapData::readWrite);

        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
            {
                const auto c = pixels.getPixelColour (x, y);
                // Saturation is capped at 1: 0.5 becomes 0.7, while 0.8 would give 1.12 and
                // becomes 1. Alpha is kept so that soft edges stay soft.
                pixels.setPixelColour (x, y,
                                       juce::Colour (c.getHue(), juce::jmin (c.getSaturation() * 1.4f, 1.0f),
                                                     c.getBrightness() * 0.55f, c.getFloatAlpha()));
            }

        return copy;
    }

    void paintBand (juce::Graphics& g, float W, float H, bool light)
    {
        const auto shade = light ? juce::Colours::white : juce::Colours::black;
        // The cast picks the withAlpha() overload that takes 0 to 255 rather than a proportion;
        // 217 is about 85 % and 89 about 35 %.
        const auto top = shade.withAlpha (static_cast<juce::uint8> (light ? 217 : 89));
        const auto bottom = shade.withAlpha (static_cast<juce::uint8> (light ? 89 : 0));
        g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, H, false));
        g.fillRect (0.0f, 0.0f, W, H);

        g.setColour (palette().border);
        g.fillRect (0.0f, H - 1.0f, W, 1.0f);
    }

    /** A trapezoid behind the wordmark, narrowing downward. */
    void paintCentreTab (juce::Graphics& g, float c, float H, bool light)
    {
        juce::Path tab;
        tab.startNewSubPath (c - 220.0f, 0.0f);
        tab.lineTo (c + 220.0f, 0.0f);
        tab.lineTo (c + 189.0f, H);
        tab.lineTo (c - 189.0f, H);
        tab.closeSubPath();

        const juce::Colour top (light ? 0x0a141e46u : 0x09ffffffu);
        g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, juce::Colour (0x00000000u), 0.0f, H, false));
        g.fillPath (tab);
    }

    void paintAccentUnderline (juce::Graphics& g, float c, float H)
    {
        const auto& accent = accents();
        // The ends use the accents at zero alpha, so the line fades out at both sides. The stops
        // at 0.3 and 0.7 lie at c - 76 and c + 76.
        juce::ColourGradient gradient (accent.accentA.withAlpha (0.0f), c - 190.0f, 0.0f,
                                       accent.accentB.withAlpha (0.0f), c + 190.0f, 0.0f, false);
        gradient.addColour (0.3, accent.accentA);
        gradient.addColour (0.7, accent.accentB);
        g.setGradientFill (gradient);
        // Covers the band's border in the middle, so it has to come after paintBand().
        g.fillRect (c - 190.0f, H - 2.0f, 380.0f, 2.0f);
    }

    void paintLogo (juce::Graphics& g, bool light)
    {
        const auto& logo = headerLogo (light);

        // headerLogo() gives a null image without a shared graphics object or when decoding fails;
        // its height of 0 must not reach the division below.
        if (! logo.isValid())
            return;

        const auto width = static_cast<float> (logo.getWidth()) * 36.0f / static_cast<float> (logo.getHeight());
        g.drawImage (logo, juce::Rectangle<float> (26.0f, 27.0f, width, 36.0f), juce::RectanglePlacement::centred);
    }

    juce::Path runOutline (const juce::String& text, float x, float baseline, const juce::Font& font)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, x, baseline);

        juce::Path outline;
        glyphs.createPath (outline);
        return outline;
    }

    /** The middle run glows in the first accent and runs down from one accent to the other. */
    void paintAccentRun (juce::Graphics& g, const juce::Path& outline)
    {
        const auto& accent = accents();
        juce::DropShadow (accent.accentA.withAlpha (static_cast<juce::uint8> (140)), 14, {}).drawForPath (g, outline);

        const auto bounds = outline.getBounds();
        g.setGradientFill (juce::ColourGradient (accent.accentA, 0.0f, bounds.getY(), accent.accentB, 0.0f,
                                                 bounds.getBottom(), false));
        g.fillPath (outline);
    }

    void paintWordmark (juce::Graphics& g, const juce::String& productName, float c, bool light)
    {
        const auto font = makeFont (46.0f, FontWeight::Bold);
        const auto runs = layoutWordmark (productName, c, font);
        juce::Path outlines[3];

        for (int i = 0; i < 3; ++i)
            outlines[i] = runOutline (runs.texts[i], runs.x[i], runs.baseline, font);

        if (! light)
        {
            const auto down = juce::AffineTransform::translation (0.0f, 2.0f);
            g.setColour (juce::Colours::black.withAlpha (static_cast<juce::uint8> (153)));
            g.fillPath (outlines[0], down);
            g.fillPath (outlines[2], down);
        }

        g.setColour (wordmarkColour (light));
        g.fillPath (outlines[0]);
        paintAccentRun (g, outlines[1]);
        // paintAccentRun() leaves its gradient as the current fill, so the plain colour has to be
        // set again.
        g.setColour (wordmarkColour (light));
        g.fillPath (outlines[2]);
    }

    /** The preset box's caption, above the box, in line with the name inside it. */
    void paintPresetCaption (juce::Graphics& g, const juce::Component& header, juce::Rectangle<int> box)
    {
        g.setColour (palette().textDim);
        drawTrackedText (g, "PRESET", { static_cast<float> (box.getX()) + 11.0f, 12.0f, 120.0f, 14.0f },
                         legibleFont (header, 9.5f, FontWeight::Bold), 2.0f, juce::Justification::left);
    }

    void paintSubtitle (juce::Graphics& g, const juce::String& subtitle, float c, bool light)
    {
        const auto accentA = accents().accentA;
        g.setColour (light ? accentA.interpolatedWith (juce::Colours::black, 0.35f) : accentA);
        drawTrackedText (g, subtitle, { c - 217.0f, 62.0f, 440.0f, 16.0f }, makeFont (11.5f, FontWeight::Medium), 6.0f,
                         juce::Justification::centred);
    }
} // namespace

Header::Header (const juce::String& name, const juce::String& subtitleText)
    : productName (name)
    , subtitle (subtitleText)
{
    for (auto* child : std::initializer_list<juce::Component*> { &presetBox, &previousButton, &nextButton, &themeToggle,
                                                                 &menuButton })
        addAndMakeVisible (child);

    previousButton.setTooltip ("Previous preset");
    nextButton.setTooltip ("Next preset");
    themeToggle.setTooltip ("Light or dark theme");
    menuButton.setTooltip ("Menu");

    previousButton.setTitle ("Previous preset");
    nextButton.setTitle ("Next preset");
    themeToggle.setTitle ("Light or dark theme");
    menuButton.setTitle ("Menu");

    // Tab goes along the row as it reads.
    int order = 0;

    // Numbering starts at 1 because JUCE takes 0 as no explicit order.
    for (auto* child : std::initializer_list<juce::Component*> { &presetBox, &previousButton, &nextButton, &themeToggle,
                                                                 &menuButton })
        child->setExplicitFocusOrder (++order);
}

void Header::resized()
{
    const auto W = getWidth();
    constexpr int y = 28, size = 34;

    // The row hangs from the right edge with gaps of 8. At a width of 1000 the menu button takes
    // 944 to 978, the toggle 874 to 936, next 832 to 866, previous 790 to 824 and the box 632 to
    // 782; a wider box grows to the left.
    menuButton.setBounds (W - 56, y, size, size);
    themeToggle.setBounds (W - 126, y, 62, size);
    nextButton.setBounds (W - 168, y, size, size);
    previousButton.setBounds (W - 210, y, size, size);
    presetBox.setBounds (W - presetBoxWidth - 218, y, presetBoxWidth, size);
}

void Header::paint (juce::Graphics& g)
{
    const auto light = lightTheme.load();
    const auto W = static_cast<float> (getWidth());
    const auto H = static_cast<float> (getHeight());
    const auto c = W / 2.0f;

    paintBand (g, W, H, light);
    paintCentreTab (g, c, H, light);
    paintAccentUnderline (g, c, H);
    paintLogo (g, light);
    paintWordmark (g, productName, c, light);
    paintSubtitle (g, subtitle, c, light);
    paintPresetCaption (g, *this, presetBox.getBounds());
}

void Header::showMenu()
{
    auto menu = createHeaderMenu();
    menu.setLookAndFeel (&getLookAndFeel());
    // Returns while the menu is still open. The callback is a free function that holds no
    // reference to the header, so it does not depend on the header's lifetime.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&menuButton), handleHeaderMenuResult);
}

juce::PopupMenu createHeaderMenu()
{
    juce::PopupMenu menu;
    // The item's number must not be 0, which JUCE reports when a menu is dismissed without a
    // choice.
    menu.addItem (visitMakerSiteItem, juce::String ("Visit ") + makerSite::name, true, false);
    return menu;
}

juce::URL headerMenuAddress (int result)
{
    return result == visitMakerSiteItem ? juce::URL (makerSite::address) : juce::URL();
}

void handleHeaderMenuResult (int result)
{
    const auto address = headerMenuAddress (result);

    if (! address.isEmpty())
        platform::openWebAddress (address);
}

const juce::Image& headerLogo (bool light)
{
    // Static, so that the reference returned without a shared graphics object stays valid.
    static const juce::Image none;
    auto* gfx = SharedGfx::instance();

    if (gfx == nullptr)
        return none;

    // Both slots are filled together, so testing one covers both. If decoding fails, the slot
    // stays null and the next call tries again.
    if (gfx->logoImage.isNull())
    {
        gfx->logoImage = juce::ImageCache::getFromMemory (SharedGfx::logoPngData(), SharedGfx::logoPngSize());
        gfx->logoImageLight = recolouredForLightTheme (gfx->logoImage);
    }

    return light ? gfx->logoImageLight : gfx->logoImage;
}

float wordmarkTextWidth (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Rectangle<float> extent;

    // getUnion() ignores an empty rectangle, so the first glyph replaces the empty start, and text
    // without glyphs has a width of 0.
    for (const auto& glyph : glyphs)
        extent = extent.getUnion (glyph.getBounds());

    return extent.getWidth();
}

WordmarkRuns layoutWordmark (const juce::String& productName, float centreX, const juce::Font& font)
{
    // The first dash splits the name: "A-B-C" leaves "B-C". Without a dash the last run is empty;
    // the first two are fixed and do not come from productName.
    const auto dash = productName.indexOfChar ('-');
    const auto rest = dash < 0 ? juce::String() : productName.substring (dash + 1);

    const auto a = wordmarkTextWidth ("QO", font);
    const auto b = wordmarkTextWidth ("R", font) + wordmarkTextWidth ("-", font);
    const auto d = wordmarkTextWidth (rest, font);
    // Each later run moves 0.5 closer to the one before, which takes 1 off the total. With a = 60,
    // b = 50, d = 191 and centreX = 500 the total is 300, so the runs start at 350, 409.5 and 459,
    // and the last ends at 650.
    const auto x0 = centreX - (a + b + d - 1.0f) / 2.0f;

    WordmarkRuns runs;
    runs.texts[0] = "QO";
    runs.texts[1] = "R-";
    runs.texts[2] = rest;
    runs.x[0] = x0;
    runs.x[1] = x0 + a - 0.5f;
    runs.x[2] = x0 + a + b - 1.0f;
    // Puts the middle between ascent and descent on wordmarkCentreY: with an ascent of 36 and a
    // descent of 10 the baseline is 34 + 13 = 47, and the text spans 11 to 57.
    runs.baseline = wordmarkCentreY + (font.getAscent() - font.getDescent()) / 2.0f;
    return runs;
}
} // namespace qor::qor_default
