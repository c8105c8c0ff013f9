#include "editor/UserFiles.h"

#include "editor/PlatformShell.h"
#include "editor/files/BoundedFileRead.h"
#include "editor/files/FileReplace.h"
#include "processor/PluginIdentity.h"

namespace qor
{
namespace
{
    /** The decimal integer at the start of the text: optional sign, then digits up to the
        first other character; no digits give 0. Saturates instead of wrapping, so a long
        run of digits never lands back inside the accepted range. */
    juce::int64 leadingInteger (const juce::String& text)
    {
        constexpr juce::int64 limit = 1'000'000'000'000LL;
        auto p = text.getCharPointer();
        const bool negative = *p == '-';

        if (negative || *p == '+')
            ++p;

        juce::int64 value = 0;

        for (; *p >= '0' && *p <= '9'; ++p)
            value = juce::jmin (limit, value * 10 + (*p - '0'));

        return negative ? -value : value;
    }

    juce::File fileInUserDataFolder (const juce::String& name)
    {
        const auto folder = UserDataFolder();
        return folder == juce::File() ? juce::File() : folder.getChildFile (name);
    }
} // namespace

juce::File vendorSubfolder (const juce::String& name)
{
    const auto documents = platform::documentsFolder();

    if (documents == juce::File())
        return {};

    const auto folder = documents.getChildFile (userVendorFolderName).getChildFile (name);
    folder.createDirectory();
    return folder;
}

juce::File UserDataFolder() { return vendorSubfolder ("QOR"); }

juce::File windowSizeFile() { return fileInUserDataFolder (juce::String ("window_") + identity::productName + ".txt"); }

juce::File themeFile() { return fileInUserDataFolder ("theme.txt"); }

bool readsAsLightTheme (const juce::File& file) { return loadSettingsText (file).trim().equalsIgnoreCase ("light"); }

int readWindowWidth (const juce::File& file)
{
    const auto width = leadingInteger (loadSettingsText (file).trim());
    return width >= windowWidth::minimum && width <= windowWidth::maximum ? static_cast<int> (width)
                                                                          : windowWidth::design;
}

bool writeThemeFile (bool lightThemeOn) { return replaceFileText (themeFile(), lightThemeOn ? "light" : "dark"); }

bool writeWindowWidth (int width) { return replaceFileText (windowSizeFile(), juce::String (width)); }
} // namespace qor
