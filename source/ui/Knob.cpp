/*
 * Ties a rotary dial to a plugin parameter and paints its title and value text below it. The
 * attachment carries values between slider and parameter; a change of the slider's value triggers
 * a repaint, which reads the number back from the slider through the formatter. Typed entry, the
 * menu and the attachment depend on the ID naming a parameter.
 */
#include "ui/Knob.h"

#include "ui/Fonts.h"
#include "ui/LegibleText.h"
#include "ui/Palette.h"
#include "ui/TrackedText.h"

namespace qor::qor_default
{
namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;

    void makeRotary (juce::Slider& slider, bool bipolar)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // JUCE measures these angles clockwise from the top: 225 to 495 degrees, that is -135 to
        // +135, a sweep of 270.
        slider.setRotaryParameters (1.25f * pi, 2.75f * pi, true);
        slider.setMouseDragSensitivity (240);
        slider.setVelocityBasedMode (false);
        // No key swaps into velocity mode: Shift and Ctrl mean fine adjustment here.
        slider.setVelocityModeParameters (1.0, 1, 0.0, false);
        slider.setWantsKeyboardFocus (true);

        // The look-and-feel tests whether this property exists, not its value, so it must stay
        // unset for a unipolar knob; storing false would still count as bipolar.
        if (bipolar)
            slider.getProperties().set ("bipolar", true);
    }
} // namespace

Knob::Knob (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::String titleText,
            int dialDiameter, ValueFormatter formatter, bool bipolar)
    : parameter (state.getParameter (parameterId))
    , title (std::move (titleText))
    , valueFormatter (std::move (formatter))
    , diameter (dialDiameter)
{
    makeRotary (slider, bipolar);
    slider.onValueChange = [this] { repaint(); };
    addAndMakeVisible (slider);

    if (parameter != nullptr)
    {
        attachment =
            std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterId, slider);
        // The default is normalised to 0..1 while the slider works in the parameter's units: on a
        // linear range of 20 to 220, 0.5 becomes 120.
        slider.setDoubleClickReturnValue (true, parameter->convertFrom0to1 (parameter->getDefaultValue()));
        slider.parameter = parameter;
        // Clicks on the dial go to the slider, not to the knob, so it needs its own route to the
        // menu that mouseDown opens elsewhere.
        slider.onPopupMenu = [this] { showParameterMenu (*this, *parameter, [this] { enterValue(); }); };
        slider.setTitle (parameter->getName (64));

        entry = std::make_unique<ValueEntrySlot> (*this, *parameter);
    }

    // Small dials still get 96 units of width for their texts: a diameter of 60 gives 96 by 100.
    setSize (juce::jmax (diameter, 96), diameter + 40);
}

Knob::~Knob() = default;

void Knob::resized() { slider.setBounds ((getWidth() - diameter) / 2, 0, diameter, diameter); }

// Must match the rectangle in which paint draws the value, as double-clicks and the entry field
// are placed by it.
juce::Rectangle<int> Knob::valueTextArea() const { return { 0, diameter + 19, getWidth(), 16 }; }

void Knob::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu() && parameter != nullptr)
        showParameterMenu (*this, *parameter, [this] { enterValue(); });
}

void Knob::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (valueTextArea().contains (event.getPosition()))
        enterValue();
}

void Knob::enterValue()
{
    // The field is 2 units taller than the text row, so it overlaps it by 1 above and below.
    if (entry != nullptr)
        entry->open (valueTextArea().withSizeKeepingCentre (juce::jmin (getWidth(), 84), 18));
}

void Knob::paint (juce::Graphics& g)
{
    const auto& p = palette();
    const auto width = static_cast<float> (getWidth());
    const auto top = static_cast<float> (diameter);

    g.setColour (p.text);
    drawTrackedText (g, title, { 0.0f, top + 2.0f, width, 16.0f }, legibleFont (*this, 11.0f, FontWeight::Bold), 2.0f,
                     juce::Justification::centred);

    // The open field stands in for the value text; the title is already drawn.
    if (entry != nullptr && entry->isOpen())
        return;

    g.setColour (valueTextColour());
    g.setFont (legibleFont (*this, 12.5f, FontWeight::Regular));
    g.drawText (valueFormatter (static_cast<float> (slider.getValue())),
                juce::Rectangle<float> (0.0f, top + 19.0f, width, 16.0f), juce::Justification::centred, false);
}
} // namespace qor::qor_default
