#pragma once

#include "editor/WindowWidth.h"

#include <juce_core/juce_core.h>

namespace qor
{
/** The vendor folder below Documents that holds the product's user folders (QOR for the
    settings, QOR-NARVE for the presets). It is deliberately not the maker's name
    (identity::makerName, KORVI): users already have their files in this folder, and
    another name would lose them. */
inline constexpr const char* userVendorFolderName = "OSKAVO";

/** Documents/OSKAVO/<name>, created with its parents. Without a Documents folder it is an
    empty File and nothing is created. */
juce::File vendorSubfolder (const juce::String& name);

/** Documents/OSKAVO/QOR, created with its parents on every call. Without a Documents
    folder it is an empty File and nothing is created. The one function in PascalCase: its
    name is the established name of the folder it returns, kept as it is. */
juce::File UserDataFolder();

/** The file that remembers the editor's width, "window_QOR-NARVE.txt" in UserDataFolder. */
juce::File windowSizeFile();

/** The file that remembers the colour theme, "theme.txt" in UserDataFolder. */
juce::File themeFile();

/** True when the file exists as a file and its trimmed text is "light", any case. */
bool readsAsLightTheme (const juce::File& file);

/** The integer at the start of the trimmed text when it lies within windowWidth::minimum ...
    windowWidth::maximum, else windowWidth::design. */
int readWindowWidth (const juce::File& file);

/** Records the theme as "light" or "dark"; false when the file could not be replaced. */
bool writeThemeFile (bool lightThemeOn);

/** Records the editor's width as decimal digits; false when the file could not be replaced. */
bool writeWindowWidth (int width);
} // namespace qor
