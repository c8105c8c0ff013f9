#pragma once

#include "panel/CachedLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qor::qor_default
{
/** A level on a decibel scale as a proportion of it: floorDb (or silence) maps to 0,
    0 dB and above to 1. */
float levelToUnit (float linear, float floorDb) noexcept;

/** Where a meter of a given size draws its parts, in its own coordinates: the readout on
    top, the segmented bar with its scale to its right, the label under the bar. */
struct MeterLayout
{
    juce::Rectangle<float> readout, bar, label;
    float scaleLeft = 0.0f; // where the scale's numbers start
    int segments = 0;

    static MeterLayout forSize (float width, float height) noexcept;

    /** The top edge of segment i: counted from the bottom for a level meter, from the top
        for a gain-reduction meter. */
    float segmentTop (int kind, int i) const noexcept;

    /** The value (0 ... 1 of full scale) from which segment i is lit; a single segment
        counts as the bottom of the scale. */
    float segmentLevel (int i) const noexcept;

    /** The height at which the bar shows value (0 ... 1 of full scale): the centre of the
        segment that value lights last, at the value's own level between segments. */
    float markY (int kind, float value) const noexcept;

    static constexpr float segmentPitch = 5.0f, segmentWidth = 16.0f, segmentHeight = 3.2f;
};

/** A segmented vertical bar with its own scale, a readout above it and its label
    underneath. A level meter fills from the bottom, can show a peak-hold marker and reads
    out the held peak in dBFS, red once the signal has clipped until the readout is
    clicked; a gain-reduction meter fills from the top and reads out the reduction. It only
    draws what it is given; the ballistics live with whoever feeds it. */
class Meter
    : public juce::Component
    , public juce::TooltipClient
{
public:
    enum Kind : int
    {
        level = 0,
        gainReduction = 1
    };

    Meter (int kind, juce::String label);

    /** value 0 ... 1 of full scale; peak −1 ... 1, where 0 or less shows no marker. Repaints
        only when either moves by more than a tenth of a segment, and then only the bar. */
    void setLevels (float value, float peak);

    /** The readout: a level in dBFS or a reduction in dB, and whether the signal clipped.
        Repaints only the readout, and only when its text or the clip state changes. */
    void setReadout (float db, bool clipped);

    float getValue() const noexcept { return value; }
    float getPeak() const noexcept { return peak; }
    const juce::String& getReadoutText() const noexcept { return readoutText; }
    bool showsClip() const noexcept { return clipped; }

    /** The text a readout shows for a level (dBFS) or a reduction (dB). */
    static juce::String readoutTextFor (int kind, float db);

    /** A click on a level meter's readout; it clears the clip indication. */
    std::function<void()> onReadoutClick;

    void paint (juce::Graphics& g) override;
    bool hitTest (int x, int y) override;
    void mouseUp (const juce::MouseEvent& event) override;
    juce::String getTooltip() override;

    /** The scale marks drawn for this kind at a text height: as many of the kind's levels as
        fit without touching, the most telling first, as values 0 ... 1 of full scale. */
    static juce::Array<float> marksFor (int kind, const MeterLayout& layout, float textHeight);

    /** The mark's text: the level or reduction in dB for a value of full scale. */
    static juce::String markText (int kind, float value);

    /** The largest change of value or peak that is not worth a repaint. */
    static constexpr float tolerance = 0.004f;

    /** Full scale: 60 dB below 0 dBFS for levels, 24 dB of reduction. */
    static constexpr float levelRangeDb = 60.0f, reductionRangeDb = 24.0f;

    /** The cached pictures of the fixed parts with every segment dark and every segment lit. */
    const qor::CachedLayer& getDarkLayer() const noexcept { return darkLayer; }
    const qor::CachedLayer& getLitLayer() const noexcept { return litLayer; }

private:
    /** Every segment, lit or dark. */
    void paintSegments (juce::Graphics& g, const MeterLayout& layout, bool lit) const;
    bool isLit (int segment, const MeterLayout& layout) const noexcept;
    juce::Rectangle<float> litArea (const MeterLayout& layout) const noexcept;
    void paintPeakMarker (juce::Graphics& g, const MeterLayout& layout) const;
    void paintScale (juce::Graphics& g, const MeterLayout& layout) const;
    void paintReadout (juce::Graphics& g, const MeterLayout& layout) const;
    juce::Colour litColour (float threshold) const;
    MeterLayout layout() const noexcept;

    const int kind;
    const juce::String label;
    float value = 0.0f;
    float peak = -1.0f;
    juce::String readoutText;
    bool clipped = false;
    qor::CachedLayer darkLayer, litLayer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Meter)
};
} // namespace qor::qor_default
