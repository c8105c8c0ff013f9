#pragma once

#include "CommandLine.h"
#include "processor/NarveProcessor.h"

namespace render
{
/** Main bus in and out with mainChannels; the sidechain bus with sidechainChannels, or
    disabled for 0. Fails when the processor refuses the layout. */
juce::Result configureBuses (NarveProcessor& processor, int mainChannels, int sidechainChannels);

/** Applies the factory preset of that name as a host's program change would. An exact
    match wins; otherwise the name is matched ignoring case. */
juce::Result applyPreset (NarveProcessor& processor, const juce::String& name);

/** Sets each parameter in order the way a preset value is set: snapped to its legal values. */
juce::Result applyAssignments (NarveProcessor& processor, const std::vector<ParameterAssignment>& assignments);
} // namespace render
