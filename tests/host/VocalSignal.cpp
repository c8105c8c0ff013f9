/*
 * Copies a generated stereo take into a JUCE buffer of the requested width; a mono buffer gets the
 * left side alone, and the buffer's length follows the generated frame count.
 */
#include "VocalSignal.h"

#include "support/VocalSignal.h"

namespace qor::host
{
juce::AudioBuffer<float> makeVocalTake (int channels, double seconds, int seed, double sampleRate)
{
    const auto signal = test::makeVocalSignal (sampleRate, seconds, static_cast<std::uint32_t> (seed));
    const int frames = signal.getNumFrames();
    juce::AudioBuffer<float> take (channels, frames);

    // Channels past the second repeat the first.
    for (int ch = 0; ch < channels; ++ch)
        take.copyFrom (ch, 0, ch == 1 ? signal.right.data() : signal.left.data(), frames);

    return take;
}
} // namespace qor::host
