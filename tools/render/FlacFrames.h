#pragma once

#include <juce_core/juce_core.h>

namespace render
{
/** What a FLAC file claims and holds: its stream information may name more frames than
    the file's complete audio frames carry when the file was cut short. */
struct FlacFrames
{
    juce::int64 claimed = 0; // 0 when the stream information leaves the length open
    juce::int64 present = 0;
};

/** Decodes the whole file once, counting the frames of every complete audio frame. */
FlacFrames countFlacFrames (const juce::File& file);
} // namespace render
