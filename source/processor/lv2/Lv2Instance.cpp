#include "processor/lv2/Lv2Instance.h"

#include "processor/DenormalsOff.h"
#include "processor/NarveProcessor.h"
#include "processor/PresetName.h"
#include "processor/SavedState.h"
#include "processor/UntrustedXml.h"
#include "processor/lv2/LegacyState.h"

#include <lv2/atom/atom.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace qor::lv2
{
namespace
{
    // The longest block the engine takes in one call; longer ones go through in pieces.
    constexpr int enginePieceFrames = 4096;

    constexpr juce::uint32 blobMagic = 0x21324356; // the framework's binary XML wrapper

    /** The document's text inside the framework's binary wrapper, as the processor reads it. */
    juce::MemoryBlock blobOf (const char* text, std::size_t length)
    {
        juce::MemoryOutputStream blob;
        blob.writeInt (static_cast<int> (blobMagic));
        blob.writeInt (static_cast<int> (length + 1));
        blob.write (text, length);
        blob.writeByte (0);
        return blob.getMemoryBlock();
    }

    /** The text inside a blob the processor wrote. */
    juce::String textOf (const juce::MemoryBlock& blob)
    {
        if (blob.getSize() <= 8)
            return {};

        const auto* text = static_cast<const char*> (blob.getData()) + 8;
        const auto available = blob.getSize() - 8;
        const auto* end = static_cast<const char*> (std::memchr (text, 0, available));
        const auto length = end != nullptr ? static_cast<std::size_t> (end - text) : available;
        return juce::String::fromUTF8 (text, static_cast<int> (length));
    }

    /** A string the host handed over: its bytes up to the terminator, at most size. */
    std::size_t stringLength (const void* data, std::size_t size)
    {
        const auto* end = static_cast<const char*> (std::memchr (data, 0, size));
        return end != nullptr ? static_cast<std::size_t> (end - static_cast<const char*> (data)) : size;
    }

    /** The document is only ever read and written whole, and the tree's state copies
        flush the parameters themselves: its tree's timer has nothing to do. It must not
        run either, as no timer of an instance may outlive the framework's GUI runtime,
        which an open editor brings up and its closing takes down: JUCE 7 then makes its
        timer thread anew, and removing a timer of the old one corrupts the new one's
        list. The timer is a private base of the tree, which only this cast reaches. */
    void stopTimerOf (juce::AudioProcessorValueTreeState& tree)
    {
        auto& timer = (juce::Timer&) tree;
        timer.stopTimer();
    }
} // namespace

Lv2Instance::Lv2Instance (double rate, const LV2_URID_Map* map, const InlineDisplayHost* host)
    : sampleRate (rate > 0.0 ? rate : 48000.0)
    , document (std::make_unique<NarveProcessor>())
{
    stopTimerOf (document->getParameterTree());

    if (host != nullptr)
        displayHost = *host;

    for (const auto& row : meterRows)
        publishedMeters[static_cast<size_t> (row.meter)].store (row.defaultValue);

    if (map != nullptr)
    {
        const auto urid = [map] (const char* uri) { return map->map (map->handle, uri); };
        urids = { urid (documentKey),      urid (presetNameKey),    urid (legacyStateKey),
                  urid (legacyProgramKey), urid (LV2_ATOM__String), urid (LV2_ATOM__Int) };
        hasState = true;
    }

    presetName = document->getPresetBank().getCurrentPresetName();
    settings = settingsFromRawValues (follower.values());

    for (size_t i = 0; i < publishedValues.size(); ++i)
    {
        publishedValues[i].store (follower.values()[i]);
        publishedPorts[i].store (std::numeric_limits<float>::quiet_NaN());
    }
}

Lv2Instance::~Lv2Instance() = default;

void Lv2Instance::connectPort (uint32_t port, void* data) noexcept
{
    auto* samples = static_cast<float*> (data);

    switch (port)
    {
        case inputLeft:
            mainIn[0] = samples;
            return;
        case inputRight:
            mainIn[1] = samples;
            return;
        case sidechainLeft:
            sidechainIn[0] = samples;
            return;
        case sidechainRight:
            sidechainIn[1] = samples;
            return;
        case outputLeft:
            mainOut[0] = samples;
            return;
        case outputRight:
            mainOut[1] = samples;
            return;
        default:
            break;
    }

    if (isParameterPort (port))
    {
        parameterPorts[port - firstParameterPort] = samples;
        follower.portsConnected();
    }
    else if (isMeterPort (port))
        meterPorts[port - firstMeterPort] = samples;
    else if (port == latencyPort)
        latency = samples;
}

void Lv2Instance::activate() noexcept
{
    runner.prepare (sampleRate, 2, enginePieceFrames);
    meters.prepare (sampleRate);
    settingsChanged = true;
}

void Lv2Instance::takeRestoredValues() noexcept
{
    RawParameterValues values;

    if (restored.take (values))
        follower.restored (values);
}

void Lv2Instance::publishCurrentValues() noexcept
{
    for (size_t i = 0; i < publishedValues.size(); ++i)
        publishedValues[i].store (follower.values()[i], std::memory_order_relaxed);
}

void Lv2Instance::run (uint32_t frames) noexcept
{
    const DenormalsOff denormalsOff;
    takeRestoredValues();

    if (follower.follow (parameterPorts.data()) || settingsChanged)
    {
        settings = settingsFromRawValues (follower.values());
        settingsChanged = true;
        publishCurrentValues();
    }

    if (follower.portsMoved())
        for (size_t i = 0; i < parameterPorts.size(); ++i)
            if (parameterPorts[i] != nullptr)
                publishedPorts[i].store (*parameterPorts[i], std::memory_order_relaxed);

    if (latency != nullptr)
        *latency = 0.0f;

    if (frames == 0 || mainIn[0] == nullptr || mainIn[1] == nullptr || mainOut[0] == nullptr || mainOut[1] == nullptr)
        return;

    // The engine works in place, on the output buffers.
    for (size_t ch = 0; ch < 2; ++ch)
        if (mainOut[ch] != mainIn[ch])
            std::copy_n (mainIn[ch], frames, mainOut[ch]);

    const int sidechainChannels = sidechainIn[0] == nullptr ? 0 : (sidechainIn[1] == nullptr ? 1 : 2);
    const auto total = static_cast<int> (frames);

    for (int offset = 0; offset < total; offset += enginePieceFrames)
    {
        const int count = std::min (enginePieceFrames, total - offset);
        float* main[2] = { mainOut[0] + offset, mainOut[1] + offset };
        const float* sidechain[2] = { sidechainChannels > 0 ? sidechainIn[0] + offset : nullptr,
                                      sidechainChannels > 1 ? sidechainIn[1] + offset : nullptr };

        runner.process (main, 2, sidechain, sidechainChannels, count, settings, settingsChanged);
        settingsChanged = false;
        meters.collect (runner.getEngine(), count);
    }

    framesSinceDrawing = std::min (framesSinceDrawing + total, 1 << 30);

    if (meters.portsDue())
        writeMeterPorts();
}

void Lv2Instance::writeMeterPorts() noexcept
{
    std::array<float, meterCount> shown;

    for (uint32_t m = 0; m < meterCount; ++m)
    {
        shown[m] = meters.valueOf (static_cast<Meter> (m));
        publishedMeters[m].store (shown[m], std::memory_order_relaxed);

        if (auto* port = meterPorts[m])
            *port = shown[m];
    }

    askForDrawing (shown);
}

void Lv2Instance::askForDrawing (const std::array<float, meterCount>& shown) noexcept
{
    // As often as the editor's meters move, and only when what they show has changed.
    if (displayHost.queueDraw == nullptr || framesSinceDrawing < static_cast<int> (sampleRate / 30.0)
        || shown == lastDrawn)
        return;

    lastDrawn = shown;
    framesSinceDrawing = 0;
    displayHost.queueDraw (displayHost.handle);
}

const InlineDisplay::Surface* Lv2Instance::renderInlineDisplay (uint32_t maxWidth, uint32_t maxHeight)
{
    const auto meter = [this] (Meter m)
    { return publishedMeters[static_cast<size_t> (m)].load (std::memory_order_relaxed); };
    const StripReadings readings { meter (Meter::inputPeak), meter (Meter::outputPeak), meter (Meter::gainReduction),
                                   meter (Meter::gateOpen) > 0.5f };
    return inlineDisplay.render (maxWidth, maxHeight, readings);
}

RawParameterValues Lv2Instance::currentValues() const noexcept
{
    RawParameterValues values;

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = publishedValues[i].load (std::memory_order_relaxed);

    return values;
}

RawParameterValues Lv2Instance::valuesToSave() const noexcept
{
    // The host saves its ports beside the document, and may do so before the block that
    // would take what it last set them to (a preset, say): a port the host has moved
    // since then is read here as the next block will follow it, so that the document
    // says what the ports say. The ports are read as the host itself reads them to save.
    auto values = currentValues();

    for (size_t i = 0; i < values.size(); ++i)
    {
        if (parameterPorts[i] == nullptr)
            continue;

        const auto p = static_cast<Parameter> (i);
        const float port = *parameterPorts[i];
        const float followed = publishedPorts[i].load (std::memory_order_relaxed);

        if (port == followed || (std::isnan (followed) && port == rowOf (p).defaultValue))
            continue;

        if (const auto value = valueInRange (p, port))
            values[i] = *value;
    }

    return values;
}

juce::String Lv2Instance::getPresetName() const
{
    const std::scoped_lock lock (documentLock);
    return presetName;
}

void Lv2Instance::setPresetName (const juce::String& name)
{
    const std::scoped_lock lock (documentLock);
    presetName = cleanPresetName (name);
}

void Lv2Instance::setDocumentValues (const RawParameterValues& values)
{
    auto& tree = document->getParameterTree();

    for (size_t i = 0; i < values.size(); ++i)
        if (auto* parameter = tree.getParameter (ParameterIds::all[i]))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (values[i]));
}

juce::String Lv2Instance::documentText (const RawParameterValues& values, const juce::String& name)
{
    setDocumentValues (values);
    document->getPresetBank().setCurrentPresetName (name);
    juce::MemoryBlock blob;
    document->getStateInformation (blob);
    return textOf (blob);
}

LV2_State_Status Lv2Instance::save (LV2_State_Store_Function store, LV2_State_Handle handle)
{
    if (! hasState)
        return LV2_STATE_ERR_NO_FEATURE;

    const auto values = valuesToSave();
    const std::scoped_lock lock (documentLock);
    const auto text = documentText (values, presetName);
    return store (handle, urids.document, text.toRawUTF8(), text.getNumBytesAsUTF8() + 1, urids.atomString,
                  LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

bool Lv2Instance::restoreThrough (const void* blob, int size)
{
    // The processor's hardened reader: a document it cannot read leaves what it had.
    return restoreState (document->getParameterTree(), document->getPresetBank(), blob, size);
}

bool Lv2Instance::restoreDocument (const void* data, std::size_t size, bool legacyEncoding)
{
    const auto length = stringLength (data, size);

    if (length == 0 || length > untrustedXmlLimits::maxBytes * 2)
        return false;

    if (legacyEncoding)
    {
        const auto blob = decodeLegacyState (static_cast<const char*> (data), length);

        if (! blob.has_value())
            return false;

        return restoreThrough (blob->getData(), static_cast<int> (blob->getSize()));
    }

    const auto blob = blobOf (static_cast<const char*> (data), length);
    return restoreThrough (blob.getData(), static_cast<int> (blob.getSize()));
}

bool Lv2Instance::restoreProgram (int index)
{
    if (index < 0 || index >= document->getNumPrograms())
        return false;

    // What programs leave alone stays as it is.
    setDocumentValues (currentValues());
    document->setCurrentProgram (index);
    return true;
}

LV2_State_Status Lv2Instance::restore (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    if (! hasState)
        return LV2_STATE_ERR_NO_FEATURE;

    const std::scoped_lock lock (documentLock);
    const auto fetch = [&] (LV2_URID key, LV2_URID type, std::size_t& size) -> const void*
    {
        uint32_t foundType = 0, flags = 0;
        const void* data = retrieve (handle, key, &size, &foundType, &flags);
        return data != nullptr && foundType == type ? data : nullptr;
    };

    std::size_t size = 0;
    bool values = false;

    if (const auto* data = fetch (urids.document, urids.atomString, size))
        values = restoreDocument (data, size, false);
    else if ((data = fetch (urids.legacyState, urids.atomString, size)) != nullptr)
        values = restoreDocument (data, size, true);
    else if ((data = fetch (urids.legacyProgram, urids.atomInt, size)) != nullptr && size == sizeof (int32_t))
        values = restoreProgram (*static_cast<const int32_t*> (data));

    bool named = values;

    if (values)
    {
        presetName = document->getPresetBank().getCurrentPresetName();
        RawParameterValues restoredValues;

        for (size_t i = 0; i < restoredValues.size(); ++i)
            restoredValues[i] = document->getParameterTree().getRawParameterValue (ParameterIds::all[i])->load();

        restored.post (restoredValues);

        for (size_t i = 0; i < restoredValues.size(); ++i)
        {
            publishedValues[i].store (restoredValues[i], std::memory_order_relaxed);
            publishedPorts[i].store (std::numeric_limits<float>::quiet_NaN(), std::memory_order_relaxed);
        }
    }

    // A factory preset from the bundle: its ports are the host's to set, its name is ours.
    if (const auto* data = fetch (urids.presetName, urids.atomString, size))
    {
        const auto length = std::min<std::size_t> (stringLength (data, size), 4 * maxPresetNameLength);
        presetName =
            cleanPresetName (juce::String::fromUTF8 (static_cast<const char*> (data), static_cast<int> (length)));
        named = true;
    }

    return named ? LV2_STATE_SUCCESS : LV2_STATE_ERR_NO_PROPERTY;
}
} // namespace qor::lv2
