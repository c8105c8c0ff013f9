#include "editor/PlatformShell.h"
#include "editor/PresetLibrary.h"
#include "editor/UserFiles.h"

#include <gtest/gtest.h>

namespace
{
// scripts/windows/test.sh leaves this file, holding the token it passes in
// QOR_DOCUMENTS_MARKER, in the Wine user's Documents folder.
constexpr const char* markerFileName = "qor-documents-marker.txt";

juce::String markerToken() { return juce::SystemStats::getEnvironmentVariable ("QOR_DOCUMENTS_MARKER", {}); }
} // namespace

TEST (WindowsDocuments, ComeFromTheShellAsTheWineUsersDocuments)
{
    ASSERT_TRUE (markerToken().isNotEmpty()) << "run through scripts/windows/test.sh";

    const auto documents = qor::platform::documentsFolder();
    EXPECT_TRUE (documents.isDirectory()) << documents.getFullPathName();
    EXPECT_EQ (documents.getChildFile (markerFileName).loadFileAsString(), markerToken());
}

// Both per-user folders lie below the Documents folder and come into being on first use.
TEST (WindowsDocuments, HoldTheSettingsAndPresetsFolders)
{
    const auto documents = qor::platform::documentsFolder();
    const struct
    {
        juce::File folder;
        const char* pathBelowDocuments;
    } cases[] = {
        { qor::UserDataFolder(), "OSKAVO\\QOR" },
        { qor::presetsFolder(), "OSKAVO\\QOR-NARVE\\Presets" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.folder, documents.getChildFile (c.pathBelowDocuments));
        EXPECT_TRUE (c.folder.isDirectory()) << c.folder.getFullPathName();
    }
}
