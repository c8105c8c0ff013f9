#pragma once

#include "processor/lv2/Lv2Instance.h"
#include "processor/lv2/Lv2Ports.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <map>
#include <string>
#include <vector>

namespace qor::test
{
/** What an LV2 host gives an instance: URID mapping and a store for its state. */
class Lv2TestHost
{
public:
    Lv2TestHost();

    const LV2_URID_Map& getMap() const noexcept { return map; }
    LV2_URID urid (const std::string& uri);

    /** One saved property, as a host keeps it. */
    struct Property
    {
        std::vector<char> bytes;
        LV2_URID type = 0;
    };

    std::map<LV2_URID, Property> state;

    LV2_State_Status save (lv2::Lv2Instance& instance);
    LV2_State_Status restore (lv2::Lv2Instance& instance);

    /** Sets a property to a string, as a host that read it from a file would. */
    void putString (const std::string& key, const std::string& text);
    void putInt (const std::string& key, int32_t value);

    /** A saved string property; empty when there is none. */
    std::string stringAt (const std::string& key);

private:
    std::map<std::string, LV2_URID> uris;
    LV2_URID_Map map {};
};

/** An instance with every port connected to buffers of its own, the controls at their
    defaults, run over a take block by block. */
class ConnectedInstance
{
public:
    explicit ConnectedInstance (Lv2TestHost& host, double sampleRate = 48000.0);

    lv2::Lv2Instance instance;
    std::array<float, parameterCount> controls {};
    std::array<float, lv2::meterCount> meters {};
    float latency = -1.0f;

    float& control (Parameter p) { return controls[static_cast<size_t> (indexOf (p))]; }
    float meter (lv2::Meter m) const { return meters[static_cast<size_t> (m)]; }

    /** Runs the take (main channels, and the sidechain if it has any) in blocks of the
        given lengths, over and over; returns the output. In place when inPlace. */
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& main, const juce::AudioBuffer<float>& sidechain,
                                     const std::vector<int>& blockLengths, bool inPlace = false);

    /** Connects the audio ports to these channels. */
    void connect (float* inL, float* inR, float* outL, float* outR, const float* scL, const float* scR);
};
} // namespace qor::test
