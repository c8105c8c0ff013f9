#pragma once

#include <juce_core/juce_core.h>

namespace qor
{
/** Documents/OSKAVO/QOR, created on every call; empty when there is no Documents folder. */
juce::File UserDataFolder();

/** The file that remembers the editor's width. */
juce::File windowSizeFile();

/** The file that remembers the colour theme. */
juce::File themeFile();

/** Replaces a whole file through a temporary file beside it; false leaves the old file. */
bool replaceFileText (const juce::File& file, const juce::String& text);

/** True when the file exists as a file and its trimmed text is "light", any case. */
bool readsAsLightTheme (const juce::File& file);

/** The stored width when it lies within 660 ... 1760, else 1100. */
int readWindowWidth (const juce::File& file);

/** Records the theme as "light" or "dark". */
bool writeThemeFile (bool lightThemeOn);

/** Records the editor's width as decimal digits. */
bool writeWindowWidth (int width);

namespace windowWidth
{
    constexpr int design = 1100, minimum = 660, maximum = 1760;
}
} // namespace qor
