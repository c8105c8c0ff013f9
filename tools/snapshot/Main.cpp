/*
 * Takes the tool from its arguments to a PNG file, returning at the first failure. Exit code 2
 * means bad arguments or no valid image, 1 a user folder or output file that could not be made.
 * Locals are destroyed in reverse order, so JUCE shuts down before the temporary folder is
 * deleted.
 */
#include "EditorSnapshot.h"
#include "IsolatedUserFolder.h"
#include "SnapshotOptions.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
int fail (const juce::String& message, int exitCode)
{
    std::cerr << "qor-narve-snapshot: " << message << std::endl;
    return exitCode;
}
} // namespace

int main (int argc, char* argv[])
{
    // Before JUCE looks up any user folder.
    snapshot::IsolatedUserFolder userFolder;

    if (! userFolder.isReady())
        return fail ("could not make a temporary user folder", 1);

    juce::StringArray arguments;

    // Skips the program name and reads the rest as UTF-8, so accented file names survive.
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    const auto parsed = snapshot::parseOptions (arguments);

    if (parsed.failed())
        return fail (parsed.error + "\n" + snapshot::usageText(), 2);

    if (parsed.options.showHelp)
    {
        std::cout << snapshot::usageText() << std::endl;
        return 0;
    }

    // The editor's timer and the parameter tree need the message manager.
    juce::ScopedJuceInitialiser_GUI juceSupport;

    juce::String error;
    const auto image = snapshot::renderEditor (parsed.options, error);

    if (! image.isValid())
        return fail (error, 2);

    if (! snapshot::writePng (image, parsed.options.output))
        return fail ("could not write " + parsed.options.output.getFullPathName(), 1);

    return 0;
}
