#pragma once

#include "processor/SettingsFromParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <functional>

class NarveProcessor;

namespace qor::lv2
{
/** What passes between the host's ports and the LV2 editor's own processor, a shadow that
    runs no audio and that the editor shows.

    The host's parameter values set the shadow's parameters and are never written back;
    its meter values become the shadow engine's published meters. Every other change of a
    shadow parameter (the editor's controls, presets, undo) goes to the host's port in the
    parameter's real units. Changes made inside a batch of many (a preset, a preset file)
    wait for flush() and then reach each port once, with its final value. A gesture on a
    control is a touch of its port. Message thread only. */
class PortBridge : private juce::AudioProcessorParameter::Listener
{
public:
    using WritePort = std::function<void (uint32_t port, float value)>;
    using TouchPort = std::function<void (uint32_t port, bool grabbed)>;

    /** touch may be empty when the host takes no touches. */
    PortBridge (NarveProcessor& shadow, WritePort write, TouchPort touch);
    ~PortBridge() override;

    /** A value of one of the host's control ports; other ports are ignored. */
    void portEvent (uint32_t port, float value);

    /** Writes the changes that waited for their batch to end. */
    void flush();

    /** Before the editor's ticks: the gain reduction the host last reported stands until it
        reports another. The editor takes the engine's reduction peak as it would from a
        running engine, leaving 0, and a host sends a port's value only now and then (some
        only when it changes), so without this a steady reduction would read as dips to 0. */
    void holdMeters();

    /** Takes the values the plug-in runs where the host's port is still at the parameter's
        default and the plug-in runs another value (a restored state, which the plug-in
        keeps for such ports): the shadow shows them and the ports get them, so that the
        host and the plug-in agree. */
    void adoptRunningValues (const RawParameterValues& running);

private:
    void parameterValueChanged (int processorIndex, float) override;
    void parameterGestureChanged (int processorIndex, bool starting) override;

    void setFromHost (size_t index, float value);
    void meterEvent (uint32_t meterIndex, float value);
    void send (size_t index);
    float shadowValue (size_t index) const;
    bool batchRunning() const;
    int indexOf (int processorIndex) const;

    NarveProcessor& shadow;
    WritePort write;
    TouchPort touch;
    std::array<juce::RangedAudioParameter*, parameterCount> parameters {};
    std::array<float, parameterCount> portValues {}; // what the host's ports hold, as far as known
    std::array<bool, parameterCount> waiting {}, grabbed {};
    bool applyingHostValue = false;
    float reportedGainReductionDb = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PortBridge)
};
} // namespace qor::lv2
