#pragma once

#include "CommandLine.h"
#include "processor/NarveProcessor.h"

namespace render
{
/** Main bus in and out with mainChannels; the sidechain bus with sidechainChannels, or
    disabled for 0. Fails when the processor refuses the layout. */
juce::Result configureBuses (NarveProcessor& processor, int mainChannels, int sidechainChannels);

/** Applies a --preset value: a preset file (see presetFileNamedBy) is loaded over the
    current values; otherwise the factory preset of that name is applied as a host's
    program change would, an exact match first, then the name ignoring case. */
juce::Result applyPreset (NarveProcessor& processor, const juce::String& preset);

/** Reads each --set value as the parameter reads typed text ("GATE", "on", "-18dB", "4:1",
    "50%") and sets it in order the way a preset value is set, snapped to its legal values.
    Fails on text that is no value of the parameter and on a value outside its range;
    adds a line to warnings for a value that is probably not meant as typed. */
juce::Result applyAssignments (NarveProcessor& processor, const std::vector<ParameterAssignment>& assignments,
                               juce::StringArray& warnings);
} // namespace render
