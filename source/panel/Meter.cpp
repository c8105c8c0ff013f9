/*
 * Draws a segmented meter from proportions of full scale. setLevels() and setReadout() store what
 * they are given and request a repaint of just the area concerned. paint() works out the geometry
 * afresh from the current size and draws the readout, then two cached pictures, one with the
 * segments dark and one with them lit. The value decides where one picture gives way to the other,
 * so a moving bar leaves the pictures themselves unchanged. The peak marker comes last, on top.
 */
#include "panel/Meter.h"

#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/LegibleText.h"
#include "ui/Palette.h"
#include "ui/TrackedText.h"

#include <cmath>

namespace qor::qor_default
{
namespace
{
    // The zone above −7.2 dBFS on the 60 dB scale.
    constexpr float redZone = 0.88f;

    constexpr float readoutHeight = 17.0f, barTop = 23.0f, labelRoom = 20.0f;
    constexpr float markTextHeight = 8.5f, readoutTextHeight = 10.5f;

    juce::Colour unlitColour() { return colours::meter::unlit.forTheme (lightTheme.load()); }
    juce::Colour peakMarkerColour() { return colours::meter::peakMarker.forTheme (lightTheme.load()); }

    /** The decibel levels a scale may mark, the most telling first. */
    juce::Array<float> markCandidates (int kind)
    {
        // The order is a priority: marksFor() drops a level that comes too close to one it has
        // already accepted from this list.
        if (kind == Meter::level)
            return { 0.0f, -12.0f, -24.0f, -36.0f, -48.0f, -60.0f, -6.0f };

        return { 0.0f, 12.0f, 24.0f, 6.0f, 18.0f, 3.0f };
    }

    /** "−12" with a true minus sign; "0" for zero. */
    juce::String signedWhole (float db)
    {
        const auto whole = juce::roundToInt (db);
        return whole < 0 ? juce::String::fromUTF8 ("\xe2\x88\x92") + juce::String (-whole) : juce::String (whole);
    }
} // namespace

float levelToUnit (float linear, float floorDb) noexcept
{
    // log10 needs a positive argument, so silence goes straight to the floor. floorDb must be
    // negative, as its negation is the divisor: with −60, a linear 0.5 is about −6 dB and gives 54
    // / 60 = 0.9, and a linear 2 is limited to 1.
    const auto db = linear > 0.0f ? juce::jmax (20.0f * std::log10 (linear), floorDb) : floorDb;
    return juce::jlimit (0.0f, 1.0f, (db - floorDb) / -floorDb);
}

MeterLayout MeterLayout::forSize (float width, float height) noexcept
{
    MeterLayout layout;
    // Counts the whole segments that fit between readout and label, at least one: a height of 200
    // leaves 157 and so 31 segments, 155 high in total.
    layout.segments = juce::jmax (static_cast<int> ((height - labelRoom - barTop) / segmentPitch), 1);
    const auto barHeight = segmentPitch * static_cast<float> (layout.segments);

    layout.readout = { 2.0f, 0.0f, juce::jmax (width - 16.0f, 0.0f), readoutHeight };
    layout.bar = { 8.0f, barTop, segmentWidth, barHeight };
    layout.scaleLeft = layout.bar.getRight() + 4.0f;
    layout.label = { 0.0f, layout.bar.getBottom() + 3.0f, layout.bar.getRight() + 8.0f, 14.0f };
    return layout;
}

float MeterLayout::segmentTop (int kind, int i) const noexcept
{
    const auto steps = static_cast<float> (i);
    // A segment starts 1 below the top of its slot, which is 5 high. With the bar's bottom at 178,
    // a level meter's segment 0 starts at 174 and segment 1 at 169.
    return kind == Meter::gainReduction ? bar.getY() + segmentPitch * steps + 1.0f
                                        : bar.getBottom() - segmentPitch * (steps + 1.0f) + 1.0f;
}

float MeterLayout::segmentLevel (int i) const noexcept
{
    // Dividing by one less than the count puts the last segment at exactly 1, so it lights at full
    // scale; a lone segment would divide by 0.
    return segments > 1 ? static_cast<float> (i) / static_cast<float> (segments - 1) : 0.0f;
}

float MeterLayout::markY (int kind, float unit) const noexcept
{
    const auto along = juce::jlimit (0.0f, 1.0f, unit) * static_cast<float> (juce::jmax (segments - 1, 0));
    const auto sign = kind == Meter::gainReduction ? 1.0f : -1.0f;
    return segmentTop (kind, 0) + sign * segmentPitch * along + segmentHeight / 2.0f;
}

Meter::Meter (int meterKind, juce::String labelText)
    : kind (meterKind)
    , label (std::move (labelText))
    , readoutText (readoutTextFor (meterKind, meterKind == level ? -levelRangeDb - 1.0f : 0.0f))
{
    // Only a level meter's readout takes clicks; elsewhere they fall through to the panel.
    setInterceptsMouseClicks (kind == level, false);
}

void Meter::setLevels (float newValue, float newPeak)
{
    newValue = juce::jlimit (0.0f, 1.0f, newValue);
    newPeak = juce::jlimit (-1.0f, 1.0f, newPeak);

    // Compared with the stored values, not the last ones received, so slow drift still adds up:
    // from 0.500, a 0.503 is skipped, but a 0.506 after it is taken.
    if (std::abs (newValue - value) <= tolerance && std::abs (newPeak - peak) <= tolerance)
        return;

    value = newValue;
    peak = newPeak;
    // The bar and the peak marker on it; the scale and the label beside it stay.
    repaint (layout().bar.expanded (1.0f).getSmallestIntegerContainer());
}

void Meter::setReadout (float db, bool isClipped)
{
    auto text = readoutTextFor (kind, db);

    // Comparing the text means that changes lost in rounding to one decimal cost no repaint.
    if (text == readoutText && isClipped == clipped)
        return;

    readoutText = std::move (text);
    clipped = isClipped;
    setMouseCursor (clipped ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint (layout().readout.expanded (1.0f).getSmallestIntegerContainer());
}

juce::String Meter::readoutTextFor (int meterKind, float db)
{
    const auto minus = juce::String::fromUTF8 ("\xe2\x88\x92");

    // Values that would round to zero get no sign, here and for levels below.
    if (meterKind == gainReduction)
        return db < 0.05f ? juce::String ("0.0") : minus + juce::String (db, 1);

    if (db < -levelRangeDb)
        return minus + juce::String::fromUTF8 ("\xe2\x88\x9e");

    if (std::abs (db) < 0.05f)
        return "0.0";

    return (db < 0.0f ? minus : juce::String ("+")) + juce::String (std::abs (db), 1);
}

juce::Array<float> Meter::marksFor (int meterKind, const MeterLayout& layout, float textHeight)
{
    // Digits are about half as high as the font: marks this far apart stay clear of each other.
    const auto leastGap = 0.8f * textHeight;
    juce::Array<float> marks;

    for (const auto db : markCandidates (meterKind))
    {
        const auto unit = meterKind == level ? (db + levelRangeDb) / levelRangeDb : db / reductionRangeDb;
        const auto y = layout.markY (meterKind, unit);
        auto clear = true;

        // A candidate stays if it clears each mark accepted so far. At a text height of 8.5 the
        // gap is 6.8; with 11 segments, −6 lies 5 from 0 and is dropped, while −12 lies 10 away
        // and stays.
        for (const auto other : marks)
            clear = clear && std::abs (layout.markY (meterKind, other) - y) >= leastGap;

        if (clear)
            marks.add (unit);
    }

    return marks;
}

juce::String Meter::markText (int meterKind, float unit)
{
    return meterKind == level ? signedWhole (unit * levelRangeDb - levelRangeDb)
                              : signedWhole (-unit * reductionRangeDb);
}

MeterLayout Meter::layout() const noexcept
{
    return MeterLayout::forSize (static_cast<float> (getWidth()), static_cast<float> (getHeight()));
}

void Meter::paint (juce::Graphics& g)
{
    const auto shape = layout();
    paintReadout (g, shape);

    // The fixed parts with every segment dark, then the lit segments from a picture of all
    // of them lit; the two meet halfway between two segments.
    const auto lit = litArea (shape);
    {
        const juce::Graphics::ScopedSaveState outsideLit (g);

        if (! lit.isEmpty())
        {
            juce::Path rest;
            rest.addRectangle (getLocalBounds().toFloat());
            rest.addRectangle (lit);
            // Even-odd filling turns the lit rectangle into a hole, so the dark picture is drawn
            // around it.
            rest.setUsingNonZeroWinding (false);
            g.reduceClipRegion (rest);
        }

        darkLayer.paint (g, *this, 0,
                         [this, shape] (juce::Graphics& layer)
                         {
                             paintSegments (layer, shape, false);
                             paintScale (layer, shape);
                             layer.setColour (palette().textDim);
                             drawTrackedText (layer, label, shape.label, legibleFont (*this, 10.0f, FontWeight::Bold),
                                              1.5f, juce::Justification::centred);
                         });
    }

    if (! lit.isEmpty())
    {
        // The same rectangle clips the other way, so lit segments take the place of dark ones
        // instead of covering them, and no dark edge shows at their rounded corners.
        const juce::Graphics::ScopedSaveState insideLit (g);
        juce::Path area;
        area.addRectangle (lit);
        g.reduceClipRegion (area);
        litLayer.paint (g, *this, 0, [this, shape] (juce::Graphics& layer) { paintSegments (layer, shape, true); });
    }

    if (kind == level && peak > 0.0f)
        paintPeakMarker (g, shape);
}

void Meter::paintReadout (juce::Graphics& g, const MeterLayout& shape) const
{
    const auto& p = palette();
    const auto pill = shape.readout.reduced (0.5f);

    g.setColour (clipped ? juce::Colour (colours::meter::redZone) : p.well);
    g.fillRoundedRectangle (pill, 4.0f);
    g.setColour (clipped ? juce::Colour (colours::meter::redZone) : p.border);
    g.drawRoundedRectangle (pill, 4.0f, 1.0f);

    g.setColour (clipped ? juce::Colours::white : p.text);
    g.setFont (legibleFont (*this, readoutTextHeight, FontWeight::Bold));
    g.drawText (readoutText, shape.readout, juce::Justification::centred, false);
}

bool Meter::isLit (int segment, const MeterLayout& shape) const noexcept
{
    // The second test keeps segment 0 dark in silence, as its level is 0 and the first test would
    // pass.
    return value >= shape.segmentLevel (segment) && value > 0.001f;
}

juce::Rectangle<float> Meter::litArea (const MeterLayout& shape) const noexcept
{
    // The lit segments run from segment 0 without a gap; the area reaches halfway into the
    // gaps around them, so that it holds their anti-aliased edges and nothing of the others.
    int lastLit = -1;

    // Levels rise with the index, so the first dark segment ends the run.
    while (lastLit + 1 < shape.segments && isLit (lastLit + 1, shape))
        ++lastLit;

    if (lastLit < 0)
        return {};

    const auto halfGap = (MeterLayout::segmentPitch - MeterLayout::segmentHeight) / 2.0f;
    const auto first = shape.segmentTop (kind, 0), last = shape.segmentTop (kind, lastLit);
    // A level meter's last lit segment is above the first, a gain-reduction meter's below. With
    // tops at 174, 169 and 164 and a half gap of 0.9, the area runs from 163.1 to 178.1.
    const auto top = juce::jmin (first, last) - halfGap;
    const auto bottom = juce::jmax (first, last) + MeterLayout::segmentHeight + halfGap;
    return { shape.bar.getX() - 1.0f, top, MeterLayout::segmentWidth + 2.0f, bottom - top };
}

void Meter::paintSegments (juce::Graphics& g, const MeterLayout& shape, bool lit) const
{
    for (int i = 0; i < shape.segments; ++i)
    {
        // The colour depends on the segment's own place, not on the current value, so the cached
        // lit picture still holds when the value moves.
        g.setColour (lit ? litColour (shape.segmentLevel (i)) : unlitColour());
        g.fillRoundedRectangle (shape.bar.getX(), shape.segmentTop (kind, i), MeterLayout::segmentWidth,
                                MeterLayout::segmentHeight, 1.0f);
    }
}

void Meter::paintPeakMarker (juce::Graphics& g, const MeterLayout& shape) const
{
    // Relies on a peak above 0, which paint() checks; a negative one could give a negative index.
    // With 31 segments a peak of 0.9 marks segment 27.
    const auto j = juce::roundToInt (static_cast<float> (shape.segments - 1) * peak);
    g.setColour (peakMarkerColour());
    g.fillRect (shape.bar.getX(), shape.segmentTop (kind, j), MeterLayout::segmentWidth, 3.0f);
}

/** The numbers of the levels the bar shows, right of the bar, each centred on its level. */
void Meter::paintScale (juce::Graphics& g, const MeterLayout& shape) const
{
    const auto textHeight = legibleHeight (*this, markTextHeight);
    const auto right = static_cast<float> (getWidth());
    g.setColour (palette().textDim);
    g.setFont (makeFont (textHeight, FontWeight::Bold));

    for (const auto unit : marksFor (kind, shape, textHeight))
    {
        const auto y = shape.markY (kind, unit);
        g.drawText (markText (kind, unit),
                    juce::Rectangle<float> (shape.scaleLeft, y - textHeight / 2.0f,
                                            juce::jmax (right - shape.scaleLeft, 0.0f), textHeight),
                    juce::Justification::centredLeft, false);
    }
}

juce::Colour Meter::litColour (float threshold) const
{
    if (kind == gainReduction)
        return juce::Colour (colours::meter::gainReduction);

    // With 31 segments, segment 26 at 0.867 still takes an accent colour and segment 27 at 0.9 is
    // the first red one.
    if (threshold > redZone)
        return juce::Colour (colours::meter::redZone);

    const auto& accent = accents();
    return accent.accentA.interpolatedWith (accent.accentB, threshold);
}

bool Meter::hitTest (int x, int y)
{
    // Points outside the readout do not count as hits, so the mouse passes through the bar and the
    // scale to what lies beneath.
    return kind == level && layout().readout.contains (static_cast<float> (x), static_cast<float> (y));
}

void Meter::mouseUp (const juce::MouseEvent& event)
{
    // JUCE sends the release to the component that was pressed, even if the mouse has left it, so
    // the position is tested again. The clip state stays until setReadout() changes it.
    if (hitTest (event.x, event.y) && onReadoutClick != nullptr)
        onReadoutClick();
}

juce::String Meter::getTooltip()
{
    if (kind == gainReduction)
        return "Gain reduction, held for a moment: " + readoutText + " dB";

    return label + " peak, held for a moment: " + readoutText + " dBFS"
        + (clipped ? juce::String (". Clipped: click to clear") : juce::String());
}
} // namespace qor::qor_default
