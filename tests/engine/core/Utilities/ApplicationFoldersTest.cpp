/*
 * Checks how the data, streaming assets, documents and persistent data folders are derived from
 * two settings, the contents folder and the documents folder. The settings belong to the whole
 * process, so the fixture resets them after each test. The expected default for the contents
 * folder is worked out separately from the running executable's path, which ties these tests to
 * Linux.
 */
#include "engine/core/Utilities/ApplicationFolders.h"

#include "engine/core/Utilities/FileUtilities.h"
#include "tests/engine/core/Utilities/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// Puts the default folders back after each test.
class ApplicationFoldersTest : public testing::Test
{
protected:
    void TearDown() override
    {
        SetApplicationContentsFolder("");
        SetDocumentsFolder("");
    }
};

// Reads the link to the running program and cuts the text before the last slash, so
// "/opt/game/player" gives "/opt/game". readlink does not write a terminating null, which is why
// the string is built from the returned length. A failed read gives an empty string.
std::string ExecutableFolder()
{
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return std::string();
    std::string path(buffer, size_t(length));
    return path.substr(0, path.rfind('/'));
}
} // namespace

TEST_F(ApplicationFoldersTest, DataFoldersHangOffTheContentsFolder)
{
    EXPECT_EQ(ExecutableFolder(), GetApplicationContentsFolder());
    EXPECT_EQ(ExecutableFolder() + "/Data", GetDataPath());
    EXPECT_EQ(ExecutableFolder() + "/Data/Raw", GetStreamingAssetsPath());

    // The getter returns the trailing slash as it was set, but the derived paths must not end up
    // with a double one.
    SetApplicationContentsFolder("/bundle/App.app/");
    EXPECT_EQ("/bundle/App.app/", GetApplicationContentsFolder());
    EXPECT_EQ("/bundle/App.app/Data", GetDataPath());
    EXPECT_EQ("/bundle/App.app/Data/Raw", GetStreamingAssetsPath());

    SetApplicationContentsFolder("C:\\bundle\\App");
    EXPECT_EQ("C:/bundle/App/Data", GetDataPath()) << "backslashes are converted on entry";

    SetApplicationContentsFolder("");
    EXPECT_EQ(ExecutableFolder(), GetApplicationContentsFolder());
}

TEST_F(ApplicationFoldersTest, DocumentsFolderDefaultsToHome)
{
    const char* home = std::getenv("HOME");
    // Only an absolute HOME is used. The separator is added only when missing: "/home/user" gives
    // "/home/user/Documents", and "/" gives "/Documents".
    if (home != nullptr && home[0] == '/')
        EXPECT_EQ(std::string(home) + (std::string(home).back() == '/' ? "" : "/") + "Documents", GetDocumentsFolder());
    else
        EXPECT_EQ("", GetDocumentsFolder());

    SetDocumentsFolder("/data/user/Documents");
    EXPECT_EQ("/data/user/Documents", GetDocumentsFolder());
}

TEST_F(ApplicationFoldersTest, PersistentDataPathIsCreatedWhenMissing)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());

    // Neither "home" nor "user" exists yet, so the parents have to be created as well.
    const std::string documents = folder / "home/user/Documents";
    SetDocumentsFolder(documents);
    EXPECT_EQ(documents, GetPersistentDataPath());
    EXPECT_TRUE(IsDirectoryCreated(documents));
    EXPECT_EQ(documents, GetPersistentDataPath()) << "an existing folder is returned as it is";

    // A folder that cannot be created gives the empty text.
    std::ofstream(folder / "blocker") << "x";
    SetDocumentsFolder(folder / "blocker/Documents");
    EXPECT_EQ("", GetPersistentDataPath());
}
