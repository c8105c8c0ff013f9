#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qor::qor_default
{
/** A level on a decibel scale as a proportion of it: floorDb (or silence) maps to 0,
    0 dB and above to 1. */
float levelToUnit (float linear, float floorDb) noexcept;

/** A segmented vertical bar with its label underneath. A level meter fills from the bottom
    and can show a peak-hold marker; a gain-reduction meter fills from the top. It only
    draws what it is given; the ballistics live with whoever feeds it. */
class Meter : public juce::Component
{
public:
    enum Kind : int
    {
        level = 0,
        gainReduction = 1
    };

    Meter (int kind, juce::String label);

    /** value 0 ... 1 of full scale; peak −1 ... 1, where 0 or less shows no marker. Repaints
        only when either moves by more than a tenth of a segment. */
    void setLevels (float value, float peak);

    float getValue() const noexcept { return value; }
    float getPeak() const noexcept { return peak; }

    void paint (juce::Graphics& g) override;

    /** Where a scale mark for value (0 ... 1 of full scale) belongs beside a meter of this
        kind and height: the centre of the last segment that value lights, in the meter's
        own coordinates. */
    static float scaleMarkY (int kind, float value, float meterHeight) noexcept;

    /** The largest change of value or peak that is not worth a repaint. */
    static constexpr float tolerance = 0.004f;

private:
    void paintSegments (juce::Graphics& g, int count, float left, float barHeight) const;
    void paintPeakMarker (juce::Graphics& g, int count, float left, float barHeight) const;
    juce::Colour litColour (float threshold) const;

    const int kind;
    const juce::String label;
    float value = 0.0f;
    float peak = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Meter)
};
} // namespace qor::qor_default
