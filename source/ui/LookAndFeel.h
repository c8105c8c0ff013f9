#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// qor::qor_default is the shared look: the widgets and the editor base in QOR's default
// style (Knob, Toggle, Segmented, Meter, PresetBox, IconButton, ThemeToggle, Header,
// ScaledEditor and this LookAndFeel), each under a single-noun name. The classes of this
// one product sit at global scope with the prefix Narve instead.
namespace qor::qor_default
{
/** The product's look for JUCE's own components: knob faces, menus, text buttons, labels
    and default fonts. Colours come from the colour table (applyPalette) or from the palette
    and accents at paint time; the one state it holds is the scale its editor is drawn at,
    by which menu and tooltip texts are kept at the least text size. */
class LookAndFeel : public juce::LookAndFeel_V4
{
public:
    LookAndFeel() = default;
    ~LookAndFeel() override;

    /** The scale at which the editor draws its controls, and so their menus and tooltips. */
    void setDrawnScale (float scale) noexcept { drawnScale = scale > 0.0f ? scale : 1.0f; }

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    juce::Font getPopupMenuFont() override;

    // Section headers ("FACTORY") in Poppins Bold, placed where the framework places them.
    void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;

    // Item texts with characters Poppins lacks are measured and drawn with fallback faces.
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    juce::Font getLabelFont (juce::Label& label) override;

    // Tooltips in Poppins on the control colour, with fallback faces for what it lacks.
    juce::Rectangle<int> getTooltipBounds (const juce::String& text, juce::Point<int> screenPosition,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

    // The save dialog's title, message and name field. Each names its typeface, so no
    // font of the dialog depends on which look-and-feel is the process default.
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** The knob face over -135 to +135 degrees; proportion is 0 ... 1. A bipolar face
        lights its ticks and arc from the centre; hot brightens the body outline. */
    static void drawKnobFace (juce::Graphics& g, juce::Rectangle<float> bounds, float proportion, bool bipolar,
                              bool hot, bool enabled);

private:
    /** A design text height, raised where the drawn scale would take it under the least text size. */
    float legibleHeight (float designHeight) const noexcept;
    juce::Font tooltipFont() const;

    float drawnScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE (LookAndFeel)
};
} // namespace qor::qor_default
