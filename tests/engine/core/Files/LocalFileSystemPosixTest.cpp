#include "engine/core/Files/LocalFileSystemPosix.h"

#include "engine/core/Files/FileAccessor.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "tests/engine/core/Files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

TEST(LocalFileSystemPosixTest, OpensReadsAndSizesFilesWithErrorCodes)
{
    ScratchFolder folder;
    const std::vector<char> bytes = PatternBytes(300, 1);
    const std::string path = folder.Write("data.bin", bytes);
    LocalFileSystemPosix local;

    FileSystemEntry entry;
    entry.Set(path.c_str(), local);
    EXPECT_EQ(300u, entry.Size());
    EXPECT_TRUE(entry.Exists());
    EXPECT_FALSE(entry.IsDirectory());

    ASSERT_TRUE(local.Open(entry, kFileRead));
    std::vector<char> read(300, 0);
    uint64_t count = 0;
    EXPECT_TRUE(local.ReadAt(entry, 100, 50, read.data(), &count));
    EXPECT_EQ(50u, count);
    EXPECT_TRUE(std::equal(bytes.begin() + 100, bytes.begin() + 150, read.begin()));
    // The sequential read goes on from there; at the end it reads nothing and answers false.
    EXPECT_TRUE(local.Read(entry, 1000, read.data(), &count));
    EXPECT_EQ(150u, count);
    EXPECT_FALSE(local.Read(entry, 10, read.data(), &count));
    EXPECT_EQ(0u, count);
    // Past the end a positioned read succeeds with what is there.
    EXPECT_TRUE(local.ReadAt(entry, 290, 50, read.data(), &count));
    EXPECT_EQ(10u, count);
    EXPECT_TRUE(local.Close(entry));
    EXPECT_EQ(nullptr, entry.GetHandle());
    EXPECT_FALSE(local.ReadAt(entry, 0, 1, read.data(), &count));
    EXPECT_TRUE(local.Close(entry));

    struct Case
    {
        std::string path;
        int mode;
        int32_t error;
    };
    const Case cases[] = {
        {folder / "missing.bin", kFileRead, kFileErrorNotFound},
        {folder / "no-folder/new.bin", kFileWrite, kFileErrorNotFound},
        {path, 7, kFileErrorNone},
    };
    for (const Case& c : cases)
    {
        FileSystemEntry failing;
        failing.Set(c.path.c_str(), local);
        EXPECT_FALSE(local.Open(failing, c.mode)) << c.path;
        EXPECT_EQ(c.error, failing.GetError()) << c.path;
        EXPECT_EQ(nullptr, failing.GetHandle()) << c.path;
        EXPECT_EQ(0u, FileSystemEntry().Size());
    }
}

TEST(LocalFileSystemPosixTest, RecursiveDeleteRemovesATreeButNotWhatItsLinksPointAt)
{
    ScratchFolder folder;
    namespace fs = std::filesystem;
    fs::create_directories(folder / "tree/a/b");
    fs::create_directories(folder / "outside");
    folder.Write("tree/top.txt", {'x'});
    folder.Write("tree/a/b/deep.txt", {'y'});
    const std::string kept = folder.Write("outside/keep.txt", {'z'});
    fs::create_directory_symlink(folder / "outside", folder / "tree/a/link");

    FileSystem registry;
    // Without recursion a folder that is not empty stays.
    EXPECT_FALSE(registry.Delete((folder / "tree").c_str(), false));
    EXPECT_TRUE(fs::exists(folder / "tree/top.txt"));

    EXPECT_TRUE(registry.Delete((folder / "tree").c_str(), true));
    EXPECT_FALSE(fs::exists(folder / "tree"));
    EXPECT_TRUE(fs::exists(kept));

    // A link to a folder is unlinked, its target left alone; a file is unlinked.
    fs::create_directory_symlink(folder / "outside", folder / "link");
    EXPECT_TRUE(registry.Delete((folder / "link").c_str(), true));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_TRUE(registry.Delete(kept.c_str(), false));
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_FALSE(registry.Delete((folder / "missing").c_str(), true));
}

TEST(LocalFileSystemPosixTest, AccessorClosesWhatItOpened)
{
    ScratchFolder folder;
    const std::string path = folder.Write("data.bin", PatternBytes(64, 2));
    FileSystem registry;
    FileSystemEntry entry(path.c_str(), registry);

    FileAccessor accessor;
    EXPECT_FALSE(accessor.IsOpen());
    EXPECT_TRUE(accessor.Close());
    ASSERT_TRUE(accessor.Open(entry, kFileRead));
    EXPECT_TRUE(accessor.IsOpen());
    // The caller's entry is a separate copy: it does not hold the file.
    EXPECT_EQ(nullptr, entry.GetHandle());
    EXPECT_EQ(64u, accessor.Size());
    char byte = 0;
    uint64_t count = 0;
    EXPECT_TRUE(accessor.ReadAt(63, 1, &byte, &count));
    EXPECT_EQ(1u, count);
    EXPECT_EQ(PatternBytes(64, 2)[63], byte);
    EXPECT_TRUE(accessor.Close());
    EXPECT_FALSE(accessor.IsOpen());

    FileAccessor unbound;
    EXPECT_FALSE(unbound.Open(FileSystemEntry(), kFileRead));
    EXPECT_FALSE(unbound.ReadAt(0, 1, &byte, &count));
    EXPECT_EQ(0u, count);
}
