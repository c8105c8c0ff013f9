/*
 * Draws a segmented bar from two proportions. levelToUnit turns a linear amplitude into such a
 * proportion, setLevels clamps and stores the pair and requests a repaint, and paint derives the
 * segment count from the height. The position formula appears in paintSegments, paintPeakMarker
 * and scaleMarkY, so a change to one must be made in the others to keep marks and segments
 * aligned.
 */
#include "panel/Meter.h"

#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/Palette.h"
#include "ui/TrackedText.h"

#include <cmath>

namespace qor::qor_default
{
namespace
{
    constexpr float segmentPitch = 5.0f;
    constexpr float segmentWidth = 16.0f;
    constexpr float segmentHeight = 3.2f;
    constexpr float labelGap = 22.0f; // bar height = meter height − labelGap

    // The zone above −7.2 dBFS on the 60 dB scale.
    constexpr float redZone = 0.88f;

    juce::Colour unlitColour() { return colours::meter::unlit.forTheme (lightTheme.load()); }
    juce::Colour peakMarkerColour() { return colours::meter::peakMarker.forTheme (lightTheme.load()); }
} // namespace

float levelToUnit (float linear, float floorDb) noexcept
{
    // Zero, negative and NaN input take the floor instead of reaching the logarithm. floorDb must
    // be below 0 because its negation is the divisor. With a floor of -60, 0.1 is -20 dB and gives
    // 40 / 60, about 0.67.
    const auto db = linear > 0.0f ? juce::jmax (20.0f * std::log10 (linear), floorDb) : floorDb;
    return juce::jlimit (0.0f, 1.0f, (db - floorDb) / -floorDb);
}

Meter::Meter (int meterKind, juce::String labelText)
    : kind (meterKind)
    , label (std::move (labelText))
{
    // Clicks fall through to the panel.
    setInterceptsMouseClicks (false, false);
}

void Meter::setLevels (float newValue, float newPeak)
{
    newValue = juce::jlimit (0.0f, 1.0f, newValue);
    newPeak = juce::jlimit (-1.0f, 1.0f, newPeak);

    // Compares with the last accepted values, so slow drift still gets drawn: after 0.500, a value
    // of 0.503 is skipped but 0.505 repaints.
    if (std::abs (newValue - value) <= tolerance && std::abs (newPeak - peak) <= tolerance)
        return;

    value = newValue;
    peak = newPeak;
    repaint();
}

float Meter::scaleMarkY (int meterKind, float unit, float meterHeight) noexcept
{
    const auto barHeight = meterHeight - labelGap;
    // A partial segment is dropped. For a height of 122 the bar is 100 and has 20 segments; unit
    // 0.5 gives segment 9, centred at 52.6 on a level meter and 47.6 on a gain-reduction meter.
    const auto count = static_cast<int> (barHeight / segmentPitch);
    // The small allowance keeps a value exactly on a segment's threshold on that segment.
    const auto last = juce::jlimit (
        0, juce::jmax (count - 1, 0),
        static_cast<int> (juce::jlimit (0.0f, 1.0f, unit) * static_cast<float> (juce::jmax (count - 1, 0)) + 1.0e-4f));
    const auto top = meterKind == gainReduction ? segmentPitch * static_cast<float> (last) + 1.0f
                                                : barHeight - segmentPitch * static_cast<float> (last + 1) + 1.0f;
    return top + segmentHeight / 2.0f;
}

void Meter::paint (juce::Graphics& g)
{
    const auto width = static_cast<float> (getWidth());
    const auto barHeight = static_cast<float> (getHeight()) - labelGap;
    const auto count = static_cast<int> (barHeight / segmentPitch);
    const auto left = (width - segmentWidth) / 2.0f;

    paintSegments (g, count, left, barHeight);

    if (kind == level && peak > 0.0f)
        paintPeakMarker (g, count, left, barHeight);

    g.setColour (palette().textDim);
    drawTrackedText (g, label, { 0.0f, barHeight + 6.0f, width, 14.0f }, makeFont (10.0f, FontWeight::Bold), 1.5f,
                     juce::Justification::centred);
}

void Meter::paintSegments (juce::Graphics& g, int count, float left, float barHeight) const
{
    for (int i = 0; i < count; ++i)
    {
        // A single segment counts as the bottom of the scale.
        const auto threshold = count > 1 ? static_cast<float> (i) / static_cast<float> (count - 1) : 0.0f;
        // The lowest threshold is 0, so without the second test one segment would stay lit in
        // silence.
        const auto lit = value >= threshold && value > 0.001f;
        const auto y = kind == gainReduction ? segmentPitch * static_cast<float> (i) + 1.0f
                                             : barHeight - segmentPitch * static_cast<float> (i + 1) + 1.0f;

        g.setColour (lit ? litColour (threshold) : unlitColour());
        g.fillRoundedRectangle (left, y, segmentWidth, segmentHeight, 1.0f);
    }
}

void Meter::paintPeakMarker (juce::Graphics& g, int count, float left, float barHeight) const
{
    // Rounds to the nearest segment, while lighting needs the threshold reached: with 20 segments,
    // 0.45 puts the marker on segment 9 though a value of 0.45 lights only up to 8.
    const auto j = juce::roundToInt (static_cast<float> (count - 1) * peak);
    g.setColour (peakMarkerColour());
    g.fillRect (left, barHeight - segmentPitch * static_cast<float> (j + 1) + 1.0f, segmentWidth, 3.0f);
}

juce::Colour Meter::litColour (float threshold) const
{
    if (kind == gainReduction)
        return juce::Colour (colours::meter::gainReduction);

    // With 20 segments, 17 / 19 is about 0.895 and red, while 16 / 19 is about 0.842 and not, so
    // the top three are red.
    if (threshold > redZone)
        return juce::Colour (colours::meter::redZone);

    const auto& accent = accents();
    return accent.accentA.interpolatedWith (accent.accentB, threshold);
}
} // namespace qor::qor_default
