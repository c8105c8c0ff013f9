#include "FileNames.h"
#include "RenderCommand.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main (int argc, char* argv[])
{
    // The parameter tree starts a timer, which needs the message manager.
    juce::ScopedJuceInitialiser_GUI juceSupport;

    juce::StringArray arguments;

    // Names need not be UTF-8: their bytes are kept whatever they are.
    for (int i = 1; i < argc; ++i)
        arguments.add (render::nameFromBytes (argv[i]));

    const auto status = render::runCommand (render::parseCommandLine (arguments));

    // A batch has reported each failure with its file already.
    if (status.failed() && status.message.isNotEmpty())
        std::cerr << "qor-narve-render: " << status.message << std::endl;

    return status.exitCode;
}
