#include "ui/LookAndFeel.h"

#include "ui/Fonts.h"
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

    return font.getTypefaceStyle().contains ("Bold") ? gfx->boldFace : gfx->regularFace;
}

void LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted,
                                        bool down)
{
    const auto& p = palette();
    const auto& accent = accents();
    const auto e = static_cast<float> (juce::jmax (button.getWidth() - 2, 0));
    const auto f = static_cast<float> (juce::jmax (button.getHeight() - 2, 0));
    const juce::Rectangle<float> body (1.0f, 1.0f, e, f);

    if (button.getToggleState())
    {
        g.setColour (accent.accentA.withAlpha (highlighted ? 0.45f : 0.30f));
        g.fillRoundedRectangle ({ -2.0f, -2.0f, e + 6.0f, f + 6.0f }, 12.0f);

        const auto start = down ? accent.accentA.darker (0.2f) : accent.accentA;
        const auto end = down ? accent.accentB.darker (0.2f) : accent.accentB;
        g.setGradientFill (juce::ColourGradient (start, 1.0f, 1.0f, end, e + 1.0f, f + 1.0f, false));
        g.fillRoundedRectangle (body, 10.0f);
        return;
    }

    g.setColour (highlighted ? p.control.interpolatedWith (accent.accentA, 0.08f) : p.control);
    g.fillRoundedRectangle (body, 10.0f);
    g.setColour (highlighted ? accent.accentA.withAlpha (static_cast<juce::uint8> (0x99)) : p.border);
    g.drawRoundedRectangle (body, 10.0f, 1.0f);
}

juce::Font LookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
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
    g.fillAll (isColourSpecified (id) ? findColour (id) : juce::Colours::black);
    g.setColour (accents().accentA.withAlpha (static_cast<juce::uint8> (0x80)));
    g.drawRect (0, 0, width, height, 1);
}

juce::Font LookAndFeel::getPopupMenuFont() { return makeFont (14.0f, FontWeight::Regular); }

juce::Font LookAndFeel::getLabelFont (juce::Label& label)
{
    return makeFont (juce::jlimit (10.0f, 14.0f, static_cast<float> (label.getHeight()) * 0.6f), FontWeight::Medium);
}

void LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                    float, juce::Slider& slider)
{
    // The face always spans -135 to +135 degrees, whatever the slider's own angles.
    drawKnobFace (g, juce::Rectangle<int> (x, y, width, height).toFloat(), sliderPos,
                  slider.getProperties().contains ("bipolar"), slider.isMouseOverOrDragging (true), slider.isEnabled());
}
} // namespace qor::qor_default
