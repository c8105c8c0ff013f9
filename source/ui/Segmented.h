#pragma once

#include "ui/ParameterWidget.h"

namespace qor::qor_default
{
/** A row of equal segments, one per choice of a choice parameter; the selected one glows.
    Clicks, and the arrow keys while it has the focus from the keyboard, only ask the
    parameter to change; the drawing follows what it reports. */
class Segmented : public ParameterWidget
{
public:
    Segmented (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::StringArray labels);

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void press() override;
    juce::AccessibilityRole accessibilityRole() const override { return juce::AccessibilityRole::comboBox; }

    void parameterChanged (float value);
    void paintSegment (juce::Graphics& g, int index, juce::Rectangle<float> segment);

    juce::StringArray labels;
    juce::RangedAudioParameter* parameter;
    juce::ParameterAttachment attachment;
    int selectedIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Segmented)
};
} // namespace qor::qor_default
