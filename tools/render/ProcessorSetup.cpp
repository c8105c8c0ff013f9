#include "ProcessorSetup.h"

#include "PresetFiles.h"

namespace render
{
namespace
{
    juce::AudioChannelSet channelSetFor (int channels) { return juce::AudioChannelSet::canonicalChannelSet (channels); }
} // namespace

juce::Result configureBuses (NarveProcessor& processor, int mainChannels, int sidechainChannels)
{
    auto layout = processor.getBusesLayout();
    layout.getChannelSet (true, 0) = channelSetFor (mainChannels);
    layout.getChannelSet (false, 0) = channelSetFor (mainChannels);
    layout.getChannelSet (true, 1) =
        sidechainChannels > 0 ? channelSetFor (sidechainChannels) : juce::AudioChannelSet::disabled();

    if (! processor.setBusesLayout (layout))
        return juce::Result::fail ("the processor does not accept " + juce::String (mainChannels)
                                   + " main channel(s) with " + juce::String (sidechainChannels)
                                   + " sidechain channel(s)");

    return juce::Result::ok();
}

juce::Result applyPreset (NarveProcessor& processor, const juce::String& preset)
{
    if (const auto file = presetFileNamedBy (preset))
        return loadPresetFile (processor, *file);

    const int index = processor.getPresetBank().findFactoryPreset (preset);

    if (index < 0)
        return juce::Result::fail ("unknown preset '" + preset + "' (see --list-presets, or give a .qorp file)");

    processor.setCurrentProgram (index);
    return juce::Result::ok();
}

juce::Result applyAssignments (NarveProcessor& processor, const std::vector<ParameterAssignment>& assignments)
{
    auto& tree = processor.getParameterTree();

    for (const auto& assignment : assignments)
    {
        auto* parameter = tree.getParameter (assignment.id);

        if (parameter == nullptr)
            return juce::Result::fail ("unknown parameter ID '" + assignment.id + "' (see --list-params)");

        qor::PresetBank::setParameterFromPreset (*parameter, assignment.value);
    }

    return juce::Result::ok();
}
} // namespace render
