#include "editor/UserFiles.h"

#include "editor/PlatformShell.h"

namespace qor
{
namespace
{
    juce::String loadIfFile (const juce::File& file)
    {
        return file.existsAsFile() ? file.loadFileAsString() : juce::String();
    }
} // namespace

juce::File UserDataFolder()
{
    const auto documents = platform::documentsFolder();

    if (documents == juce::File())
        return {};

    const auto folder = documents.getChildFile ("OSKAVO").getChildFile ("QOR");
    folder.createDirectory();
    return folder;
}

juce::File windowSizeFile()
{
    const auto folder = UserDataFolder();
    return folder == juce::File() ? juce::File() : folder.getChildFile ("window_QOR-NARVE.txt");
}

juce::File themeFile()
{
    const auto folder = UserDataFolder();
    return folder == juce::File() ? juce::File() : folder.getChildFile ("theme.txt");
}

bool replaceFileText (const juce::File& file, const juce::String& text)
{
    return file != juce::File() && file.replaceWithText (text, false, false, "\r\n");
}

bool readsAsLightTheme (const juce::File& file)
{
    return loadIfFile (file).trim().equalsIgnoreCase ("light");
}

int readWindowWidth (const juce::File& file)
{
    const auto width = loadIfFile (file).trim().getLargeIntValue();
    return width >= windowWidth::minimum && width <= windowWidth::maximum ? static_cast<int> (width)
                                                                          : windowWidth::design;
}

bool writeThemeFile (bool lightThemeOn)
{
    return replaceFileText (themeFile(), lightThemeOn ? "light" : "dark");
}

bool writeWindowWidth (int width)
{
    return replaceFileText (windowSizeFile(), juce::String (width));
}
} // namespace qor
