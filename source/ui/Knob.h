#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace qor::qor_default
{
/** A rotary slider bound to one parameter, with its title and value text painted below.
    The face itself is drawn by the look-and-feel. */
class Knob : public juce::Component
{
public:
    using ValueFormatter = std::function<juce::String (float)>;

    Knob (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::String title, int diameter,
          ValueFormatter valueFormatter, bool bipolar);
    ~Knob() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    juce::Slider slider;

private:
    // Declared after the slider, so the attachment is destroyed first.
    juce::RangedAudioParameter* parameter = nullptr;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    juce::String title;
    ValueFormatter valueFormatter;
    int diameter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};
} // namespace qor::qor_default
