#include "processor/SavedState.h"

#include "engine/ExactlyEqual.h"
#include "processor/PluginIdentity.h"
#include "processor/PresetName.h"
#include "processor/StoredValue.h"
#include "processor/UntrustedXml.h"

#include <cstring>
#include <optional>
#include <utility>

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

    juce::RangedAudioParameter* parameterNamedBy (juce::AudioProcessorValueTreeState& parameters,
                                                  const juce::XmlElement& element)
    {
        // The framework matches the tag exactly, so this does too.
        if (element.getTagName() != parameterTag)
            return nullptr;

        return parameters.getParameter (element.getStringAttribute (idProperty));
    }

    /** Drops every entry that is not a parameter's: the framework binds a parameter to
        the first child holding its id whatever that child's tag, and would read its value. */
    void keepOnlyParameterEntries (juce::XmlElement& root)
    {
        for (auto* element = root.getFirstChildElement(); element != nullptr;)
        {
            auto* next = element->getNextElement();

            if (element->getTagName() != parameterTag)
                root.removeChildElement (element, true);

            element = next;
        }
    }

    /** A stored value that is no finite number is replaced by the parameter's current
        value, so that parameter stays as it is; the framework then reads every value
        that remains as a number. */
    void keepCurrentInsteadOfNonFinite (juce::AudioProcessorValueTreeState& parameters, juce::XmlElement& root)
    {
        for (auto* element : root.getChildIterator())
        {
            auto* parameter = parameterNamedBy (parameters, *element);

            if (parameter == nullptr || ! element->hasAttribute (valueProperty))
                continue;

            const auto stored = finiteNumberIn (element->getStringAttribute (valueProperty));
            const auto value = stored.has_value() ? clampedToRange (*parameter, *stored) : std::nullopt;
            element->setAttribute (valueProperty, static_cast<double> (value.value_or (realValueOf (*parameter))));
        }
    }

    /** The value a parameter is restored to: that of its last entry holding a value,
        or the default when no entry holds one. */
    float storedValueFor (const juce::RangedAudioParameter& parameter, const juce::XmlElement& root)
    {
        const juce::XmlElement* last = nullptr;

        for (const auto* element : root.getChildIterator())
            if (element->getTagName() == parameterTag && element->hasAttribute (valueProperty)
                && element->getStringAttribute (idProperty) == parameter.getParameterID())
                last = element;

        if (last == nullptr)
            return parameter.convertFrom0to1 (parameter.getDefaultValue());

        return static_cast<float> (last->getDoubleAttribute (valueProperty));
    }

    /** Sets every parameter to exactly its restored value: the framework skips a
        parameter whose tree copy already holds the value, which leaves a raw value a
        host wrote (a switch at 0.77, say) in place. */
    void settleParameters (juce::AudioProcessorValueTreeState& parameters, const juce::XmlElement& root)
    {
        for (auto* p : parameters.processor.getParameters())
        {
            auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);

            if (parameter == nullptr)
                continue;

            const auto normalised = parameter->convertTo0to1 (storedValueFor (*parameter, root));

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

void restoreState (juce::AudioProcessorValueTreeState& parameters, PresetBank& bank, const void* data, int sizeInBytes)
{
    const auto text = blobText (data, sizeInBytes);

    if (! text.has_value())
        return;

    const auto document = parseUntrustedXml (text->first, text->second, { "preset", "id", "value" });

    if (document.root == nullptr
        || ! document.root->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return;

    const ParameterBatches::Batch batch (bank.getBatches());

    // A root spelled in another case is accepted and saved again in the tree's own.
    auto& root = *document.root;
    root.setTagName (parameters.state.getType().toString());
    keepOnlyParameterEntries (root);
    keepCurrentInsteadOfNonFinite (parameters, root);

    const auto tree = juce::ValueTree::fromXml (root);
    bank.setCurrentPresetName (cleanPresetName (tree.getProperty (presetProperty, "Default").toString()));
    parameters.replaceState (tree);
    settleParameters (parameters, root);
}
} // namespace qor
