/*
 * Converts between the bank's parameter values and an XML preset document, and moves such
 * documents to and from files. Loading runs in stages: file to document, document to a list of
 * settings, and settings to parameters. The list is finished before the first parameter changes,
 * so a document with the wrong root changes nothing. Saving and loading both leave out the
 * parameters the bank calls exempt.
 */
#include "editor/PresetFile.h"

#include "editor/files/BoundedFileRead.h"
#include "editor/files/FileReplace.h"
#include "processor/PluginIdentity.h"
#include "processor/PresetName.h"
#include "processor/StoredValue.h"

namespace qor
{
namespace
{
    using presetFormat::parameterTag;
    using presetFormat::rootTag;

    /** The setting of a parameter element, none when it names no parameter a preset
        sets or its value is no finite number. */
    std::optional<PresetSetting> settingOf (const PresetBank& bank, const juce::XmlElement& element)
    {
        const auto id = element.getStringAttribute ("id");
        // The lookup gives null for an ID the tree does not know, so such an element is skipped
        // and the rest of the preset still loads.
        auto* parameter = bank.getParameterTree().getParameter (id);

        if (parameter == nullptr || bank.isPresetExempt (id))
            return std::nullopt;

        // The leading number of the text, 0 without one.
        if (const auto value = clampedToRange (*parameter, leadingNumberIn (element.getStringAttribute ("v"))))
            return PresetSetting { *parameter, *value };

        return std::nullopt;
    }
} // namespace

std::unique_ptr<juce::XmlElement> createPresetDocument (const PresetBank& bank)
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    root->setAttribute ("product", identity::productName);

    for (auto* p : bank.getParameterTree().processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);

        // The cast gives null for a parameter that is not a RangedAudioParameter; it has no ID to
        // be found by on loading.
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
    // The lambda only borrows the document, which lives until this function returns.
    const auto write = [&document] (juce::OutputStream& out) { document->writeTo (out); };
    return replaceFileWith (target, write);
}

UntrustedXml readPresetDocument (const juce::File& file) { return readUntrustedXmlFile (file, { "id", "v" }); }

std::optional<PresetSettings> readPresetSettings (const PresetBank& bank, const juce::XmlElement& document)
{
    // Tags are compared ignoring case, as hand-edited files may spell them either way;
    // hasTagName would assert on such spellings.
    if (! document.getTagName().equalsIgnoreCase (rootTag))
        return std::nullopt;

    PresetSettings settings;

    // Repeated IDs are all kept in order, so when two elements set the same parameter the later
    // one is applied last.
    for (const auto* element : document.getChildIterator())
        if (element->getTagName().equalsIgnoreCase (parameterTag))
            if (const auto setting = settingOf (bank, *element))
                settings.push_back (*setting);

    // A right root without usable elements gives an empty list, not none: applying it succeeds and
    // changes no parameter.
    return settings;
}

bool applyPresetDocument (PresetBank& bank, const juce::XmlElement& document)
{
    const auto settings = readPresetSettings (bank, document);

    if (! settings.has_value())
        return false;

    for (const auto& setting : *settings)
        PresetBank::setParameterFromPreset (setting.parameter, setting.value);

    return true;
}

bool applyPresetFile (PresetBank& bank, const juce::File& file)
{
    const auto document = readPresetDocument (file);

    // The null test comes first because the second operand dereferences the root.
    if (document.root == nullptr || ! applyPresetDocument (bank, *document.root))
        return false;

    // Set only after the settings were applied, so a refused file leaves the previous name
    // showing.
    bank.setCurrentPresetName (presetNameOf (file));
    return true;
}

juce::String presetNameOf (const juce::File& file)
{
    const auto& path = file.getFullPathName();
    const auto nameStart = path.lastIndexOfChar (juce::File::getSeparatorChar()) + 1;
    const auto lastDot = path.lastIndexOfChar ('.');
    // A dot counts only within the file name: "/a.b/Lead" has its last dot at 2, before the name's
    // start at 5, and gives "Lead", while "Warm 1.2.xml" gives "Warm 1.2" before cleaning.
    return cleanPresetName (lastDot >= nameStart ? path.substring (nameStart, lastDot) : path.substring (nameStart));
}
} // namespace qor
