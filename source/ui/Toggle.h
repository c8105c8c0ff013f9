#pragma once

#include "ui/ParameterWidget.h"

namespace qor::qor_default
{
/** A pill switch with its label to the right, bound to an on/off parameter. It draws the
    state the parameter reports; a click, or Space or Return while it has the focus from the
    keyboard, only asks the parameter to flip. */
class Toggle : public ParameterWidget
{
public:
    Toggle (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::String label);

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void press() override;
    juce::AccessibilityRole accessibilityRole() const override { return juce::AccessibilityRole::toggleButton; }
    float focusRingCorner() const override { return 6.0f; }

    void parameterChanged (float value);

    juce::String label;
    juce::ParameterAttachment attachment;
    bool isOn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Toggle)
};
} // namespace qor::qor_default
