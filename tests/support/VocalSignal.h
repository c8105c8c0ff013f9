#pragma once

#include <cstdint>
#include <vector>

namespace qor::test
{
/** Two channels of test audio, equally long. */
struct StereoSignal
{
    std::vector<float> left, right;

    int getNumFrames() const noexcept { return static_cast<int> (left.size()); }
};

/** A deterministic vocal-like take: phrases of voiced syllables of varying pitch, length
    and level (phrases peaking at about -12 to -2 dBFS, syllables -5 to +2 dB around
    that), breaths and low plosive thumps between them, and pauses between phrases that
    are either room noise or digital silence, so that a gate opens and closes and a
    compressor both works and rests. The right channel is a slightly different copy. */
StereoSignal makeVocalSignal (double sampleRate, double seconds, std::uint32_t seed);
} // namespace qor::test
