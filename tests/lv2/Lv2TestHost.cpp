/*
 * Plays the host's side of LV2 for the tests: it numbers URIs, keeps an instance's saved
 * properties in memory and runs an instance over audio in blocks. One table of numbers serves both
 * the map handed to the instance and the lookups by URI here, so a property saved under a mapped
 * key can be found again by its name. A ConnectedInstance takes that map, connects its control,
 * meter and latency ports and activates in its constructor; the audio ports follow for each block
 * in render.
 */
#include "Lv2TestHost.h"

#include <lv2/atom/atom.h>

#include <algorithm>
#include <cstring>

namespace qor::test
{
Lv2TestHost::Lv2TestHost()
{
    // The handle is this object's own address, so the host has to stay where it was built while
    // its map is in use.
    map.handle = this;
    map.map = [] (LV2_URID_Map_Handle handle, const char* uri)
    { return static_cast<Lv2TestHost*> (handle)->urid (uri); };
}

LV2_URID Lv2TestHost::urid (const std::string& uri)
{
    // Numbers start at 1, since LV2 reserves 0 for "no URID". A known URI keeps its first number:
    // mapping A, B, A gives 1, 2, 1.
    const auto [it, added] = uris.emplace (uri, static_cast<LV2_URID> (uris.size() + 1));
    return it->second;
}

LV2_State_Status Lv2TestHost::save (lv2::Lv2Instance& instance)
{
    // Properties from an earlier save or from putString must not survive into this one.
    state.clear();
    // It captures nothing, so that it converts to the plain function pointer LV2 expects; the host
    // comes in through the handle.
    const auto store =
        [] (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t type, uint32_t)
    {
        const auto* bytes = static_cast<const char*> (value);
        static_cast<Lv2TestHost*> (handle)->state[key] = { { bytes, bytes + size }, type };
        return LV2_STATE_SUCCESS;
    };
    return instance.save (store, this);
}

LV2_State_Status Lv2TestHost::restore (lv2::Lv2Instance& instance)
{
    const auto retrieve = [] (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                              uint32_t* flags) -> const void*
    {
        auto& saved = static_cast<Lv2TestHost*> (handle)->state;
        const auto it = saved.find (key);

        if (it == saved.end())
            return nullptr;

        *size = it->second.bytes.size();
        *type = it->second.type;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        // This points into the stored property, which has to stay unchanged while the instance
        // reads it.
        return it->second.bytes.data();
    };
    return instance.restore (retrieve, this);
}

void Lv2TestHost::putString (const std::string& key, const std::string& text)
{
    // The size of an LV2 string counts its terminating zero, so "abc" is stored as 4 bytes.
    state[urid (key)] = { { text.c_str(), text.c_str() + text.size() + 1 }, urid (LV2_ATOM__String) };
}

void Lv2TestHost::putInt (const std::string& key, int32_t value)
{
    const auto* bytes = reinterpret_cast<const char*> (&value);
    state[urid (key)] = { { bytes, bytes + sizeof value }, urid (LV2_ATOM__Int) };
}

std::string Lv2TestHost::stringAt (const std::string& key)
{
    const auto it = state.find (urid (key));

    if (it == state.end() || it->second.type != urid (LV2_ATOM__String))
        return {};

    // The length is bounded by the stored size, so a string saved without a terminator is not read
    // past its end.
    return std::string (it->second.bytes.data(), strnlen (it->second.bytes.data(), it->second.bytes.size()));
}

ConnectedInstance::ConnectedInstance (Lv2TestHost& host, double sampleRate)
    : instance (sampleRate, &host.getMap())
{
    for (const auto& row : parameterRows::table)
        control (row.parameter) = row.defaultValue;

    for (uint32_t i = 0; i < parameterCount; ++i)
        instance.connectPort (lv2::firstParameterPort + i, &controls[i]);

    for (uint32_t i = 0; i < lv2::meterCount; ++i)
        instance.connectPort (lv2::firstMeterPort + i, &meters[i]);

    instance.connectPort (lv2::latencyPort, &latency);
    instance.activate();
}

void ConnectedInstance::connect (float* inL, float* inR, float* outL, float* outR, const float* scL, const float* scR)
{
    instance.connectPort (lv2::inputLeft, inL);
    instance.connectPort (lv2::inputRight, inR);
    instance.connectPort (lv2::outputLeft, outL);
    instance.connectPort (lv2::outputRight, outR);
    instance.connectPort (lv2::sidechainLeft, const_cast<float*> (scL));
    instance.connectPort (lv2::sidechainRight, const_cast<float*> (scR));
}

// The lengths repeat until the take is used up, and the last block is cut to fit: 64 and 100 over
// 200 samples give 64, 100, 36. The list must not be empty and its lengths must be positive, or
// the loop could not advance. The main buffer needs two channels.
juce::AudioBuffer<float> ConnectedInstance::render (const juce::AudioBuffer<float>& main,
                                                    const juce::AudioBuffer<float>& sidechain,
                                                    const std::vector<int>& blockLengths, bool inPlace)
{
    const int total = main.getNumSamples();
    juce::AudioBuffer<float> input (main), output (2, total);
    output.clear();
    const bool withSidechain = sidechain.getNumChannels() > 0;
    size_t next = 0;

    for (int offset = 0; offset < total;)
    {
        const int length = std::min (blockLengths[next++ % blockLengths.size()], total - offset);
        const auto* scL = withSidechain ? sidechain.getReadPointer (0, offset) : nullptr;
        // A mono sidechain feeds both sides.
        const auto* scR =
            withSidechain ? sidechain.getReadPointer (std::min (1, sidechain.getNumChannels() - 1), offset) : nullptr;

        if (inPlace)
        {
            output.copyFrom (0, offset, input, 0, offset, length);
            output.copyFrom (1, offset, input, 1, offset, length);
            connect (output.getWritePointer (0, offset), output.getWritePointer (1, offset),
                     output.getWritePointer (0, offset), output.getWritePointer (1, offset), scL, scR);
        }
        else
        {
            connect (input.getWritePointer (0, offset), input.getWritePointer (1, offset),
                     output.getWritePointer (0, offset), output.getWritePointer (1, offset), scL, scR);
        }

        instance.run (static_cast<uint32_t> (length));
        offset += length;
    }

    return output;
}
} // namespace qor::test
