#pragma once

#include <juce_core/juce_core.h>

namespace render
{
/** A one-line progress bar on stderr, redrawn when the shown percentage changes. */
class ProgressBar
{
public:
    /** True when stderr is a terminal and the audio lasts long enough to be worth a bar. */
    static bool wanted (double audioSeconds);

    explicit ProgressBar (juce::int64 totalSamples);

    void update (juce::int64 samplesDone);

    /** Clears the bar's line. */
    void finish();

private:
    juce::int64 total;
    int shownPercent = -1;
};
} // namespace render
