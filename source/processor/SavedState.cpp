#include "processor/SavedState.h"

#include "engine/ExactlyEqual.h"
#include "processor/PluginIdentity.h"
#include "processor/PresetName.h"
#include "processor/StoredValue.h"
#include "processor/UntrustedXml.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace qor
{
namespace
{
    const juce::Identifier presetProperty { "preset" };
    const juce::Identifier versionProperty { "version" };
    const juce::Identifier idProperty { "id" };
    const juce::Identifier valueProperty { "value" };
    constexpr const char* parameterTag = "PARAM";

    constexpr juce::uint32 blobMagic = 0x21324356; // "VC2!"
    constexpr int blobHeaderSize = 8;

    /** The XML text of a blob written by copyXmlToBinary: the stated length, cut to the
        bytes present and to the text's zero terminator, exactly as the framework reads it. */
    std::optional<std::pair<const char*, std::size_t>> blobText (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes <= blobHeaderSize || juce::ByteOrder::littleEndianInt (data) != blobMagic)
            return std::nullopt;

        // The framework reads the length as a signed number and wants it positive.
        const auto statedLength =
            static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));

        if (statedLength <= 0)
            return std::nullopt;

        const auto* text = static_cast<const char*> (data) + blobHeaderSize;
        const auto available = static_cast<std::size_t> (std::min (statedLength, sizeInBytes - blobHeaderSize));
        const auto* terminator = static_cast<const char*> (std::memchr (text, 0, available));
        const auto length = terminator != nullptr ? static_cast<std::size_t> (terminator - text) : available;

        if (length == 0)
            return std::nullopt;

        return std::make_pair (text, length);
    }

    /** Each parameter's last "PARAM" entry that holds a value; the framework matches the
        tag exactly, so this does too. */
    std::map<const juce::RangedAudioParameter*, const juce::XmlElement*>
        lastEntriesWithValues (juce::AudioProcessorValueTreeState& parameters, const juce::XmlElement& root)
    {
        std::map<const juce::RangedAudioParameter*, const juce::XmlElement*> entries;

        for (const auto* element : root.getChildIterator())
            if (element->getTagName() == parameterTag && element->hasAttribute (valueProperty))
                if (const auto* parameter = parameters.getParameter (element->getStringAttribute (idProperty)))
                    entries[parameter] = element;

        return entries;
    }

    /** The value a parameter is restored to: its entry's, clamped into range, or the
        current value when the entry holds no finite number; the default without an entry. */
    float restoredValue (const juce::RangedAudioParameter& parameter, const juce::XmlElement* entry)
    {
        if (entry == nullptr)
            return parameter.convertFrom0to1 (parameter.getDefaultValue());

        const auto stored = finiteNumberIn (entry->getStringAttribute (valueProperty));
        const auto value = stored.has_value() ? clampedToRange (parameter, *stored) : std::nullopt;
        return value.value_or (realValueOf (parameter));
    }

    using RestoredValues = std::vector<std::pair<juce::RangedAudioParameter*, float>>;

    /** One value for every parameter, in the processor's order; duplicates, unknown
        entries and everything else in the document are left behind. */
    RestoredValues restoredValues (juce::AudioProcessorValueTreeState& parameters, const juce::XmlElement& root)
    {
        const auto entries = lastEntriesWithValues (parameters, root);
        RestoredValues values;

        for (auto* p : parameters.processor.getParameters())
        {
            if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p))
            {
                const auto entry = entries.find (parameter);
                values.emplace_back (parameter,
                                     restoredValue (*parameter, entry != entries.end() ? entry->second : nullptr));
            }
        }

        return values;
    }

    /** The parameter tree as a fresh instance holds it, with these values: one "PARAM"
        child per parameter in the order of their IDs (the framework's own order) and
        nothing else, so every later save is as small and as plain as the first. */
    juce::ValueTree canonicalTree (const juce::AudioProcessorValueTreeState& parameters, RestoredValues values)
    {
        std::sort (values.begin(), values.end(),
                   [] (const auto& a, const auto& b)
                   { return a.first->getParameterID().compare (b.first->getParameterID()) < 0; });
        juce::ValueTree tree (parameters.state.getType());

        for (const auto& [parameter, value] : values)
            tree.appendChild (juce::ValueTree (parameterTag,
                                               { { idProperty, parameter->getParameterID() },
                                                 { valueProperty, static_cast<double> (value) } }),
                              nullptr);

        return tree;
    }

    /** Sets every parameter to exactly its restored value: the framework skips a
        parameter whose tree copy already holds the value, which leaves a raw value a
        host wrote (a switch at 0.77, say) in place. */
    void settleParameters (const RestoredValues& values)
    {
        for (const auto& [parameter, value] : values)
        {
            const auto normalised = parameter->convertTo0to1 (value);

            if (! exactlyEqual (parameter->getValue(), normalised))
                parameter->setValueNotifyingHost (normalised);
        }
    }

    juce::MemoryBlock savedBlob (juce::AudioProcessorValueTreeState& parameters, PresetBank& bank)
    {
        auto state = parameters.copyState();
        state.setProperty (presetProperty, bank.getCurrentPresetName(), nullptr);
        state.setProperty (versionProperty, identity::stateVersion, nullptr);

        // The tree copy is brought up to date lazily and only for values the framework saw
        // change; the parameters themselves are what the audio path uses, so they are saved.
        for (auto child : state)
        {
            if (! child.hasType (parameterTag))
                continue;

            if (auto* parameter = parameters.getParameter (child.getProperty (idProperty).toString()))
                child.setProperty (valueProperty, realValueOf (*parameter), nullptr);
        }

        juce::MemoryBlock blob;

        if (auto xml = state.createXml())
            juce::AudioProcessor::copyXmlToBinary (*xml, blob);

        return blob;
    }
} // namespace

void saveState (juce::AudioProcessorValueTreeState& parameters, PresetBank& bank, juce::MemoryBlock& destination)
{
    // No program change, preset or restore runs while the values and the name are read.
    bank.getBatches().readWhole ([&] { destination = savedBlob (parameters, bank); });
}

bool restoreState (juce::AudioProcessorValueTreeState& parameters, PresetBank& bank, const void* data, int sizeInBytes)
{
    const auto text = blobText (data, sizeInBytes);

    if (! text.has_value())
        return false;

    const auto document = parseUntrustedXml (text->first, text->second, { "preset", "id", "value" });

    if (document.root == nullptr
        || ! document.root->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return false;

    const ParameterBatches::Batch batch (bank.getBatches());
    const auto& root = *document.root;
    const auto values = restoredValues (parameters, root);

    bank.setCurrentPresetName (cleanPresetName (root.getStringAttribute (presetProperty, "Default")));
    parameters.replaceState (canonicalTree (parameters, values));
    settleParameters (values);
    return true;
}
} // namespace qor
