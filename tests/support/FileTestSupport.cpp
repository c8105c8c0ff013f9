/*
 * Gives tests whole-file reads and writes, sorted folder listings and a way to make writes fail on
 * demand. The size limit and the signal handler belong to the whole process, so a
 * ScopedFileSizeLimit affects all file writing during its lifetime, and nested ones must end in
 * reverse order.
 */
#include "FileTestSupport.h"

#include <csignal>

namespace qor::test
{
void writeBytes (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    // A failed assertion returns only from this helper; the calling test carries on.
    ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
}

std::string readBytes (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    // A missing file and an empty one both come back as an empty string.
    return data.getSize() == 0 ? std::string()
                               : std::string (static_cast<const char*> (data.getData()), data.getSize());
}

juce::StringArray entriesOf (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& entry : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (entry.getFileName());

    // The sort respects case, so "B" comes before "a".
    names.sort (false);
    return names;
}

ScopedFileSizeLimit::ScopedFileSizeLimit (long bytes)
{
    // Past the limit a write fails with EFBIG instead of stopping the process.
    previousHandler = std::signal (SIGXFSZ, SIG_IGN);

    rlimit limit {};
    getrlimit (RLIMIT_FSIZE, &limit);
    previousSoft = limit.rlim_cur;
    // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise the
    // soft one again without privileges.
    limit.rlim_cur = static_cast<rlim_t> (bytes);
    setrlimit (RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    rlimit limit {};
    getrlimit (RLIMIT_FSIZE, &limit);
    limit.rlim_cur = previousSoft;
    // The limit goes back before the handler, so SIGXFSZ is still ignored for as long as the low
    // limit applies.
    setrlimit (RLIMIT_FSIZE, &limit);
    std::signal (SIGXFSZ, previousHandler);
}
} // namespace qor::test
