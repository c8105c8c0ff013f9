/*
 * Packs and unpacks the session data in which a VST3 host wraps a plug-in's state. The session is
 * XML in JUCE's binary form, and the plug-in's own blob sits in it as base64 text. Reading a saved
 * value therefore goes through two layers: the host's wrapper first, then the plug-in's tree.
 */
#include "Vst3Session.h"

#include <limits>

namespace qor::host
{
// The host keeps each VST3 object's state base64-encoded under its interface's name.
static constexpr const char* componentTag = "IComponent";

juce::MemoryBlock componentStateOf (const juce::MemoryBlock& session)
{
    juce::MemoryBlock state;

    // Data that doesn't parse, or has no such child, leaves the block empty.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (session.getData(), static_cast<int> (session.getSize())))
        if (auto* component = xml->getChildByName (componentTag))
            state.fromBase64Encoding (component->getAllSubText());

    return state;
}

juce::MemoryBlock sessionWithComponentState (const juce::MemoryBlock& state)
{
    juce::XmlElement session ("VST3PluginState");
    session.createNewChildElement (componentTag)->addTextElement (state.toBase64Encoding());
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (session, blob);
    return blob;
}

std::unique_ptr<juce::XmlElement> savedPluginState (juce::AudioProcessor& hostedPlugin)
{
    juce::MemoryBlock session;
    hostedPlugin.getStateInformation (session);
    const auto state = componentStateOf (session);
    return juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
}

double savedValue (const juce::XmlElement& state, const char* id)
{
    for (auto* param : state.getChildWithTagNameIterator ("PARAM"))
        if (param->getStringAttribute ("id") == id)
            return param->getDoubleAttribute ("value");

    // NaN equals nothing, so comparing a missing parameter with any number fails; a 0 would pass
    // for a switch that is off.
    return std::numeric_limits<double>::quiet_NaN();
}
} // namespace qor::host
