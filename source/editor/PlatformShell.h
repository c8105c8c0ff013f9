#pragma once

#include <juce_core/juce_core.h>

namespace qor::platform
{
/** The current user's Documents folder, or an empty File when the system cannot
    report it. Windows asks the shell; elsewhere JUCE's portable location. */
juce::File documentsFolder();

/** Opens an existing folder in the system's file manager; false for anything else. */
bool openFolder (const juce::File& folder);

/** Opens a web address in the default browser. */
bool openWebAddress (const juce::URL& address);
} // namespace qor::platform
