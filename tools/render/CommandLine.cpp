/*
 * Turns the argument list into render options or a single error text, and holds the help and
 * version texts. A table ties each option name to a handler that checks one value and stores it;
 * the parser walks the arguments once, sending options through the table and collecting the rest
 * as positionals. What depends on several arguments together is checked after the walk, because
 * files and options may come in any order. Only then are the positionals turned into files, as one
 * input and output or as a batch's inputs.
 */
#include "CommandLine.h"

#include "FileNames.h"
#include "SystemFiles.h"

#include "processor/PluginIdentity.h"

namespace render
{
namespace
{
    // Each handler stores its value in the options and returns an error text, empty on success.
    using OptionHandler = juce::String (*) (RenderOptions&, const juce::String& value);

    // One row of the option table. valueName does two jobs: it tells the parser whether to take
    // the next argument, and it is shown in the error when that value is missing.
    struct OptionEntry
    {
        const char* name;
        const char* valueName; // nullptr for a flag without a value
        OptionHandler handler;
        bool rendersOnly = false; // meaningless without INPUT and OUTPUT
    };

    // A relative path is resolved against the current folder; an absolute one is kept as it is.
    juce::File fileFromArgument (const juce::String& path) { return currentFolder().getChildFile (path); }

    // The value stays text because it may be a factory name or a file, which is not decided here.
    // A second --preset replaces the first, whereas --set adds up.
    juce::String setPreset (RenderOptions& options, const juce::String& value)
    {
        if (value.isEmpty())
            return "--preset needs a factory preset name (see --list-presets) or a preset file";

        options.preset = value;
        return {};
    }

    // Besides storing the file, this changes the action, so the parser later refuses positionals
    // and options that only a render uses.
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
        // The first '=' splits the argument, so any later one belongs to the value:
        // threshold=-24dB gives the ID threshold and the text -24dB.
        const int equals = value.indexOfChar ('=');

        // -1 means there is no '=', and 0 means the ID before it is empty; both are refused.
        if (equals <= 0)
            return "--set expects ID=VALUE, got '" + value + "'";

        const auto text = value.substring (equals + 1);

        // Only the test trims; the text is stored with its spaces. Whether the ID exists or the
        // value fits is not checked here.
        if (text.trim().isEmpty())
            return "--set " + value + " has no value after '='";

        options.assignments.push_back ({ value.substring (0, equals), text });
        return {};
    }

    juce::String setSidechain (RenderOptions& options, const juce::String& value)
    {
        options.sidechain = fileFromArgument (value);
        return {};
    }

    juce::String setBlockSize (RenderOptions& options, const juce::String& value)
    {
        // getIntValue() would read 64 from "64abc", so the digits are checked first. Eight digits
        // at most, up to 99999999, also keep the number within an int. Text that fails becomes 0,
        // which the range test below refuses.
        const bool digitsOnly = value.isNotEmpty() && value.length() <= 8 && value.containsOnly ("0123456789");
        const int size = digitsOnly ? value.getIntValue() : 0;

        if (size < 1 || size > maximumBlockSize)
            return "--block expects a whole number from 1 to " + juce::String (maximumBlockSize) + ", got '" + value
                + "'";

        options.blockSize = size;
        return {};
    }

    juce::String setBits (RenderOptions& options, const juce::String& value)
    {
        // An unknown name leaves bits empty. That does no harm to the options, since the error
        // returned below makes the parser drop them.
        options.bits = sampleFormatNamed (value);

        if (! options.bits.has_value())
            return "--bits expects 16, 24, 32 (integers) or 32f (float), got '" + value + "'";

        return {};
    }

    juce::String setOutDir (RenderOptions& options, const juce::String& value)
    {
        options.outDir = fileFromArgument (value);
        return {};
    }

    juce::String setJobs (RenderOptions& options, const juce::String& value)
    {
        // Checked as for --block, with at most four digits. A valid count is at least 1, which
        // leaves 0 to mean that --jobs was not given; checkPositionals() and the batch's choice of
        // workers both rely on this.
        const bool digitsOnly = value.isNotEmpty() && value.length() <= 4 && value.containsOnly ("0123456789");
        options.jobs = digitsOnly ? value.getIntValue() : 0;

        if (options.jobs < 1 || options.jobs > maximumJobs)
            return "--jobs expects a whole number from 1 to " + juce::String (maximumJobs) + ", got '" + value + "'";

        return {};
    }

    juce::String setMeters (RenderOptions& options, const juce::String& value)
    {
        options.meters = fileFromArgument (value);
        return {};
    }

    // The action is a template argument so that each instance is a plain function that fits
    // OptionHandler, which could not point to a lambda with captures. The value is ignored, as
    // these flags have none.
    template <RenderOptions::Action action>
    juce::String setAction (RenderOptions& options, const juce::String&)
    {
        options.action = action;
        return {};
    }

    // Rows marked true are refused together with --save-preset; --preset and --set are not marked,
    // because they shape the preset being saved. The help text is written separately, so a new row
    // needs its own lines in usageText().
    const OptionEntry optionTable[] = {
        { "--preset", "NAME|FILE", setPreset },
        { "--set", "ID=VALUE", addAssignment },
        { "--sidechain", "SC.wav", setSidechain, true },
        { "--block", "N", setBlockSize, true },
        { "--bits", "16|24|32|32f", setBits, true },
        { "--meters", "FILE.csv", setMeters, true },
        { "--out-dir", "DIR", setOutDir, true },
        { "--jobs", "N", setJobs, true },
        { "--save-preset", "FILE.qorp", setPresetToSave },
        { "--list-presets", nullptr, setAction<RenderOptions::Action::listPresets> },
        { "--list-params", nullptr, setAction<RenderOptions::Action::listParams> },
        { "--version", nullptr, setAction<RenderOptions::Action::version> },
        { "--help", nullptr, setAction<RenderOptions::Action::help> },
        { "-h", nullptr, setAction<RenderOptions::Action::help> },
    };

    // Names must match in full and in case: neither an abbreviation nor the form --block=64 is
    // found.
    const OptionEntry* findOption (const juce::String& name)
    {
        for (const auto& entry : optionTable)
            if (name == entry.name)
                return &entry;

        return nullptr;
    }

    // A lone "-" counts as a file name, not as an option.
    bool looksLikeOption (const juce::String& argument) { return argument.startsWith ("-") && argument.length() > 1; }

    /** Applies the option at arguments[index] and, if it takes one, its value, moving
        index past the value; notes the first option that only a render uses. Returns an
        error text, empty on success. */
    juce::String takeOption (const juce::StringArray& arguments, int& index, RenderOptions& options,
                             juce::String& firstRenderOption)
    {
        const auto& name = arguments[index];
        const auto* entry = findOption (name);

        // This also catches a mistyped option with a single dash, which would otherwise pass for a
        // file name.
        if (entry == nullptr)
            return "unknown option '" + name + "' (see --help)";

        // The name is kept for the error of --save-preset. It can't be refused here, as
        // --save-preset may still follow.
        if (entry->rendersOnly && firstRenderOption.isEmpty())
            firstRenderOption = name;

        if (entry->valueName == nullptr)
            return entry->handler (options, {});

        // A value that begins with two dashes is taken for the next option, so "--preset --set
        // mix=50%" reports a missing value. One dash is let through, which allows a file named
        // -kick.wav.
        if (index + 1 >= arguments.size() || arguments[index + 1].startsWith ("--"))
            return "option " + name + " needs a value: " + name + " " + entry->valueName;

        // The index is the caller's loop variable: for "--block 64 in.wav" it moves from 0 to 1
        // here, and the loop's own step then reaches in.wav at 2.
        return entry->handler (options, arguments[++index]);
    }

    juce::String checkBatch (const juce::StringArray& positionals, const RenderOptions& options)
    {
        if (positionals.isEmpty())
            return "missing INPUT files before or after --out-dir (see --help)";

        // The empty braces stand for an empty string, so this asks whether one of the names is
        // empty. Such a name would resolve to the current folder itself.
        if (positionals.contains ({}))
            return "empty file name (see --help)";

        // A default File means that --meters was not given.
        if (options.meters != juce::File())
            return "--meters names one file, so it does not apply to --out-dir (see --help)";

        return {};
    }

    juce::String checkPositionals (const juce::StringArray& positionals, const RenderOptions& options)
    {
        if (options.isBatch())
            return checkBatch (positionals, options);

        // Tested before the file names are counted, so that a forgotten --out-dir is reported as
        // such and not as an unexpected third file.
        if (options.jobs > 0)
            return "--jobs applies to --out-dir only (see --help)";

        if (positionals.isEmpty())
            return "missing INPUT and OUTPUT (see --help)";

        if (positionals.size() == 1)
            return "missing OUTPUT after '" + positionals[0] + "' (see --help)";

        // The third name is the first one too many, and so the one shown.
        if (positionals.size() > 2)
            return "unexpected argument '" + positionals[2] + "' (see --help)";

        if (positionals[0].isEmpty() || positionals[1].isEmpty())
            return "empty file name (see --help)";

        return {};
    }

    /** Saving a preset renders nothing, so it takes no files or options of a render. */
    juce::String checkSavePresetArguments (const juce::StringArray& positionals, const juce::String& renderOption)
    {
        // Here even one positional is too many, so the first is named.
        if (! positionals.isEmpty())
            return "unexpected argument '" + positionals[0] + "': --save-preset renders nothing (see --help)";

        if (renderOption.isNotEmpty())
            return renderOption + " does not apply to --save-preset, which renders nothing (see --help)";

        return {};
    }

    // Returns default options with the error, so nothing parsed up to that point reaches the
    // caller.
    ParsedCommandLine failure (const juce::String& error) { return { {}, error }; }
} // namespace

// An empty error text means success. The arguments are expected without the program's own name, as
// reading starts at index 0.
ParsedCommandLine parseCommandLine (const juce::StringArray& arguments)
{
    ParsedCommandLine parsed;
    auto& options = parsed.options;
    juce::StringArray positionals;
    juce::String firstRenderOption;
    // Set by a bare "--", after which names that begin with a dash, such as -take.wav, are
    // accepted as files.
    bool onlyPositionalsFollow = false;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        // The order of these tests matters. "--" has to be caught before takeOption(), which would
        // call it unknown. Help and version end the parsing at once, so later mistakes are not
        // reported but earlier ones are. The list actions do not stop it: the rest is still read,
        // and if several actions are given, the last one holds.
        if (onlyPositionalsFollow || ! looksLikeOption (argument))
            positionals.add (argument);
        else if (argument == "--")
            onlyPositionalsFollow = true;
        else if (const auto error = takeOption (arguments, i, options, firstRenderOption); error.isNotEmpty())
            return failure (error);
        else if (options.action == RenderOptions::Action::help || options.action == RenderOptions::Action::version)
            return parsed;
    }

    // This waits until all arguments are read, since files and render options may stand on either
    // side of --save-preset. It looks at the final action, so a later --list-presets skips it.
    if (options.action == RenderOptions::Action::savePreset)
        if (const auto error = checkSavePresetArguments (positionals, firstRenderOption); error.isNotEmpty())
            return failure (error);

    // Actions other than a render need no files. Positionals given with --list-presets or
    // --list-params are ignored.
    if (options.action != RenderOptions::Action::render)
        return parsed;

    if (const auto error = checkPositionals (positionals, options); error.isNotEmpty())
        return failure (error);

    // With --out-dir all positionals are inputs, wherever they stood, and keep the order in which
    // they were given. input and output are not set here.
    if (options.isBatch())
    {
        for (const auto& positional : positionals)
            options.inputs.add (fileFromArgument (positional));

        return parsed;
    }

    // checkPositionals() has made sure that there are exactly two names and that neither is empty.
    options.input = fileFromArgument (positionals[0]);
    options.output = fileFromArgument (positionals[1]);
    return parsed;
}

// The block size limit is inserted from the constant that setBlockSize() checks, so the two can't
// drift apart. The rest is fixed text, including the default of 512, and has to be kept in step
// with the options by hand.
juce::String usageText()
{
    return "Usage: qor-narve-render INPUT OUTPUT [options]\n"
           "       qor-narve-render INPUT... --out-dir DIR [--jobs N] [options]\n"
           "       qor-narve-render --save-preset FILE.qorp [--preset NAME|FILE] [--set ID=VALUE]...\n"
           "       qor-narve-render --list-presets | --list-params | --version | --help\n"
           "\n"
           "Runs INPUT (mono or stereo WAV, AIFF or FLAC) through QOR-NARVE as a host would\n"
           "and writes OUTPUT at the input's sample rate and channel count. OUTPUT's extension\n"
           "chooses its type: .wav, .aif or .aiff, .aifc, .flac. Its samples are stored as\n"
           "the input's are (64-bit float as 32-bit float; FLAC holds 16 or 24-bit integers)\n"
           "unless --bits says otherwise; integers are TPDF-dithered, and samples that clip\n"
           "are counted in a warning. Input samples that are not finite are rendered as\n"
           "silence, with a warning.\n"
           "\n"
           "Options:\n"
           "  --preset NAME|FILE  apply a factory preset first (see --list-presets), or load\n"
           "                      a preset file over the defaults: a value that names an\n"
           "                      existing file or ends in .qorp is a preset file\n"
           "                        --preset \"Trap Tight\"   --preset \"Warm Vox.qorp\"\n"
           "  --set ID=VALUE      then set a parameter as its text reads (repeatable, applied\n"
           "                      in order; see --list-params); a value outside the range is\n"
           "                      refused\n"
           "                        --set threshold=-24dB --set ratio=4:1 --set mix=50%\n"
           "                        --set mode=GATE --set style=opto --set extsc=on\n"
           "  --sidechain SC      feed the sidechain bus (mono or stereo, same sample rate;\n"
           "                      silence after its end); needs --set extsc=on\n"
           "                        --sidechain kick.wav --set extsc=on\n"
           "  --bits 16|24|32|32f store OUTPUT's samples as 16, 24 or 32-bit integers or\n"
           "                      32-bit float\n"
           "                        --bits 24\n"
           "  --block N           host block size in samples, 1 to "
        + juce::String (maximumBlockSize)
        + " (default 512)\n"
          "                        --block 64\n"
          "  --out-dir DIR       render every INPUT into DIR under its own name (so in its\n"
          "                      own type), each with its own processor, several at once;\n"
          "                      a file that fails is reported and the others go on; one\n"
          "                      summary line per file at the end (duration, peaks in and\n"
          "                      out, largest gain reduction); --meters does not apply\n"
          "                        --out-dir mixed/ takes/*.wav\n"
          "  --jobs N            files rendered at once with --out-dir (default: one per\n"
          "                      core)\n"
          "                        --jobs 4\n"
          "  --meters FILE.csv   write the published meter values after every block, with\n"
          "                      the time at the block's end; the header names the units\n"
          "                        --meters take-meters.csv\n"
          "  --save-preset FILE.qorp\n"
          "                      write the parameters in effect after --preset and --set\n"
          "                      as a preset file and exit; renders nothing, so INPUT,\n"
          "                      OUTPUT, --sidechain, --bits, --block and --meters do not\n"
          "                      apply\n"
          "                        --save-preset \"Warm Vox.qorp\" --preset \"R&B Smooth\"\n"
          "  --list-presets      print the factory presets and exit\n"
          "  --list-params       print the parameters (ID, name, range, unit, default,\n"
          "                      choices) and exit\n"
          "  --version           print the program's version and exit\n"
          "  --help, -h          print this text and exit\n"
          "\n"
          "Exit status: 0 on success, 2 for bad arguments or input files (audio or preset),\n"
          "1 when writing fails; with --out-dir the worst of its files'. OUTPUT, each file\n"
          "in DIR and FILE.csv are replaced only when the whole render succeeds, together,\n"
          "never by a file the render reads; a failure or a signal leaves them as they\n"
          "were. OUTPUT must be a file or a new name; a replaced file keeps its permissions\n"
          "and owner, a symbolic link keeps pointing at it and hard links keep sharing it.\n"
          "FILE.qorp is replaced only when it is written completely.\n";
}

juce::String versionText()
{
    // Starting from a juce::String makes each + join text, since two plain literals can't be
    // added. One version macro serves both the tool and the product.
    return juce::String ("qor-narve-render ") + QOR_RENDER_VERSION + " (" + qor::identity::productName + " "
        + QOR_RENDER_VERSION + ", " + juce::SystemStats::getJUCEVersion() + ")\n";
}
} // namespace render
