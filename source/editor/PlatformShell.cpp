/*
 * Finds the Documents folder and passes folders and web addresses on to the system to open.
 */
#include "editor/PlatformShell.h"

#include "editor/WindowsApi.h"

#if JUCE_WINDOWS
// After windows.h, whose declarations it relies on.
#include <shlobj.h>
#endif

namespace qor::platform
{
juce::File documentsFolder()
{
#if JUCE_WINDOWS
    WCHAR path[MAX_PATH + 1] = {};

    if (! SHGetSpecialFolderPathW (nullptr, path, CSIDL_PERSONAL, FALSE) || path[0] == 0)
        return {};

    return juce::File (juce::String (path));
#else
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
#endif
}

bool openFolder (const juce::File& folder)
{
    // The directory test must precede startAsProcess, which would launch a plain file or open it
    // in its own program.
    return folder != juce::File() && folder.isDirectory() && folder.startAsProcess();
}

bool openWebAddress (const juce::URL& address) { return address.launchInDefaultBrowser(); }
} // namespace qor::platform
