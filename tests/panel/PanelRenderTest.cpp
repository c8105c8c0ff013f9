/*
 * Draws the transfer display and three meters with fixed values, once in the dark and once in the
 * light theme, and compares each drawing with a stored reference picture. Settings, levels and
 * readouts are all set in the sheet's constructor, so both themes show the same state.
 */
#include "support/RenderSupport.h"
#include "support/ScopedTheme.h"

#include "panel/Meter.h"
#include "panel/NarveTransfer.h"

namespace qor::test
{
namespace
{
    /** The transfer display and the three meters as the panel places them. */
    struct Sheet : juce::Component
    {
        Sheet()
        {
            for (auto* child : std::initializer_list<juce::Component*> { &transfer, &in, &gr, &out })
                addAndMakeVisible (child);

            transfer.setBounds (10, 10, 388, 344);
            in.setBounds (420, 200, 68, 138);
            gr.setBounds (489, 200, 68, 138);
            out.setBounds (558, 200, 68, 138);
            setSize (636, 364);

            EngineSettings settings;
            settings.mode = Mode::compGate;
            settings.thresholdDb = -24.0f;
            settings.makeupDb = 4.0f;
            transfer.setState (settings, -16.0f, 5.5f, 0.0f, true);
            in.setLevels (0.82f, 0.9f);
            // The bar takes a fraction of 24 dB, here 5.5 / 24 or about 0.23, while the readout
            // below takes the decibels themselves.
            gr.setLevels (5.5f / 24.0f, -1.0f);
            out.setLevels (0.93f, 0.97f);
            in.setReadout (-8.4f, false);
            gr.setReadout (5.5f, false);
            out.setReadout (0.3f, true);
        }

        NarveTransfer transfer;
        qor_default::Meter in { qor_default::Meter::level, "IN" }, gr { qor_default::Meter::gainReduction, "GR" },
            out { qor_default::Meter::level, "OUT" };
    };
} // namespace

TEST (PanelRender, TransferDisplayAndMetersMatchTheirPicturesInBothThemes)
{
    const auto folder = juce::File (QOR_PANEL_RENDER_FOLDER);
    ASSERT_TRUE (folder.createDirectory());

    for (const auto light : { false, true })
    {
        // The theme is set before the sheet is built and outlives it, so construction and drawing
        // both happen under it.
        const ScopedTheme theme (light);
        Sheet sheet;
        const auto name = light ? "panel-light.png" : "panel-dark.png";

        // Saved before the comparison, so the picture is there to look at when the match fails.
        savePicture (sheet, folder.getChildFile (name));
        expectMatchesReference (sheet, juce::File (QOR_PANEL_REFERENCE_FOLDER).getChildFile (name), 2);
    }
}
} // namespace qor::test
