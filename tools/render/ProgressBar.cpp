/*
 * Draws a text bar on a single stderr line, returning to its start with \r for each redraw.
 * update() skips calls that would show the same percentage, and finish() blanks the line; a
 * shownPercent of -1 means that nothing is drawn.
 */
#include "ProgressBar.h"

#include <cstdio>

#if JUCE_WINDOWS
#include <io.h>
#else
#include <unistd.h>
#endif

namespace render
{
namespace
{
    constexpr double minimumSecondsForBar = 10.0;
    constexpr int barWidth = 40;

    bool stderrIsTerminal()
    {
#if JUCE_WINDOWS
        return _isatty (_fileno (stderr)) != 0;
#else
        return isatty (STDERR_FILENO) != 0;
#endif
    }
} // namespace

bool ProgressBar::wanted (double audioSeconds) { return audioSeconds >= minimumSecondsForBar && stderrIsTerminal(); }

// At least 1, because update() divides by the total.
ProgressBar::ProgressBar (juce::int64 totalSamples)
    : total (juce::jmax<juce::int64> (1, totalSamples))
{
}

void ProgressBar::update (juce::int64 samplesDone)
{
    const int percent = static_cast<int> (juce::jlimit<juce::int64> (0, 100, samplesDone * 100 / total));

    if (percent == shownPercent)
        return;

    shownPercent = percent;
    // Rounds down: 33 % fills 33 * 40 / 100 = 13 cells and leaves 27 dots.
    const int filled = percent * barWidth / 100;
    std::fprintf (stderr, "\rrendering [%s%s] %3d%%", juce::String::repeatedString ("#", filled).toRawUTF8(),
                  juce::String::repeatedString (".", barWidth - filled).toRawUTF8(), percent);
    std::fflush (stderr);
}

void ProgressBar::finish()
{
    if (shownPercent < 0)
        return;

    // The drawn line is 57 characters long, so 60 blanks cover it.
    std::fprintf (stderr, "\r%s\r", juce::String::repeatedString (" ", barWidth + 20).toRawUTF8());
    std::fflush (stderr);
    shownPercent = -1;
}
} // namespace render
