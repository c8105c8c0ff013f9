#include "editor/PresetFile.h"

#include "editor/BoundedFileRead.h"
#include "editor/FileReplace.h"
#include "processor/PluginIdentity.h"
#include "processor/PresetName.h"
#include "processor/StoredValue.h"

namespace qor
{
namespace
{
    constexpr const char* rootTag = "QORPRESET";
    constexpr const char* parameterTag = "P";

    void applyParameterElement (PresetBank& bank, const juce::XmlElement& element)
    {
        const auto id = element.getStringAttribute ("id");
        auto* parameter = bank.getParameterTree().getParameter (id);

        if (parameter == nullptr || bank.isPresetExempt (id))
            return;

        // The leading number of the text, 0 without one; a value that is no finite
        // number leaves the parameter as it is.
        if (const auto value = clampedToRange (*parameter, leadingNumberIn (element.getStringAttribute ("v"))))
            PresetBank::setParameterFromPreset (*parameter, *value);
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
        element->setAttribute ("v", static_cast<double> (realValueOf (*parameter)));
    }

    return root;
}

bool writePresetFile (const PresetBank& bank, const juce::File& target)
{
    const auto document = createPresetDocument (bank);
    const auto write = [&document] (juce::OutputStream& out) { document->writeTo (out); };
    return replaceFileWith (target, write);
}

UntrustedXml readPresetDocument (const juce::File& file) { return readUntrustedXmlFile (file, { "id", "v" }); }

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
    const auto document = readPresetDocument (file);

    if (document.root == nullptr || ! applyPresetDocument (bank, *document.root))
        return false;

    bank.setCurrentPresetName (presetNameOf (file));
    return true;
}

juce::String presetNameOf (const juce::File& file)
{
    const auto& path = file.getFullPathName();
    const auto nameStart = path.lastIndexOfChar (juce::File::getSeparatorChar()) + 1;
    const auto lastDot = path.lastIndexOfChar ('.');
    return cleanPresetName (lastDot >= nameStart ? path.substring (nameStart, lastDot) : path.substring (nameStart));
}
} // namespace qor
