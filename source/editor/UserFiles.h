#pragma once

#include "editor/FileReplace.h"

#include <juce_core/juce_core.h>

namespace qor
{
/** Documents/OSKAVO/QOR, created with its parents on every call. Without a Documents
    folder it is an empty File and nothing is created. */
juce::File UserDataFolder();

/** The file that remembers the editor's width, "window_QOR-NARVE.txt" in UserDataFolder. */
juce::File windowSizeFile();

/** The file that remembers the colour theme, "theme.txt" in UserDataFolder. */
juce::File themeFile();

/** True when the file exists as a file and its trimmed text is "light", any case. */
bool readsAsLightTheme (const juce::File& file);

/** The integer at the start of the trimmed text when it lies within 660 ... 1760, else 1100. */
int readWindowWidth (const juce::File& file);

/** Records the theme as "light" or "dark"; false when the file could not be replaced. */
bool writeThemeFile (bool lightThemeOn);

/** Records the editor's width as decimal digits; false when the file could not be replaced. */
bool writeWindowWidth (int width);

namespace windowWidth
{
    constexpr int design = 1100, minimum = 660, maximum = 1760;
}
} // namespace qor
