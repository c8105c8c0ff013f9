/*
 * Opens the built plug-in through JUCE's hosting formats: createInstance() calls the subclass's
 * scan() and hands the first description found to that subclass's format.
 */
#include "PluginHosts.h"

#include "HostSupport.h"

#include <gtest/gtest.h>

namespace qor::host
{
std::unique_ptr<juce::AudioPluginInstance> PluginHost::createInstance()
{
    const auto types = scan();

    if (types.isEmpty())
    {
        ADD_FAILURE() << "the host finds no plug-in in the built bundle";
        return nullptr;
    }

    juce::String error;
    // The description belongs to types, which must stay alive during this call.
    auto instance = getFormat().createInstanceFromDescription (*types.getFirst(), sampleRate, blockSize, error);

    if (instance == nullptr)
        ADD_FAILURE() << "the host cannot open the plug-in: " << error;

    return instance;
}

juce::OwnedArray<juce::PluginDescription> Vst3Host::scan()
{
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, builtVst3Bundle().getFullPathName());
    return types;
}

juce::OwnedArray<juce::PluginDescription> Lv2Host::scan()
{
    juce::OwnedArray<juce::PluginDescription> types;
    const juce::FileSearchPath folder (builtLv2Bundle().getParentDirectory().getFullPathName());

    // The search covers the bundle's whole parent folder, so other plug-ins there are filtered out
    // by URI; without a match the list stays empty.
    for (const auto& uri : format.searchPathsForPlugins (folder, false, false))
        if (uri == lv2Uri)
            format.findAllTypesForFile (types, uri);

    return types;
}
} // namespace qor::host
