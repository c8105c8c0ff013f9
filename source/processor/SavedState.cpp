#include "processor/SavedState.h"

#include "processor/PluginIdentity.h"

namespace qor
{
namespace
{
    const juce::Identifier presetProperty { "preset" };
    const juce::Identifier versionProperty { "version" };
} // namespace

void saveState (juce::AudioProcessorValueTreeState& parameters, const PresetBank& bank, juce::MemoryBlock& destination)
{
    auto state = parameters.copyState();
    state.setProperty (presetProperty, bank.getCurrentPresetName(), nullptr);
    state.setProperty (versionProperty, identity::stateVersion, nullptr);

    if (auto xml = state.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destination);
}

void restoreState (juce::AudioProcessorValueTreeState& parameters, PresetBank& bank, const void* data, int sizeInBytes)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (parameters.state.getType()))
        return;

    const auto tree = juce::ValueTree::fromXml (*xml);
    bank.setCurrentPresetName (tree.getProperty (presetProperty, "Default").toString());
    parameters.replaceState (tree);
}
} // namespace qor
