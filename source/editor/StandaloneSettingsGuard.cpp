// Linked into the standalone program only. The framework's standalone application opens
// its settings file (a properties file that also carries the plug-in's saved state) with
// its own XML parser before any of the product's code runs; a pipe there would block it
// for good and a damaged file is read as far as that parser gets. So before the program
// starts, a settings file that is no regular file, is too large, or is no complete XML
// document is moved aside (kept beside it as ".damaged"), and the program starts with its
// defaults.

#include "editor/files/BoundedFileRead.h"
#include "processor/PluginIdentity.h"

#include <juce_data_structures/juce_data_structures.h>

namespace
{
/** Where the framework's standalone application keeps its settings. */
juce::File standaloneSettingsFile()
{
    juce::PropertiesFile::Options options;
    options.applicationName = qor::identity::productName;
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
#if JUCE_LINUX || JUCE_BSD
    options.folderName = "~/.config";
#endif
    return options.getDefaultFile();
}

struct SettingsGuard
{
    SettingsGuard()
    {
        const auto file = standaloneSettingsFile();

        // A folder of that name makes the framework start with defaults already.
        if (! file.exists() || file.isDirectory() || qor::readUntrustedXmlFile (file, {}).root != nullptr)
            return;

        file.moveFileTo (file.getSiblingFile (file.getFileName() + ".damaged"));
    }
};

const SettingsGuard settingsGuard;
} // namespace
