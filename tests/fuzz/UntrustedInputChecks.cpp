#include "UntrustedInputChecks.h"

#include "editor/PresetFile.h"
#include "editor/UserFiles.h"
#include "engine/ExactlyEqual.h"
#include "processor/ParameterIds.h"
#include "processor/StoredValue.h"
#include "processor/UntrustedXml.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace qor::fuzz
{
namespace
{
    constexpr int blockSize = 64;

    /** The XML text of a blob, framed as the framework frames it. */
    std::optional<juce::MemoryBlock> textOfBlob (const std::uint8_t* data, std::size_t size)
    {
        // The header is four marker bytes and a four-byte little-endian length, so a blob of 8
        // bytes or fewer has no text.
        if (size <= 8 || std::memcmp (data, "VC2!", 4) != 0)
            return std::nullopt;

        // Read as signed, a stated length of 0x80000000 or more turns negative and is refused
        // below.
        const auto stated = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (data + 4));

        if (stated <= 0)
            return std::nullopt;

        // The stated length is cut to the bytes present, then to the first zero among them: a
        // 50-byte blob that states 1000 yields at most 42. Clamping first keeps memchr inside the
        // data. A zero right after the header gives an empty block, not nullopt.
        auto length = std::min (static_cast<std::size_t> (stated), size - 8);
        const auto* zero = std::memchr (data + 8, 0, length);
        length =
            zero != nullptr ? static_cast<std::size_t> (static_cast<const std::uint8_t*> (zero) - (data + 8)) : length;
        return juce::MemoryBlock (data + 8, length);
    }

    std::unique_ptr<juce::XmlElement> documentOf (const juce::MemoryBlock& text, const char* rootTag)
    {
        auto parsed = parseUntrustedXml (text.getData(), text.getSize(), { "preset", "id", "value" });

        if (parsed.root == nullptr || ! parsed.root->getTagName().equalsIgnoreCase (rootTag))
            return nullptr;

        return std::move (parsed.root);
    }

    /** IDs whose last "PARAM" entry holds a value that is no finite number. */
    juce::StringArray idsStoredAsNonFinite (const juce::XmlElement& root)
    {
        std::map<juce::String, bool> lastIsNonFinite;

        for (const auto* element : root.getChildIterator())
            if (element->getTagName() == "PARAM" && element->hasAttribute ("value"))
                lastIsNonFinite[element->getStringAttribute ("id")] =
                    ! finiteNumberIn (element->getStringAttribute ("value")).has_value();

        juce::StringArray ids;

        for (const auto& [id, nonFinite] : lastIsNonFinite)
            if (nonFinite)
                ids.add (id);

        return ids;
    }

    bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b) { return a == b; }

    /** Whether the digits of a width read from a file stand in it, as bytes of UTF-8 or
        as code units of UTF-16 in either byte order: a width is never read from bytes
        that only decode to digits loosely. */
    bool spellsWidth (const std::uint8_t* data, std::size_t size, int width)
    {
        const auto digits = std::to_string (width);
        std::string littleEndian, bigEndian;

        for (const auto digit : digits)
        {
            littleEndian += { digit, '\0' };
            bigEndian += { '\0', digit };
        }

        const auto* begin = reinterpret_cast<const char*> (data);
        const auto* end = begin + size;
        const auto holds = [begin, end] (const std::string& text)
        { return std::search (begin, end, text.begin(), text.end()) != end; };
        return holds (digits) || holds (littleEndian) || holds (bigEndian);
    }

    std::map<juce::String, float> realValuesOf (NarveProcessor& processor)
    {
        std::map<juce::String, float> values;

        for (auto* p : processor.getParameters())
            if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p))
                values[parameter->getParameterID()] = realValueOf (*parameter);

        return values;
    }

    bool containsText (const juce::MemoryBlock& block, const std::string& text)
    {
        const auto* begin = static_cast<const char*> (block.getData());
        const auto* end = begin + block.getSize();
        return std::search (begin, end, text.begin(), text.end()) != end;
    }
} // namespace

InputRig::InputRig()
    : scratch (juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("qor-untrusted-" + juce::Uuid().toString()))
{
    scratch.createDirectory();
    // The block size must match the one audioIsFinite later sends through processBlock.
    processor.prepareToPlay (48000.0, blockSize);

    auto& bank = processor.getPresetBank();
    bank.applyFactoryPreset (bank.findFactoryPreset ("Trap Tight"));

    auto* threshold = processor.getParameterTree().getParameter (ParameterIds::threshold);
    threshold->setValueNotifyingHost (threshold->convertTo0to1 (-10.0f));
    // Saved last, because startFromBaseline brings back exactly what is stored here, the preset
    // and the moved threshold included.
    baseline = save();
}

// Undoes what the previous input changed, so a result depends on the current bytes alone and a
// failure can be reproduced from one file.
void InputRig::startFromBaseline()
{
    processor.setStateInformation (baseline.getData(), static_cast<int> (baseline.getSize()));
}

juce::MemoryBlock InputRig::save()
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

std::map<juce::String, float> InputRig::realValues() { return realValuesOf (processor); }

std::string InputRig::reopensInANewInstance (const juce::MemoryBlock& saved)
{
    const auto* bytes = static_cast<const std::uint8_t*> (saved.getData());
    const auto text = textOfBlob (bytes, saved.getSize());

    if (! text.has_value() || text->getSize() > untrustedXmlLimits::maxBytes
        || documentOf (*text, "QORNARVE") == nullptr)
        return "the save is no state the reader accepts";

    NarveProcessor reopened;
    reopened.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

    if (realValuesOf (reopened) != realValues())
        return "the save gives other values in a new instance";

    if (reopened.getPresetBank().getCurrentPresetName() != processor.getPresetBank().getCurrentPresetName())
        return "the save gives another name in a new instance";

    juce::MemoryBlock resaved;
    reopened.getStateInformation (resaved);
    return sameBytes (resaved, saved) ? std::string() : "a new instance saves the state with other bytes";
}

std::string InputRig::parametersAreSound()
{
    for (auto* p : processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);
        const auto normalised = parameter->getValue();
        const auto real = parameter->convertFrom0to1 (normalised);
        const auto& range = parameter->getNormalisableRange();
        const auto name = parameter->getParameterID().toStdString();

        // NaN compares false with both limits, so the range tests alone would let it through;
        // isfinite has to be asked as well.
        if (! std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f)
            return name + ": normalised value " + std::to_string (normalised);

        if (! std::isfinite (real) || real < range.start || real > range.end)
            return name + ": value " + std::to_string (real);

        if (dynamic_cast<juce::AudioParameterBool*> (p) != nullptr && ! exactlyEqual (normalised, 0.0f)
            && ! exactlyEqual (normalised, 1.0f))
            return name + ": a switch at " + std::to_string (normalised);
    }

    return {};
}

std::string InputRig::audioIsFinite()
{
    // processBlock works in place, so the buffer needs room for whichever is larger, the inputs or
    // the outputs.
    const auto channels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (channels, blockSize);

    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (ch, i, 0.5f * std::sin (0.3f * static_cast<float> (i)));

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    for (int ch = 0; ch < processor.getTotalNumOutputChannels(); ++ch)
        for (int i = 0; i < blockSize; ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return "non-finite output sample " + std::to_string (i) + " on channel " + std::to_string (ch);

    return {};
}

juce::File InputRig::scratchFile (const juce::String& name, const std::uint8_t* data, std::size_t size)
{
    const auto file = scratch.getChildFile (name);
    file.replaceWithData (data, size);
    return file;
}

std::string InputRig::checkStateBlob (const std::uint8_t* data, std::size_t size)
{
    startFromBaseline();
    const auto before = save();
    const auto valuesBefore = realValues();

    processor.setStateInformation (data, static_cast<int> (size));
    const auto after = save();

    const auto text = textOfBlob (data, size);
    const auto document = text.has_value() ? documentOf (*text, "QORNARVE") : nullptr;

    if (document == nullptr)
        return sameBytes (before, after) ? std::string() : "a blob that is no complete state changed the state";

    if (auto problem = parametersAreSound(); ! problem.empty())
        return problem;

    for (const auto& id : idsStoredAsNonFinite (*document))
    {
        const auto* parameter = processor.getParameterTree().getParameter (id);

        if (parameter != nullptr && ! exactlyEqual (realValueOf (*parameter), valuesBefore.at (id)))
            return id.toStdString() + ": a value that is no number moved the parameter";
    }

    if (auto problem = audioIsFinite(); ! problem.empty())
        return problem;

    if (! containsText (after, "<QORNARVE "))
        return "the saved root is not QORNARVE";

    processor.setStateInformation (after.getData(), static_cast<int> (after.getSize()));

    if (! sameBytes (save(), after))
        return "save, restore, save is not a fixed point";

    return reopensInANewInstance (after);
}

std::string InputRig::checkPresetFile (const std::uint8_t* data, std::size_t size)
{
    startFromBaseline();
    auto& bank = processor.getPresetBank();
    const auto before = save();
    const auto valuesBefore = realValues();
    const auto nameBefore = bank.getCurrentPresetName();
    const auto file = scratchFile ("Hostile Preset.qorp", data, size);

    const bool loaded = bank.loadPresetFile (file);
    const bool isPreset =
        size <= untrustedXmlLimits::maxBytes && documentOf (juce::MemoryBlock (data, size), "QORPRESET") != nullptr;

    if (loaded != isPreset)
        return loaded ? "a file that is no complete preset loaded" : "a complete preset was refused";

    if (! loaded)
        return sameBytes (before, save()) && bank.getCurrentPresetName() == nameBefore
            ? std::string()
            : "a refused preset changed something";

    if (bank.getCurrentPresetName() != "Hostile Preset")
        return "the preset name is not the file's";

    for (const auto& id : bank.exemptParameterIds)
    {
        if (! exactlyEqual (realValueOf (*processor.getParameterTree().getParameter (id)), valuesBefore.at (id)))
            return id.toStdString() + ": an exempt parameter changed";
    }

    if (auto problem = parametersAreSound(); ! problem.empty())
        return problem;

    if (auto problem = audioIsFinite(); ! problem.empty())
        return problem;

    return reopensInANewInstance (save());
}

std::string InputRig::checkSettingsFile (const std::uint8_t* data, std::size_t size)
{
    const auto file = scratchFile ("settings.txt", data, size);
    const auto width = readWindowWidth (file);
    readsAsLightTheme (file);

    if (width != windowWidth::design && (width < windowWidth::minimum || width > windowWidth::maximum))
        return "window width " + std::to_string (width);

    if (width != windowWidth::design && ! spellsWidth (data, size, width))
        return "window width " + std::to_string (width) + " read from digits the file does not hold";

    return {};
}
} // namespace qor::fuzz
