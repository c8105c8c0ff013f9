#pragma once

#include "processor/NarveProcessor.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace qor::fuzz
{
/** A processor to throw outside input at, with the state every input starts from: a
    factory preset, tweaked, so that "nothing changed" and "back to defaults" differ.

    Each check returns an empty text when the input was handled as it must be, else
    what went wrong; the fuzzers abort on such a text, the corpus test reports it. */
class InputRig
{
public:
    InputRig();

    /** A state blob restored: when its text is not one complete document rooted
        "QORNARVE" (any case) nothing changes; when accepted, every parameter is finite
        and in range, a stored value that is no finite number left its parameter as it
        was, the audio stays finite, the root saved is "QORNARVE", save, restore, save
        gives the same bytes, and the save reopens in a new instance. */
    std::string checkStateBlob (const std::uint8_t* data, std::size_t size);

    /** A preset file loaded: refused (nothing changed) unless it is one complete document
        rooted "QORPRESET"; when loaded, every parameter is finite and in range, the
        exempt ones kept their values, the name is the file's, and the state saved then
        reopens in a new instance. */
    std::string checkPresetFile (const std::uint8_t* data, std::size_t size);

    /** An LV2 state property a host hands back (the first byte picks the document, the
        1.0.0 string, the 1.0.0 program or the preset name): every value finite and in
        range, nothing changed unless the instance took it, the name clean, and what the
        instance saves then reopens with the same values and name. */
    std::string checkLv2State (const std::uint8_t* data, std::size_t size);

    /** A theme and a window-size file read: a theme either way and an accepted width. */
    std::string checkSettingsFile (const std::uint8_t* data, std::size_t size);

private:
    void startFromBaseline();
    juce::MemoryBlock save();
    std::map<juce::String, float> realValues();

    /** The state saved after an accepted input, restored into a new instance: a state
        the reader accepts, giving the same values and name there, and saved again with
        the same bytes. */
    std::string reopensInANewInstance (const juce::MemoryBlock& saved);
    std::string parametersAreSound();
    std::string audioIsFinite();
    juce::File scratchFile (const juce::String& name, const std::uint8_t* data, std::size_t size);

    NarveProcessor processor;
    juce::MemoryBlock baseline;
    juce::File scratch;
};
} // namespace qor::fuzz
