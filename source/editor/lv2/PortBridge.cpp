/*
 * Keeps the shadow's parameters and the host's control ports at the same values, and feeds the
 * host's meter values to the shadow's engine. The last value known on each port, from either side,
 * is remembered, and a parameter equal to it is not sent again. A change in the editor goes out at
 * once, except during a preset batch, when it is only marked for the next flush.
 */
#include "editor/lv2/PortBridge.h"

#include "engine/DecibelGain.h"
#include "engine/ExactlyEqual.h"
#include "processor/NarveProcessor.h"
#include "processor/lv2/Lv2Ports.h"

#include <cmath>

namespace qor::lv2
{
namespace
{
    /** The meters' peaks are linear gains in the engine and decibels on the ports. */
    float gainOf (float decibels) noexcept { return decibels > meterFloorDb ? decibelsToGain (decibels) : 0.0f; }

    /** The editor takes the gain reduction peak by exchanging it for 0, so host values
        that arrive between two of its ticks keep the largest. */
    void raiseTo (std::atomic<float>& peak, float value) noexcept
    {
        auto seen = peak.load();

        // A failed exchange reloads seen, so the loop ends as soon as the peak is at least the
        // value, whoever raised it.
        while (seen < value && ! peak.compare_exchange_weak (seen, value))
        {
        }
    }
} // namespace

PortBridge::PortBridge (NarveProcessor& shadowProcessor, WritePort writePort, TouchPort touchPort)
    : shadow (shadowProcessor)
    , write (std::move (writePort))
    , touch (std::move (touchPort))
{
    auto& tree = shadow.getParameterTree();

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        parameters[i] = tree.getParameter (ParameterIds::all[i]);
        jassert (parameters[i] != nullptr);
        portValues[i] = shadowValue (i);
        parameters[i]->addListener (this);
    }
}

PortBridge::~PortBridge()
{
    // The parameters hold a plain pointer to this listener, so the bridge must go before the
    // shadow does.
    for (auto* parameter : parameters)
        parameter->removeListener (this);
}

void PortBridge::portEvent (uint32_t port, float value)
{
    if (! std::isfinite (value))
        return;

    if (isParameterPort (port))
        setFromHost (port - firstParameterPort, value);
    else if (isMeterPort (port))
        meterEvent (port - firstMeterPort, value);
}

void PortBridge::setFromHost (size_t index, float value)
{
    // Noted even while the control is held. If the user holds 0.7 and the host answers 0.5, the
    // port counts as 0.5, so the release finds a difference and sends 0.7.
    portValues[index] = value;
    waiting[index] = false;

    // While the user holds the control, the host's answers to its earlier writes would
    // pull it back; the gesture's own values go on to the host.
    if (grabbed[index] || exactlyEqual (shadowValue (index), value))
        return;

    auto& parameter = *parameters[index];
    // Setting the parameter calls parameterValueChanged before it returns; the flag keeps that
    // from writing the host's own value back.
    const juce::ScopedValueSetter<bool> fromHost (applyingHostValue, true);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

void PortBridge::meterEvent (uint32_t meterIndex, float value)
{
    auto& engine = shadow.getEngine();

    switch (static_cast<Meter> (meterIndex))
    {
        case Meter::gainReduction:
            // Kept apart from the peak, which the editor empties on reading, so that holdMeters
            // can put it back before the next ticks.
            reportedGainReductionDb = value;
            raiseTo (engine.gainReductionPeakDb, value);
            break;
        case Meter::inputPeak:
            engine.inputPeak.store (gainOf (value));
            break;
        case Meter::outputPeak:
            engine.outputPeak.store (gainOf (value));
            break;
        case Meter::detectorLevel:
            engine.detectorLevelDb.store (value);
            break;
        case Meter::gateGain:
            engine.gateGainDb.store (value);
            break;
        case Meter::gateOpen:
            engine.gateOpen.store (value > 0.5f);
            break;
        case Meter::count:
            break;
    }
}

void PortBridge::holdMeters() { raiseTo (shadow.getEngine().gainReductionPeakDb, reportedGainReductionDb); }

void PortBridge::flush()
{
    for (size_t i = 0; i < waiting.size(); ++i)
    {
        if (waiting[i])
        {
            // Cleared before sending, so a mark set while the host handles the write is not lost.
            waiting[i] = false;
            send (i);
        }
    }
}

void PortBridge::adoptRunningValues (const RawParameterValues& running)
{
    for (size_t i = 0; i < running.size(); ++i)
    {
        // Only a port still at its default takes the running value; any other value is kept as it
        // is.
        const auto atDefault = exactlyEqual (portValues[i], rowOf (static_cast<Parameter> (i)).defaultValue);

        if (! atDefault || ! std::isfinite (running[i]) || exactlyEqual (running[i], portValues[i]))
            continue;

        setFromHost (i, running[i]);
        // Written directly, because setFromHost has already noted the value as the port's and send
        // would find nothing new.
        write (portOf (static_cast<Parameter> (i)), running[i]);
    }
}

void PortBridge::parameterValueChanged (int processorIndex, float)
{
    const auto index = indexOf (processorIndex);

    if (applyingHostValue || index < 0)
        return;

    // A parameter that changes several times in a batch is sent once, with the value it has at the
    // flush.
    if (batchRunning())
        waiting[static_cast<size_t> (index)] = true;
    else
        send (static_cast<size_t> (index));
}

void PortBridge::parameterGestureChanged (int processorIndex, bool starting)
{
    const auto index = indexOf (processorIndex);

    // The gestures of a batch are the parameters of a preset, not a hand on a control.
    if (applyingHostValue || index < 0 || batchRunning())
        return;

    const auto i = static_cast<size_t> (index);
    grabbed[i] = starting;

    // The host may have answered with an older value while the control was held.
    if (! starting)
        send (i);

    // The release follows the final value, so the host receives that value while the control still
    // counts as held.
    if (touch)
        touch (portOf (static_cast<Parameter> (index)), starting);
}

void PortBridge::send (size_t index)
{
    const auto value = shadowValue (index);

    if (exactlyEqual (value, portValues[index]))
        return;

    portValues[index] = value;
    write (portOf (static_cast<Parameter> (index)), value);
}

float PortBridge::shadowValue (size_t index) const
{
    // The parameter stores 0 to 1, while the ports carry its real range.
    const auto& parameter = *parameters[index];
    return parameter.convertFrom0to1 (parameter.getValue());
}

bool PortBridge::batchRunning() const
{
    return ! ParameterBatches::noneRunning (shadow.getPresetBank().getBatches().currentGeneration());
}

int PortBridge::indexOf (int processorIndex) const
{
    // Searched by the processor's own index, which need not match the order of the ports; -1 marks
    // a parameter outside the list.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i]->getParameterIndex() == processorIndex)
            return static_cast<int> (i);

    return -1;
}
} // namespace qor::lv2
