#include "TemporaryHome.h"

#include "editor/PlatformShell.h"

#include <cstdio>
#include <cstdlib>

namespace qor::test
{
namespace
{
    juce::File home;

    /** Points HOME and the XDG folders at a fresh temporary folder before JUCE first looks
        them up, whatever the caller's environment, and stops the run if the Documents folder
        would still lie outside it. */
    class TemporaryHomeEnvironment : public testing::Environment
    {
    public:
        void SetUp() override
        {
            home = juce::File::createTempFile ("-narve-test-home");
            ASSERT_TRUE (home.createDirectory());

            const auto path = home.getFullPathName();
            setVariable ("HOME", path);
            setVariable ("XDG_CONFIG_HOME", path + "/.config");
            setVariable ("XDG_DATA_HOME", path + "/.local/share");
            setVariable ("XDG_CACHE_HOME", path + "/.cache");
            setVariable ("XDG_DOCUMENTS_DIR", path + "/Documents");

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

    [[maybe_unused]] auto* const environment = testing::AddGlobalTestEnvironment (new TemporaryHomeEnvironment);
} // namespace

juce::File temporaryHome() { return home; }

juce::File documents() { return home.getChildFile ("Documents"); }

void CleanDocuments::SetUp() { documents().deleteRecursively(); }
} // namespace qor::test
