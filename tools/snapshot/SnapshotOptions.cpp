/*
 * Reads the arguments from left to right into one ParsedOptions and stops at the first error.
 * Options may stand before or after the output path. A repeated option keeps its last value, but a
 * second output path is an error.
 */
#include "SnapshotOptions.h"

#include "editor/UserFiles.h"

namespace snapshot
{
namespace
{
    ParsedOptions failure (const juce::String& message) { return { {}, message }; }

    // Signs, spaces and decimal points are refused, so "-800" and "800.5" are not whole numbers
    // here.
    bool isWholeNumber (const juce::String& text) { return text.isNotEmpty() && text.containsOnly ("0123456789"); }
} // namespace

juce::String usageText()
{
    return "usage: qor-narve-snapshot [--theme dark|light] [--width 660...1760] [--preset NAME|FILE.qorp] [--tone] "
           "OUTPUT.png\n"
           "  --theme   colour theme (default dark)\n"
           "  --width   editor width in pixels; the height keeps the 1100 x 700 aspect (default 1100)\n"
           "  --preset  a factory preset by name (any case) or a preset file\n"
           "  --tone    feed a vocal-like signal through the processor for 420 ms first, with the\n"
           "            editor ticking as it would, so the meters and the live dot show real values\n"
           "The editor runs with a temporary user folder: the user's theme, window size and presets\n"
           "are neither read nor written.";
}

ParsedOptions parseOptions (const juce::StringArray& arguments)
{
    ParsedOptions parsed;
    auto& options = parsed.options;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        const auto hasValue = i + 1 < arguments.size();

        if (argument == "--help" || argument == "-h")
        {
            // Reading goes on, so an unknown option after --help is still an error.
            options.showHelp = true;
        }
        else if (argument == "--tone")
        {
            options.feedTone = true;
        }
        else if (argument == "--theme" || argument == "--width" || argument == "--preset")
        {
            if (! hasValue)
                return failure (argument + " needs a value");

            // Steps past the value so that it is not read again as an argument. It is taken
            // whatever it looks like: "--preset --tone" asks for a preset called "--tone".
            const auto value = arguments[++i];

            if (argument == "--theme")
            {
                if (value != "dark" && value != "light")
                    return failure ("--theme must be dark or light, not '" + value + "'");

                options.lightTheme = value == "light";
            }
            else if (argument == "--width")
            {
                const auto width = value.getIntValue();

                // The digit check is needed because getIntValue reads "800px" as 800. Both limits
                // are legal widths.
                if (! isWholeNumber (value) || width < qor::windowWidth::minimum || width > qor::windowWidth::maximum)
                    return failure ("--width must be a whole number from 660 to 1760, not '" + value + "'");

                options.width = width;
            }
            else
            {
                // Not checked here; renderEditor reports a preset it cannot apply.
                options.preset = value;
            }
        }
        else if (argument.startsWith ("-"))
        {
            // Known options are handled above, so an output file whose name begins with a dash has
            // to be given as "./-name.png".
            return failure ("unknown option '" + argument + "'");
        }
        else if (options.output != juce::File())
        {
            return failure ("more than one output file given");
        }
        else
        {
            // A default-constructed File stands for no output yet, which is how a second path is
            // noticed.
            options.output = juce::File::getCurrentWorkingDirectory().getChildFile (argument);
        }
    }

    // Waits until all arguments are read, because the path may come last and --help needs none.
    if (! options.showHelp && options.output == juce::File())
        return failure ("no output file given");

    return parsed;
}
} // namespace snapshot
