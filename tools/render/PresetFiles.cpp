/*
 * Resolves a preset argument to a file, and loads or saves presets through the processor's preset
 * bank, with each failure returned as a sentence for the user. The diagnosis of a failed load is
 * kept apart from the loading, so a successful load never pays for it.
 */
#include "PresetFiles.h"

#include "Messages.h"

#include "editor/PresetFile.h"
#include "editor/PresetFormat.h"

namespace render
{
namespace
{
    using qor::presetFormat::rootTag;

    /** Why the bank refused the file. Only asked after a failed load, so the file is
        read a second time just to explain it. */
    juce::String whyNotLoadable (const juce::File& file)
    {
        const auto name = "preset file " + quoted (file);

        // Tested before existsAsFile, which is false for a folder too and would have it reported
        // as missing.
        if (file.isDirectory())
            return "cannot read " + name + ": it is a folder";

        if (! file.existsAsFile())
            return "cannot read " + name + ": no such file";

        const auto document = qor::readPresetDocument (file);

        if (document.root == nullptr)
            return name + " is not XML (" + document.error + ")";

        const auto& root = document.root;

        if (! root->getTagName().equalsIgnoreCase (rootTag))
            return name + " is not a preset: its root element is <" + root->getTagName() + ">, not <" + rootTag + ">";

        // Reached when the file parses and has the right root element, so the cause lies deeper
        // than these checks look.
        return "cannot load " + name;
    }
} // namespace

std::optional<juce::File> presetFileNamedBy (const juce::String& presetArgument)
{
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (presetArgument);

    // The extension alone is enough, so a mistyped "lead.qorp" fails later as a missing file and
    // not as an unknown factory preset.
    if (file.existsAsFile() || presetArgument.endsWithIgnoreCase (qor::presetFormat::extension))
        return file;

    return {};
}

juce::Result loadPresetFile (NarveProcessor& processor, const juce::File& file)
{
    if (processor.getPresetBank().loadPresetFile (file))
        return juce::Result::ok();

    return juce::Result::fail (whyNotLoadable (file));
}

juce::Result savePresetFile (NarveProcessor& processor, const juce::File& file)
{
    if (qor::writePresetFile (processor.getPresetBank(), file))
        return juce::Result::ok();

    return juce::Result::fail ("cannot write preset file " + quoted (file));
}
} // namespace render
