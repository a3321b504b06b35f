/*
 * Checks the file and directory helpers against a real temporary folder, looking at both the
 * returned result and what is on disk afterwards. The fixture supplies a new folder for each test,
 * so names can be reused freely. Tests of relative paths change the process's working directory
 * and must restore it before the folder goes away. Failure messages are captured where their text
 * matters or where they would clutter the output.
 */
#include "engine/core/Utilities/FileUtilities.h"

#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/core/Utilities/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// when the function returns.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened also gives an empty string, so a test expecting an empty file has
// to check that it exists as well.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the test body from inside `folder` and goes back afterwards.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const std::string& folder)
    {
        char buffer[4096];
        if (getcwd(buffer, sizeof(buffer)) != nullptr)
            m_Previous = buffer;
        m_Changed = chdir(folder.c_str()) == 0;
    }
    ~WorkingDirectory()
    {
        if (!m_Previous.empty())
            (void)chdir(m_Previous.c_str());
    }
    bool Changed() const { return m_Changed; }

private:
    std::string m_Previous;
    bool m_Changed = false;
};

class FileUtilitiesTest : public testing::Test
{
protected:
    // A fatal failure here skips the test body, which would otherwise build its paths on an empty
    // folder name.
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()); }

    TemporaryFolder folder;
};
} // namespace

TEST_F(FileUtilitiesTest, ExistenceQueries)
{
    WriteFile(folder / "file", "x");
    EXPECT_TRUE(IsDirectoryCreated(folder.Path()));
    EXPECT_FALSE(IsFileCreated(folder.Path()));
    EXPECT_TRUE(IsFileCreated(folder / "file"));
    EXPECT_FALSE(IsDirectoryCreated(folder / "file"));
    EXPECT_FALSE(IsFileCreated(folder / "missing"));
    EXPECT_FALSE(IsDirectoryCreated(folder / "missing"));
    EXPECT_FALSE(IsDirectoryCreated(""));
}

TEST_F(FileUtilitiesTest, CreateDirectoryReportsFailures)
{
    WriteFile(folder / "file", "x");
    ConsoleCapture capture;
    EXPECT_TRUE(CreateDirectory(folder / "new"));
    EXPECT_TRUE(IsDirectoryCreated(folder / "new"));
    EXPECT_TRUE(CreateDirectory(folder / "new")) << "an existing directory is success";
    struct stat info;
    ASSERT_EQ(0, stat((folder / "new").c_str(), &info));
    // Checks only that the owner has full access and everyone else can read and enter. Other bits
    // are masked out: 0775 passes, 0700 fails.
    EXPECT_EQ(0755u, info.st_mode & 0755u);
    // Neither creating a directory nor finding an existing one may log anything, so the two lines
    // counted below come from the failures alone.
    EXPECT_TRUE(capture.lines.empty());

    const std::string missingParent = folder / "missing/child";
    EXPECT_FALSE(CreateDirectory(missingParent));
    // The name is taken by a regular file. The system reports "File exists" here just as it does
    // for an existing directory, so success must depend on what is actually there.
    EXPECT_FALSE(CreateDirectory(folder / "file"));
    ASSERT_EQ(2u, capture.lines.size());
    EXPECT_EQ("CreateDirectory '" + missingParent + "' failed: No such file or directory\n", capture.lines[0].text);
    EXPECT_EQ("CreateDirectory '" + (folder / "file") + "' failed: File exists\n", capture.lines[1].text);
}

TEST_F(FileUtilitiesTest, CreateIfMissingRespectsWhatExists)
{
    WriteFile(folder / "file", "keep");
    ASSERT_TRUE(CreateDirectory(folder / "dir"));

    EXPECT_TRUE(CreateDirectoryIfMissing(folder / "dir"));
    // A name held by the wrong kind of entry is a failure, both here and for the file variant
    // below.
    EXPECT_FALSE(CreateDirectoryIfMissing(folder / "file"));
    EXPECT_TRUE(CreateDirectoryIfMissing(folder / "newdir"));
    EXPECT_TRUE(IsDirectoryCreated(folder / "newdir"));
    // Only the last part of the path is created; a missing parent is an error.
    EXPECT_FALSE(CreateDirectoryIfMissing(folder / "missing/newdir"));

    EXPECT_TRUE(CreateFileIfMissing(folder / "file"));
    EXPECT_EQ("keep", ReadFile(folder / "file")) << "an existing file is left alone";
    EXPECT_FALSE(CreateFileIfMissing(folder / "dir"));
    EXPECT_TRUE(CreateFileIfMissing(folder / "newfile"));
    EXPECT_TRUE(IsFileCreated(folder / "newfile"));
    EXPECT_EQ("", ReadFile(folder / "newfile"));
    EXPECT_FALSE(CreateFileIfMissing(folder / "missing/newfile"));
}

TEST_F(FileUtilitiesTest, MoveFileOrDirectory)
{
    WriteFile(folder / "a", "A");
    WriteFile(folder / "b", "B");
    ASSERT_TRUE(CreateDirectory(folder / "dir"));

    EXPECT_FALSE(MoveFileOrDirectory(folder / "a", folder / "missing/a")) << "destination parent must exist";
    EXPECT_FALSE(MoveFileOrDirectory(folder / "a", folder / "dir")) << "destination is a directory";
    // Both refused moves must leave the source in place, and the next move depends on it.
    EXPECT_TRUE(IsFileCreated(folder / "a"));

    EXPECT_TRUE(MoveFileOrDirectory(folder / "a", folder / "dir/a"));
    EXPECT_FALSE(IsFileCreated(folder / "a"));
    EXPECT_EQ("A", ReadFile(folder / "dir/a"));

    EXPECT_TRUE(MoveFileOrDirectory(folder / "dir/a", folder / "b")) << "an existing file is replaced";
    EXPECT_EQ("A", ReadFile(folder / "b"));

    // A change of letter case only is a rename, even for a directory.
    EXPECT_TRUE(MoveFileOrDirectory(folder / "dir", folder / "DIR"));
    EXPECT_TRUE(IsDirectoryCreated(folder / "DIR"));
    EXPECT_FALSE(MoveFileOrDirectory(folder / "missing", folder / "c"));

    WorkingDirectory inside(folder.Path());
    ASSERT_TRUE(inside.Changed());
    // The parent of "c" is the current directory, so the check that the destination's parent
    // exists must not fail for lack of a slash. By now b holds the text of a, which replaced it
    // above.
    EXPECT_TRUE(MoveFileOrDirectory("b", "c")) << "a destination without a folder part";
    EXPECT_EQ("A", ReadFile(folder / "c"));
}

TEST_F(FileUtilitiesTest, CreateDirectoryRecursiveMakesTheMissingParents)
{
    EXPECT_TRUE(CreateDirectoryRecursive(""));
    EXPECT_TRUE(CreateDirectoryRecursive(folder.Path()));

    EXPECT_TRUE(CreateDirectoryRecursive(folder / "a/b/c"));
    EXPECT_TRUE(IsDirectoryCreated(folder / "a/b/c"));
    // The trailing slash must not count as one more, nameless directory.
    EXPECT_TRUE(CreateDirectoryRecursive(folder / "x/y/"));
    EXPECT_TRUE(IsDirectoryCreated(folder / "x/y"));

    WriteFile(folder / "file", "x");
    ConsoleCapture capture;
    EXPECT_FALSE(CreateDirectoryRecursive(folder / "file"));
    // A regular file in the middle of the path stops the walk, and nothing may be created below
    // it.
    EXPECT_FALSE(CreateDirectoryRecursive(folder / "file/sub/dir"));
    EXPECT_FALSE(IsDirectoryCreated(folder / "file/sub"));
}

TEST_F(FileUtilitiesTest, CreateDirectoryRecursiveCreatesASingleName)
{
    // A name without "/" lies in the current directory: it is created, not merely reported done.
    WorkingDirectory inside(folder.Path());
    // Without this stop, the relative names would be created in whatever directory the tests were
    // started from.
    ASSERT_TRUE(inside.Changed());
    EXPECT_TRUE(CreateDirectoryRecursive("single"));
    EXPECT_TRUE(IsDirectoryCreated(folder / "single"));
    // Walking up from "rel/nested" ends at "rel", again a name without a slash, which must be
    // created before its child.
    EXPECT_TRUE(CreateDirectoryRecursive("rel/nested"));
    EXPECT_TRUE(IsDirectoryCreated(folder / "rel/nested"));
}
