/*
 * Paints a compact strip of three horizontal meters: input level, gain reduction and output level.
 * drawStripMeters() divides the area into rows and passes each to a helper that fills a dark well
 * and then the lit part. Nothing is kept between calls.
 */
#include "panel/StripMeters.h"

#include "ui/Colours.h"

#include <algorithm>

namespace qor
{
namespace
{
    constexpr float levelFloorDb = -60.0f, levelTopDb = 6.0f, reductionRangeDb = 24.0f;
    constexpr juce::uint32 background = 0xff070a10, well = 0xff05080d, tick = 0xff2b3546;

    float levelFraction (float db) noexcept
    {
        // The scale covers 66 dB: -60 dB gives 0, 0 dB gives 60 / 66 or about 0.91, and values
        // from 6 dB up give 1.
        return std::clamp ((db - levelFloorDb) / (levelTopDb - levelFloorDb), 0.0f, 1.0f);
    }

    void drawLevel (juce::Graphics& g, juce::Rectangle<float> bar, float db)
    {
        g.setColour (juce::Colour (well));
        g.fillRect (bar);
        const auto lit = bar.withWidth (bar.getWidth() * levelFraction (db));
        // The gradient spans the whole bar rather than the lit part, so a given level keeps its
        // colour as the bar moves.
        g.setGradientFill (juce::ColourGradient (juce::Colour (colours::productAccentA), bar.getX(), 0.0f,
                                                 juce::Colour (colours::productAccentB), bar.getRight(), 0.0f, false));
        g.fillRect (lit);

        if (db > 0.0f)
        {
            g.setColour (juce::Colour (colours::meter::redZone));
            g.fillRect (bar.withLeft (bar.getX() + bar.getWidth() * levelFraction (0.0f)).withRight (lit.getRight()));
        }
    }

    void drawReduction (juce::Graphics& g, juce::Rectangle<float> bar, float db, bool gateOpen)
    {
        g.setColour (juce::Colour (well));
        g.fillRect (bar);
        const auto fraction = std::clamp (db / reductionRangeDb, 0.0f, 1.0f);
        g.setColour (juce::Colour (colours::meter::gainReduction).withMultipliedAlpha (gateOpen ? 1.0f : 0.45f));
        // Reduction grows leftwards from the right edge: 6 dB fills a quarter of the bar.
        g.fillRect (bar.withLeft (bar.getRight() - bar.getWidth() * fraction));
        g.setColour (juce::Colour (tick));

        // The marks stand at 6, 12 and 18 dB, drawn last so that the fill does not hide them.
        for (float mark = 6.0f; mark < reductionRangeDb; mark += 6.0f)
            g.fillRect (bar.getRight() - bar.getWidth() * mark / reductionRangeDb, bar.getY(), 1.0f, bar.getHeight());
    }
} // namespace

void drawStripMeters (juce::Graphics& g, juce::Rectangle<float> area, const StripReadings& readings)
{
    g.setColour (juce::Colour (background));
    g.fillRect (area);

    const auto inner = area.reduced (2.0f);
    const auto gap = std::max (1.0f, inner.getHeight() * 0.08f);
    // Four row heights and two gaps fill the inner height, the reduction taking two rows: an area
    // 54 high leaves 50, giving gaps of 4 and rows of 10.5, 21 and 10.5.
    const auto row = (inner.getHeight() - 2.0f * gap) / 4.0f;
    drawLevel (g, inner.withHeight (row), readings.inputPeakDb);
    drawReduction (g, inner.withY (inner.getY() + row + gap).withHeight (2.0f * row), readings.gainReductionDb,
                   readings.gateOpen);
    drawLevel (g, inner.withY (inner.getBottom() - row).withHeight (row), readings.outputPeakDb);
}
} // namespace qor
