#include "editor/files/FileReplace.h"

namespace qor
{
namespace
{
    /** Writes the temporary file and tells whether every byte reached the disk. The size
        check catches short writes, which the output stream does not report. */
    bool writeCompletely (const juce::File& file, const std::function<void (juce::OutputStream&)>& writeContent)
    {
        juce::int64 bytesWritten = 0;

        {
            juce::FileOutputStream out (file);

            if (! out.openedOk())
                return false;

            writeContent (out);
            out.flush();

            if (out.getStatus().failed())
                return false;

            bytesWritten = out.getPosition();
        }

        return file.getSize() == bytesWritten;
    }

    /** A unique, dot-prefixed name without the target's extension, so that a listing by
        extension (the preset list) never shows a write in progress or one left by a crash.
        Its length does not depend on the target's name, so any name the file system takes
        for the target can be written. */
    juce::File temporaryBeside (const juce::File& file)
    {
        return file.getParentDirectory().getNonexistentChildFile ("." + juce::Uuid().toString(), ".tmp", false);
    }
} // namespace

bool replaceFileWith (const juce::File& file, const std::function<void (juce::OutputStream&)>& writeContent)
{
    if (file == juce::File() || file.isDirectory())
        return false;

    juce::TemporaryFile temporary (file, temporaryBeside (file));

    return writeCompletely (temporary.getFile(), writeContent) && temporary.overwriteTargetFileWithTemporary();
}

bool replaceFileText (const juce::File& file, const juce::String& text)
{
    return replaceFileWith (file, [&text] (juce::OutputStream& out) { out.writeText (text, false, false, "\r\n"); });
}
} // namespace qor
