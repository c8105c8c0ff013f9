/*
 * Draws the widgets on one sheet and compares the sheet with a stored picture, once per theme. The
 * fixture's parameter state feeds the knobs, segments and toggles, so the test sets the parameters
 * first and both sheets show the same values. Colours come from the process-wide theme and from a
 * look and feel filled from the palette. The theme must therefore be set before the look is
 * filled, and the look before the sheet is painted.
 */
#include "UiTestSupport.h"

#include "editor/PresetBox.h"
#include "ui/ApplyPalette.h"
#include "ui/IconButton.h"
#include "ui/Knob.h"
#include "ui/LookAndFeel.h"
#include "ui/Palette.h"
#include "ui/Segmented.h"
#include "ui/SharedGfx.h"
#include "ui/ThemeToggle.h"
#include "ui/Toggle.h"

namespace qor::test
{
namespace
{
    // One decimal and the unit, so -24 reads "-24.0 dB".
    juce::String decibels (float v) { return juce::String (v, 1) + " dB"; }

    /** The logo as the header shows it: recoloured darker and more saturated for the light theme. */
    juce::Image logoForTheme (bool light)
    {
        auto image = juce::ImageCache::getFromMemory (SharedGfx::logoPngData(), SharedGfx::logoPngSize());

        if (! light)
            return image;

        // A juce::Image shares its pixels when copied by value. Without a real copy the
        // recolouring would reach the image in the cache, and the next call would darken it again.
        auto copy = image.createCopy();

        for (int y = 0; y < copy.getHeight(); ++y)
            for (int x = 0; x < copy.getWidth(); ++x)
            {
                const auto c = copy.getPixelAt (x, y);
                // A saturation of 0.8 becomes 1.12 and is held at 1, while a brightness of 0.8
                // becomes 0.44. Hue and alpha stay, so the soft edges of the logo survive.
                copy.setPixelAt (x, y,
                                 juce::Colour::fromHSV (c.getHue(), juce::jmin (c.getSaturation() * 1.4f, 1.0f),
                                                        c.getBrightness() * 0.55f, c.getFloatAlpha()));
            }

        return copy;
    }

    /** Every widget on one sheet, as the panel would set them out. */
    struct Sheet : juce::Component
    {
        // The widgets attach to the state as they are built, so the ids named here must exist in
        // it and the state must outlive the sheet.
        explicit Sheet (juce::AudioProcessorValueTreeState& state)
            : threshold (state, "threshold", "THRESHOLD", 118, decibels, false)
            , output (state, "output", "OUTPUT", 76, decibels, true)
            , range (state, "gaterange", "RANGE", 64, decibels, false)
            , mode (state, "mode", { "COMP", "GATE", "COMP + GATE" })
            , style (state, "style", { "CLEAN", "PUNCH", "OPTO" })
            , hpf (state, "schpf", "SIDECHAIN HPF 120 Hz")
            , external (state, "extsc", "EXTERNAL SIDECHAIN")
        {
            for (auto* child : std::initializer_list<juce::Component*> { &threshold, &output, &range, &mode, &style,
                                                                         &hpf, &external, &presetBox, &previous, &next,
                                                                         &themeToggle, &menu, &buttonOff, &buttonOn })
                addAndMakeVisible (child);

            threshold.setBounds (20, 20, 150, 158);
            output.setBounds (180, 20, 96, 116);
            range.setBounds (290, 20, 96, 104);
            mode.setBounds (20, 200, 330, 36);
            style.setBounds (20, 250, 330, 36);
            hpf.setBounds (380, 200, 240, 22);
            external.setBounds (380, 236, 240, 22);
            presetBox.setBounds (400, 20, 150, 34);
            previous.setBounds (558, 20, 34, 34);
            next.setBounds (600, 20, 34, 34);
            themeToggle.setBounds (642, 20, 62, 34);
            menu.setBounds (712, 20, 34, 34);
            buttonOff.setBounds (400, 80, 120, 34);
            buttonOn.setBounds (530, 80, 120, 34);
            // The button is only to look pressed, so no listener is told.
            buttonOn.setToggleState (true, juce::dontSendNotification);
            presetBox.setName ("Vocal Lead");
            setSize (770, 420);
        }

        void paint (juce::Graphics& g) override
        {
            // The theme is read at each paint, so the logo follows it without the sheet being
            // rebuilt. Both target areas are 2.5 times as wide as high, which shows the same logo
            // small and large.
            const auto logo = logoForTheme (lightTheme.load());
            g.drawImage (logo, { 20.0f, 340.0f, 90.0f, 36.0f }, juce::RectanglePlacement::centred);
            g.drawImage (logo, { 130.0f, 308.0f, 250.0f, 100.0f }, juce::RectanglePlacement::centred);
        }

        qor_default::Knob threshold, output, range;
        qor_default::Segmented mode, style;
        qor_default::Toggle hpf, external;
        qor_default::PresetBox presetBox;
        qor_default::IconButton previous { qor_default::IconKind::leftChevron },
            next { qor_default::IconKind::rightChevron }, menu { qor_default::IconKind::gear };
        qor_default::ThemeToggle themeToggle;
        juce::TextButton buttonOff { "SAVE" }, buttonOn { "BYPASS" };
    };

    struct GalleryTest : ParameterFixture
    {
    };
} // namespace

TEST_F (GalleryTest, EveryWidgetMatchesItsPictureInBothThemes)
{
    const auto folder = juce::File (QOR_UI_RENDER_FOLDER);
    ASSERT_TRUE (folder.createDirectory());

    automate ("threshold", -24.0f);
    automate ("output", -4.0f);
    automate ("mode", 2.0f);
    automate ("style", 1.0f);
    automate ("extsc", 0.0f);
    automate ("schpf", 1.0f);

    for (const auto light : { false, true })
    {
        // The order of these locals matters: they are destroyed in reverse, so the sheet goes
        // before the look it uses, and the theme is restored last.
        const ScopedTheme theme (light);
        qor_default::LookAndFeel laf;
        applyPalette (laf);
        Sheet sheet (state);
        sheet.setLookAndFeel (&laf);

        const auto name = light ? "widgets-light.png" : "widgets-dark.png";
        // Saved before the comparison, so the new picture is there to look at when the match
        // fails.
        savePicture (sheet, folder.getChildFile (name));
        expectMatchesReference (sheet, juce::File (QOR_UI_REFERENCE_FOLDER).getChildFile (name), 2);
        sheet.setLookAndFeel (nullptr);
    }
}
} // namespace qor::test
