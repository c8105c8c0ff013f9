#pragma once

#include "processor/PresetBank.h"

#include <map>
#include <optional>

namespace qor
{
/** The normalised value of each parameter a preset sets, by parameter ID. */
using PresetValues = std::map<juce::String, float>;

/** What the preset of this name sets: for a factory preset every parameter that is not
    exempt (its defaults and the preset's values); for a user preset the values in its
    file. None when no preset has the name or its file does not load. */
std::optional<PresetValues> presetValuesNamed (const PresetBank& bank, const juce::String& name);

/** Whether a parameter stands elsewhere than the values say. */
bool parametersDifferFrom (const PresetBank& bank, const PresetValues& values);

/** Tells the editor whether the sound still matches the preset it shows. The preset's
    values are looked up when the shown name changes or forget() is called (after a save,
    which may rewrite the file of the same name), not on every tick. */
class PresetMatch
{
public:
    /** True when the parameters differ from the preset named so; false for a name that
        matches no preset, as there is nothing to compare with. */
    bool isModified (const PresetBank& bank, const juce::String& shownName);

    void forget() { lookedUp = false; }

private:
    juce::String name;
    std::optional<PresetValues> values;
    bool lookedUp = false;
};
} // namespace qor
