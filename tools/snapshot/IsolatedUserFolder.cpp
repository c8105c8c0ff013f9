/*
 * Makes a temporary home folder, points the user-folder variables into it and deletes it with all
 * its contents on destruction.
 */
#include "IsolatedUserFolder.h"

#include "editor/PlatformShell.h"

#include <cstdlib>

namespace snapshot
{
IsolatedUserFolder::IsolatedUserFolder()
    : home (juce::File::createTempFile ("-narve-snapshot-home"))
{
    if (! home.createDirectory())
        return;

    const auto path = home.getFullPathName();

    // The last argument, 1, replaces variables that are already set, including the user's own XDG
    // paths.
    for (const auto& [name, value] : { std::pair<const char*, juce::String> { "HOME", path },
                                       { "XDG_CONFIG_HOME", path + "/.config" },
                                       { "XDG_DATA_HOME", path + "/.local/share" },
                                       { "XDG_CACHE_HOME", path + "/.cache" },
                                       { "XDG_DOCUMENTS_DIR", path + "/Documents" } })
        ::setenv (name, value.toRawUTF8(), 1);

    // Checks the redirection by its effect: a documents folder outside home leaves ready false.
    ready = qor::platform::documentsFolder().isAChildOf (home);
}

IsolatedUserFolder::~IsolatedUserFolder() { home.deleteRecursively(); }
} // namespace snapshot
