#pragma once

#include "ui/KnobSlider.h"
#include "ui/ValueEntrySlot.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace qor::qor_default
{
/** A rotary slider bound to one parameter, with its title and value text painted below.
    The face itself is drawn by the look-and-feel. A double-click on the value text opens
    a field to type the value into; a right-click anywhere opens the parameter menu. */
class Knob : public juce::Component
{
public:
    using ValueFormatter = std::function<juce::String (float)>;

    Knob (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::String title, int diameter,
          ValueFormatter valueFormatter, bool bipolar);
    ~Knob() override;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    /** Opens the field for a typed value over the value text. */
    void enterValue();

    /** Where the value text is drawn, in the knob's coordinates. */
    juce::Rectangle<int> valueTextArea() const;

    /** The parameter the knob is bound to; null for an ID of no parameter. */
    juce::RangedAudioParameter* getParameter() const noexcept { return parameter; }

    KnobSlider slider;

private:
    // Declared after the slider, so the attachment is destroyed first.
    juce::RangedAudioParameter* parameter = nullptr;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    std::unique_ptr<ValueEntrySlot> entry;
    juce::String title;
    ValueFormatter valueFormatter;
    int diameter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};
} // namespace qor::qor_default
