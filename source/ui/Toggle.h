#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace qor::qor_default
{
/** A pill switch with its label to the right, bound to an on/off parameter. It draws the
    state the parameter reports; a click only asks the parameter to flip. */
class Toggle : public juce::Component
{
public:
    Toggle (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::String label);

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    void parameterChanged (float value);

    juce::String label;
    juce::ParameterAttachment attachment;
    bool isOn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Toggle)
};
} // namespace qor::qor_default
