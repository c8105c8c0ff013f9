#pragma once

#include "engine/SidechainFilter.h"

namespace qor
{
/** The detector input stage: reduces the detector's source channels, optionally
    high-passed, to one stereo-linked peak level per sample. */
class DetectorInput
{
public:
    /** Sets both filters for a sample rate and clears them. */
    void prepare (double sampleRate) noexcept;

    /** levels[i] = the largest |detector sample| over channels 0 .. numChannels-1 (0 for
        none) at sources[j][offset + i], each high-passed through the filter of its
        channel when highPass is on. */
    void measure (const float* const* sources, int numChannels, int offset, int count, bool highPass,
                  float* levels) noexcept;

private:
    SidechainFilter filters[2];
};
} // namespace qor
