#pragma once

#include "editor/PresetFormat.h"
#include "processor/PresetBank.h"
#include "processor/UntrustedXml.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace qor
{
/** The preset document of the current parameter values: root "QORPRESET" (product
    "QOR-NARVE") with one "P" element (id, v in real units) per parameter that is not
    exempt, in parameter order. */
std::unique_ptr<juce::XmlElement> createPresetDocument (const PresetBank& bank);

/** Writes the preset document in the XML writer's default format, replacing the whole
    target; false leaves the target as it was. */
bool writePresetFile (const PresetBank& bank, const juce::File& target);

/** A preset file read as outside input, with the attributes a preset's reader uses
    ("id" and "v"); see readUntrustedXmlFile. */
UntrustedXml readPresetDocument (const juce::File& file);

/** What a document whose root is "QORPRESET" (any case) sets: one setting per "P"
    element, in document order; unknown and exempt IDs and values that are no finite
    number are skipped, finite values outside a range are clamped into it. None for any
    other root. */
std::optional<PresetSettings> readPresetSettings (const PresetBank& bank, const juce::XmlElement& document);

/** Applies what the document sets (readPresetSettings), one change gesture each. False,
    with nothing changed, for a document that is no preset. */
bool applyPresetDocument (PresetBank& bank, const juce::XmlElement& document);

/** Reads and applies a preset file, then makes its name the current preset name. False,
    with nothing changed, when the file is missing, unreadable, not XML or no preset. */
bool applyPresetFile (PresetBank& bank, const juce::File& file);

/** A preset's name: the file name up to its last dot, cleaned as every preset name is
    (cleanPresetName). */
juce::String presetNameOf (const juce::File& file);
} // namespace qor
