/*
 * Gives JUCE's buttons, menus, labels, tooltips, dialogs and rotary sliders the palette's colours
 * and the embedded typefaces. JUCE asks for sizes and fonts first and draws afterwards, so the
 * measuring and drawing methods of a widget must agree on font, margins and fallback. Menus and
 * tooltips take their text floor from the stored drawnScale, because their font callbacks are
 * given no component to measure.
 */
#include "ui/LookAndFeel.h"

#include "ui/FallbackText.h"
#include "ui/Fonts.h"
#include "ui/JuceCompat.h"
#include "ui/LegibleText.h"
#include "ui/Palette.h"
#include "ui/SharedGfx.h"
#include "ui/TrackedText.h"

namespace qor::qor_default
{
LookAndFeel::~LookAndFeel() = default;

juce::Typeface::Ptr LookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    auto* gfx = SharedGfx::instance();

    if (gfx == nullptr)
        return juce::LookAndFeel_V4::getTypefaceForFont (font);

    // The family name is not looked at: a style containing "Bold" gets the bold face and any
    // other, "Medium" included, the regular one.
    return font.getTypefaceStyle().contains ("Bold") ? gfx->boldFace : gfx->regularFace;
}

void LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted,
                                        bool down)
{
    const auto& p = palette();
    const auto& accent = accents();
    // The body is inset by 1 on each side, so a 100 by 40 button has a 98 by 38 body; the floor at
    // 0 keeps tiny buttons from a negative size.
    const auto e = static_cast<float> (juce::jmax (button.getWidth() - 2, 0));
    const auto f = static_cast<float> (juce::jmax (button.getHeight() - 2, 0));
    const juce::Rectangle<float> body (1.0f, 1.0f, e, f);

    if (button.getToggleState())
    {
        g.setColour (accent.accentA.withAlpha (highlighted ? 0.45f : 0.30f));
        // The glow reaches 3 units past the body on each side: from -2 to e + 4, where the body
        // runs from 1 to e + 1.
        g.fillRoundedRectangle ({ -2.0f, -2.0f, e + 6.0f, f + 6.0f }, 12.0f);

        const auto start = down ? accent.accentA.darker (0.2f) : accent.accentA;
        const auto end = down ? accent.accentB.darker (0.2f) : accent.accentB;
        // The gradient runs from the body's top left corner to its bottom right one.
        g.setGradientFill (juce::ColourGradient (start, 1.0f, 1.0f, end, e + 1.0f, f + 1.0f, false));
        g.fillRoundedRectangle (body, 10.0f);
        return;
    }

    g.setColour (highlighted ? p.control.interpolatedWith (accent.accentA, 0.08f) : p.control);
    g.fillRoundedRectangle (body, 10.0f);
    // 0x99 is 153 of 255, or 60 % opacity. The cast selects the byte overload of withAlpha; a
    // plain int would be ambiguous with the float one, which expects 0 to 1.
    g.setColour (highlighted ? accent.accentA.withAlpha (static_cast<juce::uint8> (0x99)) : p.border);
    g.drawRoundedRectangle (body, 10.0f, 1.0f);
}

juce::Font LookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // A button 36 high gets 11.52; under about 31 the lower limit of 10 applies, above about 41
    // the upper one of 13.
    return makeFont (juce::jlimit (10.0f, 13.0f, static_cast<float> (buttonHeight) * 0.32f), FontWeight::Bold);
}

void LookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (button.getToggleState() ? juce::Colours::white : palette().text);
    drawTrackedText (g, button.getButtonText(), button.getLocalBounds().toFloat(),
                     getTextButtonFont (button, button.getHeight()), 2.2f, juce::Justification::centred);
}

void LookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto id = juce::PopupMenu::backgroundColourId;
    // JUCE asserts when findColour is asked for a colour that was not set, hence the check and the
    // black default.
    g.fillAll (isColourSpecified (id) ? findColour (id) : juce::Colours::black);
    g.setColour (accents().accentA.withAlpha (static_cast<juce::uint8> (0x80)));
    g.drawRect (0, 0, width, height, 1);
}

namespace
{
    constexpr float popupMenuFontHeight = 14.0f;
} // namespace

float LookAndFeel::legibleHeight (float designHeight) const noexcept
{
    // The rule of the free legibleHeight, with the stored scale, which must be above zero. At 0.5
    // the menu's 14 becomes 18.
    return juce::jmax (designHeight, leastTextPixels / drawnScale);
}

juce::Font LookAndFeel::getPopupMenuFont()
{
    return makeFont (legibleHeight (popupMenuFontHeight), FontWeight::Regular);
}

void LookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                              const juce::String& sectionName)
{
    // The framework's getPopupMenuFont().boldened() keeps Poppins's name but drops the face,
    // and then asks the process default look-and-feel for one: that is not this one.
    const auto textHeight = static_cast<int> (static_cast<float> (area.getHeight()) * 0.8f);
    g.setFont (makeFont (legibleHeight (popupMenuFontHeight), FontWeight::Bold));
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // The text sits at the bottom of the upper four fifths: a 30-high header uses 24 and leaves 6
    // clear before the next row. Taking 16 off the width after an indent of 12 leaves a right
    // margin of 4.
    g.drawFittedText (sectionName, area.getX() + 12, area.getY(), area.getWidth() - 16, textHeight,
                      juce::Justification::bottomLeft, 1);
}

void LookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                     bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                     const juce::String& text, const juce::String& shortcutKeyText,
                                     const juce::Drawable* icon, const juce::Colour* textColour)
{
    // For text that Poppins does not cover, the base class draws the row with an empty string, so
    // background, tick, icon, shortcut and submenu arrow still come from it; the text is then
    // added below. Separators have no text to replace.
    const auto fallbackNeeded = ! isSeparator && ! poppinsCovers (text);
    juce::LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu,
                                             fallbackNeeded ? juce::String() : text, shortcutKeyText, icon, textColour);

    if (! fallbackNeeded)
        return;

    // The text area and colour exactly as the base class lays out its own text.
    auto r = area.reduced (1);
    const auto colour = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);
    g.setColour (isHighlighted && isActive ? findColour (juce::PopupMenu::highlightedTextColourId)
                                           : colour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();
    // A row 28 high leaves 26 after the reduction and so allows a font of up to 20; a taller menu
    // font is shrunk to fit.
    const auto maxFontHeight = static_cast<float> (r.getHeight()) / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    // Skips the column for tick or icon, reserved even when the row has neither so that texts line
    // up. An icon takes half as much again: 20 + 10 at a maximum height of 20.
    r.removeFromLeft (juce::roundToInt (maxFontHeight));

    if (icon != nullptr)
        r.removeFromLeft (juce::roundToInt (maxFontHeight * 0.5f));

    // The arrow's width comes from the menu font at full size, not from font, which may have been
    // shrunk above.
    if (hasSubMenu)
        r.removeFromRight (static_cast<int> (0.6f * getPopupMenuFont().getAscent()));

    r.removeFromRight (3);
    g.setFont (font);
    drawTextWithFallback (g, text, r.toFloat(), juce::Justification::centredLeft, true);
}

void LookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                             int& idealWidth, int& idealHeight)
{
    juce::LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth,
                                                     idealHeight);

    if (isSeparator || poppinsCovers (text))
        return;

    const auto font = getPopupMenuFont();
    // Swaps the plain text width inside the base class's result for the width with fallback faces,
    // keeping its padding. If the result is 76 with 40 for the text, and fallback needs 100, the
    // row becomes 136 wide.
    idealWidth += juce::roundToInt (widthWithFallback (text, font) - juceCompat::stringWidth (font, text));
}

juce::Font LookAndFeel::getLabelFont (juce::Label& label)
{
    // A label 20 high gets a 12-unit font.
    return makeFont (juce::jlimit (10.0f, 14.0f, static_cast<float> (label.getHeight()) * 0.6f), FontWeight::Medium);
}

// Shared by getTooltipBounds and drawTooltip, so the box is measured in the font it is drawn with.
juce::Font LookAndFeel::tooltipFont() const { return makeFont (legibleHeight (12.0f), FontWeight::Regular); }

juce::Rectangle<int> LookAndFeel::getTooltipBounds (const juce::String& text, juce::Point<int> screenPosition,
                                                    juce::Rectangle<int> parentArea)
{
    // The 16 are the 8-unit margins that drawTooltip leaves left and right of the text; change
    // both together.
    const auto w = juce::roundToInt (widthWithFallback (text, tooltipFont())) + 16;
    const auto h = 24;
    // The tip opens towards the middle of the parent area, away from the nearer edges. With a
    // parent 1000 wide from 0, the pointer at 800 and a tip 100 wide, it starts at 800 - 112 =
    // 688. The final constraint moves it back inside where it would still stick out.
    return juce::Rectangle<int> (
               screenPosition.x > parentArea.getCentreX() ? screenPosition.x - (w + 12) : screenPosition.x + 24,
               screenPosition.y > parentArea.getCentreY() ? screenPosition.y - (h + 6) : screenPosition.y + 6, w, h)
        .constrainedWithin (parentArea);
}

void LookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto& p = palette();
    const auto area = juce::Rectangle<int> (width, height).toFloat();
    g.setColour (p.control);
    g.fillRect (area);
    g.setColour (accents().accentA.withAlpha (static_cast<juce::uint8> (0x80)));
    g.drawRect (area, 1.0f);
    g.setColour (p.text);
    g.setFont (tooltipFont());
    drawTextWithFallback (g, text, area.reduced (8.0f, 0.0f), juce::Justification::centredLeft, true);
}

// The dialogs show preset names, in their message and their field, in any script.
juce::Font LookAndFeel::getAlertWindowTitleFont()
{
    return juceCompat::withFallbackFaces (makeFont (16.5f, FontWeight::Bold));
}

juce::Font LookAndFeel::getAlertWindowMessageFont()
{
    return juceCompat::withFallbackFaces (makeFont (15.0f, FontWeight::Regular));
}

juce::Font LookAndFeel::getAlertWindowFont() { return makeFont (12.0f, FontWeight::Regular); }

// The unnamed floats are the slider's start and end angles. sliderPos is the value's position
// along the range, from 0 to 1, and "bipolar" counts by its presence, as Knob sets it.
void LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                    float, juce::Slider& slider)
{
    // The face always spans -135 to +135 degrees, whatever the slider's own angles.
    drawKnobFace (g, juce::Rectangle<int> (x, y, width, height).toFloat(), sliderPos,
                  slider.getProperties().contains ("bipolar"), slider.isMouseOverOrDragging (true), slider.isEnabled());
}
} // namespace qor::qor_default
