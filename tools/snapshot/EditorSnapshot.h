#pragma once

#include "SnapshotOptions.h"

#include <juce_graphics/juce_graphics.h>

namespace snapshot
{
/** The editor of a fresh processor as the options describe it, painted 1:1 at its window
    size; an invalid image with a message in error when the preset is unknown. */
juce::Image renderEditor (const SnapshotOptions& options, juce::String& error);

/** Writes the image as a PNG, replacing the file. */
bool writePng (const juce::Image& image, const juce::File& file);
} // namespace snapshot
