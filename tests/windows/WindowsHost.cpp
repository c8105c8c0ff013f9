/*
 * Leads from a path to a playable instance: builtModule picks the DLL, scanModule asks it for its
 * descriptions and createInstance opens the first of them. Nothing is kept between calls, so each
 * new instance scans the module again.
 */
#include "WindowsHost.h"

#include <gtest/gtest.h>

namespace qor::windows
{
juce::File buildMachineFile (const juce::String& path)
{
    // "/work/out" becomes "Z:/work/out"; a path without a leading slash is left as it is.
    return juce::File (path.startsWithChar ('/') ? "Z:" + path : path);
}

juce::File builtModule()
{
    const auto installed = juce::SystemStats::getEnvironmentVariable ("QOR_VST3_BUNDLE", {});
    const auto bundle = installed.isNotEmpty() ? juce::File (installed) : buildMachineFile (QOR_BUILT_VST3_BUNDLE);
    return bundle.getChildFile ("Contents/x86_64-win/QOR-NARVE.vst3");
}

juce::OwnedArray<juce::PluginDescription> scanModule()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, builtModule().getFullPathName());
    return types;
}

std::unique_ptr<juce::AudioPluginInstance> createInstance()
{
    const auto types = scanModule();

    if (types.isEmpty())
    {
        // Records the failure but does not end the test, so callers still have to check for
        // nullptr.
        ADD_FAILURE() << "no plug-in found in " << builtModule().getFullPathName();
        return nullptr;
    }

    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);

    if (instance == nullptr)
        ADD_FAILURE() << "the module did not open: " << error;

    return instance;
}

juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* parameter : processor.getParameters())
        if (parameter->getName (1024) == name)
            return parameter;

    return nullptr;
}

juce::AudioProcessor::BusesLayout mainOnlyLayout (int channels)
{
    const auto set = juce::AudioChannelSet::canonicalChannelSet (channels);
    juce::AudioProcessor::BusesLayout layout;
    // The disabled set keeps the sidechain's place, since a layout needs an entry for each bus.
    layout.inputBuses = { set, juce::AudioChannelSet::disabled() };
    layout.outputBuses = { set };
    return layout;
}
} // namespace qor::windows
