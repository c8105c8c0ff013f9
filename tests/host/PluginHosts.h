#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace qor::host
{
/** Finds the plug-in in the built bundle of one format and opens it, as a host does. */
class PluginHost
{
public:
    virtual ~PluginHost() = default;

    /** What the host's plug-in scan reports for the built bundle. */
    virtual juce::OwnedArray<juce::PluginDescription> scan() = 0;

    /** A new instance of the first scanned type at 48 kHz and 512-sample blocks; nullptr
        (with a test failure) when the host cannot open it. */
    std::unique_ptr<juce::AudioPluginInstance> createInstance();

protected:
    virtual juce::AudioPluginFormat& getFormat() = 0;
};

class Vst3Host : public PluginHost
{
public:
    juce::OwnedArray<juce::PluginDescription> scan() override;

private:
    juce::AudioPluginFormat& getFormat() override { return format; }
    juce::VST3PluginFormat format;
};

/** Searches the folder that holds the built LV2 bundle, the way LV2_PATH would. */
class Lv2Host : public PluginHost
{
public:
    juce::OwnedArray<juce::PluginDescription> scan() override;

private:
    juce::AudioPluginFormat& getFormat() override { return format; }
    juce::LV2PluginFormat format;
};
} // namespace qor::host
