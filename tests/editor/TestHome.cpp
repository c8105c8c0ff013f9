/*
 * Gives the editor tests a throwaway home folder and small file helpers. A global test environment
 * redirects the home variables before the first test and deletes the folder after the last one,
 * and documents() is derived from that one shared path. The helpers write, read and list files
 * exactly as they are on disk, and a scope object makes writes fail on demand.
 */
#include "TestHome.h"

#include "editor/PlatformShell.h"

#include <csignal>
#include <cstdlib>

namespace qor::test
{
namespace
{
    // Empty until the environment's SetUp has run, so documents() is only meaningful from inside a
    // test.
    juce::File home;

    /** Points HOME and the XDG folders at a fresh temporary folder before any test runs,
        whatever the caller's environment, and stops the run if the Documents folder
        would still lie outside it. */
    class TemporaryHome : public testing::Environment
    {
    public:
        void SetUp() override
        {
            home = juce::File::createTempFile ("-narve-editor-home");
            ASSERT_TRUE (home.createDirectory());

            const auto path = home.getFullPathName();
            setVariable ("HOME", path);
            setVariable ("XDG_CONFIG_HOME", path + "/.config");
            setVariable ("XDG_DATA_HOME", path + "/.local/share");
            setVariable ("XDG_CACHE_HOME", path + "/.cache");
            setVariable ("XDG_DOCUMENTS_DIR", path + "/Documents");

            // CleanDocuments deletes this folder recursively before a test, so going on with the
            // real one would destroy the user's files.
            if (! platform::documentsFolder().isAChildOf (home))
            {
                std::fputs ("Documents folder is not inside the temporary home\n", stderr);
                std::abort();
            }
        }

        void TearDown() override { home.deleteRecursively(); }

    private:
        static void setVariable (const char* name, const juce::String& value) { ::setenv (name, value.toRawUTF8(), 1); }
    };

    // GoogleTest owns the environment and deletes it. Registering from a static initialiser puts
    // it in place before the tests are run.
    [[maybe_unused]] auto* const temporaryHome = testing::AddGlobalTestEnvironment (new TemporaryHome);
} // namespace

juce::File documents() { return home.getChildFile ("Documents"); }

void CleanDocuments::SetUp() { documents().deleteRecursively(); }

void writeBytes (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
}

std::string readBytes (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data.getSize() == 0 ? std::string()
                               : std::string (static_cast<const char*> (data.getData()), data.getSize());
}

juce::StringArray entriesOf (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& entry : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (entry.getFileName());

    names.sort (false);
    return names;
}

ScopedFileSizeLimit::ScopedFileSizeLimit (long bytes)
{
    // Past the limit a write fails with EFBIG instead of stopping the process.
    previousHandler = std::signal (SIGXFSZ, SIG_IGN);

    rlimit limit{};
    getrlimit (RLIMIT_FSIZE, &limit);
    previousSoft = limit.rlim_cur;
    // Only the soft limit is lowered, so it can be raised again without privileges. It holds for
    // the whole process.
    limit.rlim_cur = static_cast<rlim_t> (bytes);
    setrlimit (RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    rlimit limit{};
    getrlimit (RLIMIT_FSIZE, &limit);
    limit.rlim_cur = previousSoft;
    setrlimit (RLIMIT_FSIZE, &limit);
    // Restored last, so the signal stays ignored for as long as the low limit is in force.
    std::signal (SIGXFSZ, previousHandler);
}
} // namespace qor::test
