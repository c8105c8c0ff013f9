#include "CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace render
{
namespace
{
    // Each handler stores its value in the options and returns an error text, empty on success.
    using OptionHandler = juce::String (*) (RenderOptions&, const juce::String& value);

    struct OptionEntry
    {
        const char* name;
        const char* valueName; // nullptr for a flag without a value
        OptionHandler handler;
        bool rendersOnly = false; // meaningless without INPUT and OUTPUT
    };

    juce::File fileFromArgument (const juce::String& path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }

    /** The whole text as a finite decimal number, or nothing. */
    std::optional<float> parseNumber (const juce::String& text)
    {
        const auto utf8 = text.toStdString();

        if (utf8.empty() || text.trim() != text)
            return {};

        char* end = nullptr;
        const auto value = static_cast<float> (std::strtod (utf8.c_str(), &end));

        if (end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
            return {};

        return value;
    }

    juce::String setPreset (RenderOptions& options, const juce::String& value)
    {
        if (value.isEmpty())
            return "--preset needs a factory preset name (see --list-presets) or a preset file";

        options.preset = value;
        return {};
    }

    juce::String setPresetToSave (RenderOptions& options, const juce::String& value)
    {
        if (value.isEmpty())
            return "--save-preset needs a file name";

        options.presetToSave = fileFromArgument (value);
        options.action = RenderOptions::Action::savePreset;
        return {};
    }

    juce::String addAssignment (RenderOptions& options, const juce::String& value)
    {
        const int equals = value.indexOfChar ('=');

        if (equals <= 0)
            return "--set expects ID=VALUE, got '" + value + "'";

        const auto id = value.substring (0, equals);
        const auto number = parseNumber (value.substring (equals + 1));

        if (! number.has_value())
            return "--set " + id + ": '" + value.substring (equals + 1) + "' is not a number";

        options.assignments.push_back ({ id, *number });
        return {};
    }

    juce::String setSidechain (RenderOptions& options, const juce::String& value)
    {
        options.sidechain = fileFromArgument (value);
        return {};
    }

    juce::String setBlockSize (RenderOptions& options, const juce::String& value)
    {
        const bool digitsOnly = value.isNotEmpty() && value.length() <= 8 && value.containsOnly ("0123456789");
        const int size = digitsOnly ? value.getIntValue() : 0;

        if (size < 1 || size > maximumBlockSize)
            return "--block expects a whole number from 1 to " + juce::String (maximumBlockSize) + ", got '" + value
                + "'";

        options.blockSize = size;
        return {};
    }

    juce::String setMeters (RenderOptions& options, const juce::String& value)
    {
        options.meters = fileFromArgument (value);
        return {};
    }

    template <RenderOptions::Action action>
    juce::String setAction (RenderOptions& options, const juce::String&)
    {
        options.action = action;
        return {};
    }

    const OptionEntry optionTable[] = {
        { "--preset", "NAME|FILE", setPreset },
        { "--set", "ID=VALUE", addAssignment },
        { "--sidechain", "SC.wav", setSidechain, true },
        { "--block", "N", setBlockSize, true },
        { "--meters", "FILE.csv", setMeters, true },
        { "--save-preset", "FILE.qorp", setPresetToSave },
        { "--list-presets", nullptr, setAction<RenderOptions::Action::listPresets> },
        { "--list-params", nullptr, setAction<RenderOptions::Action::listParams> },
        { "--help", nullptr, setAction<RenderOptions::Action::help> },
        { "-h", nullptr, setAction<RenderOptions::Action::help> },
    };

    const OptionEntry* findOption (const juce::String& name)
    {
        for (const auto& entry : optionTable)
            if (name == entry.name)
                return &entry;

        return nullptr;
    }

    bool looksLikeOption (const juce::String& argument) { return argument.startsWith ("-") && argument.length() > 1; }

    /** Applies the option at arguments[index] and, if it takes one, its value, moving
        index past the value; notes the first option that only a render uses. Returns an
        error text, empty on success. */
    juce::String takeOption (const juce::StringArray& arguments, int& index, RenderOptions& options,
                             juce::String& firstRenderOption)
    {
        const auto& name = arguments[index];
        const auto* entry = findOption (name);

        if (entry == nullptr)
            return "unknown option '" + name + "' (see --help)";

        if (entry->rendersOnly && firstRenderOption.isEmpty())
            firstRenderOption = name;

        if (entry->valueName == nullptr)
            return entry->handler (options, {});

        if (index + 1 >= arguments.size() || arguments[index + 1].startsWith ("--"))
            return "option " + name + " needs a value: " + name + " " + entry->valueName;

        return entry->handler (options, arguments[++index]);
    }

    juce::String checkPositionals (const juce::StringArray& positionals)
    {
        if (positionals.isEmpty())
            return "missing INPUT.wav and OUTPUT.wav (see --help)";

        if (positionals.size() == 1)
            return "missing OUTPUT.wav after '" + positionals[0] + "' (see --help)";

        if (positionals.size() > 2)
            return "unexpected argument '" + positionals[2] + "' (see --help)";

        if (positionals[0].isEmpty() || positionals[1].isEmpty())
            return "empty file name (see --help)";

        return {};
    }

    /** Saving a preset renders nothing, so it takes no files or options of a render. */
    juce::String checkSavePresetArguments (const juce::StringArray& positionals, const juce::String& renderOption)
    {
        if (! positionals.isEmpty())
            return "unexpected argument '" + positionals[0] + "': --save-preset renders nothing (see --help)";

        if (renderOption.isNotEmpty())
            return renderOption + " does not apply to --save-preset, which renders nothing (see --help)";

        return {};
    }

    ParsedCommandLine failure (const juce::String& error) { return { {}, error }; }
} // namespace

ParsedCommandLine parseCommandLine (const juce::StringArray& arguments)
{
    ParsedCommandLine parsed;
    auto& options = parsed.options;
    juce::StringArray positionals;
    juce::String firstRenderOption;
    bool onlyPositionalsFollow = false;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (onlyPositionalsFollow || ! looksLikeOption (argument))
            positionals.add (argument);
        else if (argument == "--")
            onlyPositionalsFollow = true;
        else if (const auto error = takeOption (arguments, i, options, firstRenderOption); error.isNotEmpty())
            return failure (error);
        else if (options.action == RenderOptions::Action::help)
            return parsed;
    }

    if (options.action == RenderOptions::Action::savePreset)
        if (const auto error = checkSavePresetArguments (positionals, firstRenderOption); error.isNotEmpty())
            return failure (error);

    if (options.action != RenderOptions::Action::render)
        return parsed;

    if (const auto error = checkPositionals (positionals); error.isNotEmpty())
        return failure (error);

    options.input = fileFromArgument (positionals[0]);
    options.output = fileFromArgument (positionals[1]);
    return parsed;
}

juce::String usageText()
{
    return "Usage: qor-narve-render INPUT.wav OUTPUT.wav [options]\n"
           "       qor-narve-render --save-preset FILE.qorp [--preset NAME|FILE] [--set ID=VALUE]...\n"
           "       qor-narve-render --list-presets | --list-params | --help\n"
           "\n"
           "Runs INPUT.wav (mono or stereo) through QOR-NARVE as a host would and writes\n"
           "OUTPUT.wav as 32-bit float at the input's sample rate and channel count.\n"
           "\n"
           "Options:\n"
           "  --preset NAME|FILE  apply a factory preset first (see --list-presets), or load\n"
           "                      a preset file over the defaults: a value that names an\n"
           "                      existing file or ends in .qorp is a preset file\n"
           "  --set ID=VALUE      then set a parameter, in its own units: mode and style as\n"
           "                      indices, switches 0 or 1, mix in percent, dB, ms, ratio\n"
           "                      (repeatable, applied in order; see --list-params)\n"
           "  --sidechain SC.wav  feed the sidechain bus (mono or stereo, same sample rate;\n"
           "                      silence after its end); use with --set extsc=1\n"
           "  --block N           host block size in samples (default 512)\n"
           "  --meters FILE.csv   write the published meter values after every block\n"
           "  --save-preset FILE.qorp\n"
           "                      write the parameters in effect after --preset and --set\n"
           "                      as a preset file and exit; renders nothing, so INPUT,\n"
           "                      OUTPUT, --sidechain, --block and --meters do not apply\n"
           "  --list-presets      print the factory presets and exit\n"
           "  --list-params       print the parameters (ID, name, range, default) and exit\n"
           "  --help, -h          print this text and exit\n"
           "\n"
           "Exit status: 0 on success, 2 for bad arguments or input files (WAV or preset),\n"
           "1 when writing fails. OUTPUT and FILE.csv are replaced only when the whole\n"
           "render succeeds; FILE.qorp only when it is written completely.\n";
}
} // namespace render
