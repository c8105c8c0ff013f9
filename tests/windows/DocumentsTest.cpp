#include "editor/PlatformShell.h"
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

TEST (WindowsDocuments, HoldTheUserDataFolder)
{
    const auto folder = qor::UserDataFolder();

    EXPECT_EQ (folder, qor::platform::documentsFolder().getChildFile ("OSKAVO").getChildFile ("QOR"));
    EXPECT_TRUE (folder.isDirectory());
}
