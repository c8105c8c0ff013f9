#include "editor/PresetFile.h"

#include "editor/FileReplace.h"
#include "processor/PluginIdentity.h"

namespace qor
{
namespace
{
    constexpr const char* rootTag = "QORPRESET";
    constexpr const char* parameterTag = "P";

    float valueInRealUnits (const juce::RangedAudioParameter& parameter)
    {
        const auto& range = parameter.getNormalisableRange();
        return range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter.getValue())));
    }

    void applyParameterElement (PresetBank& bank, const juce::XmlElement& element)
    {
        const auto id = element.getStringAttribute ("id");
        auto* parameter = bank.getParameterTree().getParameter (id);

        if (parameter == nullptr || bank.isPresetExempt (id))
            return;

        PresetBank::setParameterFromPreset (*parameter, static_cast<float> (element.getDoubleAttribute ("v")));
    }
} // namespace

std::unique_ptr<juce::XmlElement> createPresetDocument (const PresetBank& bank)
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    root->setAttribute ("product", identity::productName);

    for (auto* p : bank.getParameterTree().processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);

        if (parameter == nullptr || bank.isPresetExempt (parameter->getParameterID()))
            continue;

        auto* element = root->createNewChildElement (parameterTag);
        element->setAttribute ("id", parameter->getParameterID());
        element->setAttribute ("v", static_cast<double> (valueInRealUnits (*parameter)));
    }

    return root;
}

bool writePresetFile (const PresetBank& bank, const juce::File& target)
{
    const auto document = createPresetDocument (bank);
    return replaceFileWith (
        target, [&document] (juce::OutputStream& out) { document->writeTo (out, juce::XmlElement::TextFormat()); });
}

bool applyPresetDocument (PresetBank& bank, const juce::XmlElement& document)
{
    // Tags are compared ignoring case, as hand-edited files may spell them either way;
    // hasTagName would assert on such spellings.
    if (! document.getTagName().equalsIgnoreCase (rootTag))
        return false;

    for (const auto* element : document.getChildIterator())
        if (element->getTagName().equalsIgnoreCase (parameterTag))
            applyParameterElement (bank, *element);

    return true;
}

bool applyPresetFile (PresetBank& bank, const juce::File& file)
{
    const auto document = juce::XmlDocument::parse (file);

    if (document == nullptr || ! applyPresetDocument (bank, *document))
        return false;

    bank.setCurrentPresetName (presetNameOf (file));
    return true;
}

juce::String presetNameOf (const juce::File& file)
{
    const auto& path = file.getFullPathName();
    const auto nameStart = path.lastIndexOfChar (juce::File::getSeparatorChar()) + 1;
    const auto lastDot = path.lastIndexOfChar ('.');
    return lastDot >= nameStart ? path.substring (nameStart, lastDot) : path.substring (nameStart);
}
} // namespace qor
