#include "editor/PlatformShell.h"

#if JUCE_WINDOWS
    #include <shlobj.h>
    #include <windows.h>
#endif

namespace qor::platform
{
juce::File documentsFolder()
{
#if JUCE_WINDOWS
    WCHAR path[MAX_PATH + 1] = {};

    if (! SHGetSpecialFolderPathW (nullptr, path, CSIDL_PERSONAL, FALSE))
        return {};

    return juce::File (juce::String (path));
#else
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
#endif
}

bool openFolder (const juce::File& folder)
{
    return folder.startAsProcess();
}

bool openWebAddress (const juce::URL& address)
{
    return address.launchInDefaultBrowser();
}
} // namespace qor::platform
