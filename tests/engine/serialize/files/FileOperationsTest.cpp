/*
 * Drives the path routines for reading, writing, listing, copying and moving against two handlers:
 * the local file system, in a scratch folder, and the in-memory fake. The prefix of a path decides
 * which handler serves it, so a copy or move between the two kinds crosses handlers. Tests set up
 * files on disk or in the fake's map, call one routine, and then mostly look at the raw state
 * instead of asking the routines under test. The fake's switches force a failure at a chosen step,
 * and the captured console shows whether it was reported or stayed quiet.
 */
#include "engine/serialize/files/FileOperations.h"

#include "engine/core/Files/FileSystemEntry.h"
#include "tests/engine/core/Files/ScratchFolder.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/serialize/files/FakeFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace
{
namespace fs = std::filesystem;

// Reads with the standard library, so a fault in the tested routines cannot hide itself. A missing
// file also gives an empty string, so compare with content that is not empty or check existence as
// well.
std::string ReadLocal(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives the bytes as a string, so they compare directly with the fake's map and with ReadLocal.
std::string PatternText(size_t size, unsigned seed)
{
    const std::vector<char> bytes = PatternBytes(size, seed);
    return std::string(bytes.begin(), bytes.end());
}

// Whether one of the captured lines contains the text.
bool Logged(const ConsoleCapture& capture, const std::string& text)
{
    for (const CapturedConsoleLine& line : capture.lines)
        if (line.text.find(text) != std::string::npos)
            return true;
    return false;
}

// A fresh scratch folder and a freshly mounted fake for each test, so budgets, failure sets and
// the log do not carry over.
class FileOperationsTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()); }

    ScratchFolder folder;
    ScopedFakeFileSystem mounted;
    // Refers into `mounted`, so it has to stay declared after it.
    FakeFileSystem& fake = mounted.fake;
};
} // namespace

TEST_F(FileOperationsTest, PathRoutinesReadWriteAndTest)
{
    const std::string path = folder / "whole.bin";
    const std::string bytes = PatternText(70000, 3);
    EXPECT_TRUE(WriteWholeFile(path.c_str(), bytes.data(), bytes.size()));
    // Starts with other content so that a read which appended, or left the string alone, would
    // show.
    std::string read = "stale";
    EXPECT_TRUE(ReadWholeFile(path.c_str(), read));
    EXPECT_EQ(bytes, read);
    EXPECT_EQ(70000u, FileSize(path.c_str()));
    // The offset comes before the size, so this reads bytes 100 to 103. From 69998 only two of the
    // four bytes asked for exist, and the call fails instead of filling part of the buffer.
    char range[4] = {};
    EXPECT_TRUE(ReadFileRange(path.c_str(), range, 100, 4));
    EXPECT_EQ(bytes.substr(100, 4), std::string(range, 4));
    // A range past the end cannot be filled.
    EXPECT_FALSE(ReadFileRange(path.c_str(), range, 69998, 4));

    // Writing nothing still empties the 70000-byte file, and reading an empty file is a success. A
    // missing file also leaves an empty string, so only the return value tells the two apart.
    EXPECT_TRUE(WriteWholeFile(path.c_str(), "", 0));
    EXPECT_TRUE(ReadWholeFile(path.c_str(), read));
    EXPECT_EQ("", read);
    read = "stale";
    EXPECT_FALSE(ReadWholeFile((folder / "missing").c_str(), read));
    EXPECT_EQ("", read);
    // Missing parent folders are not created on the way.
    EXPECT_FALSE(WriteWholeFile((folder / "no/such/file").c_str(), "x", 1));

    // The two existence questions exclude each other: a folder is not a file, and a missing path
    // is neither, on the local handler and on the fake alike.
    struct Case
    {
        std::string path;
        bool file;
        bool folder;
    };
    const Case cases[] = {
        {path, true, false}, {folder.Path(), false, true}, {folder / "missing", false, false},
        {"fake:/nothing", false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.file, FileExists(c.path.c_str())) << c.path;
        EXPECT_EQ(c.folder, FolderExists(c.path.c_str())) << c.path;
    }

    fs::create_directories(folder / "list/inner");
    folder.Write("list/a.txt", {'a'});
    std::set<std::string> listed;
    EXPECT_TRUE(ListFolder((folder / "list").c_str(), listed));
    // Entries carry the path of the listed folder in front, and a folder is listed like a file,
    // with no slash at its end.
    EXPECT_EQ(std::set<std::string>({folder / "list/a.txt", folder / "list/inner"}), listed);
    // A folder that does not exist is no error for a listing.
    EXPECT_TRUE(ListFolder((folder / "missing").c_str(), listed));

    // The folder still holds a file and a subfolder, so the delete has to be recursive.
    EXPECT_TRUE(DeletePath((folder / "list").c_str()));
    EXPECT_FALSE(fs::exists(folder / "list"));
}

TEST_F(FileOperationsTest, EnsureFolderCreatesOneLevelOrReports)
{
    ConsoleCapture capture;
    EXPECT_TRUE(EnsureFolder((folder / "made").c_str()));
    EXPECT_TRUE(fs::is_directory(folder / "made"));
    // The folder is already there, which counts as success and logs nothing.
    EXPECT_TRUE(EnsureFolder((folder / "made").c_str()));
    EXPECT_TRUE(capture.lines.empty());

    const std::string file = folder.Write("plain", {'p'});
    // A file in the way gives false without a message; the message belongs to a creation that was
    // tried and failed.
    EXPECT_FALSE(EnsureFolder(file.c_str())) << "an existing file is not a folder";
    EXPECT_TRUE(capture.lines.empty());

    // Only the last level is created, and "no" does not exist.
    const std::string deep = folder / "no/parent";
    EXPECT_FALSE(EnsureFolder(deep.c_str()));
    ASSERT_EQ(1u, capture.lines.size());
    EXPECT_EQ("CreateDirectory '" + deep + "' failed: \n", capture.lines[0].text);
}

// The stages build on each other: the tree copied into the fake is the source of the copy back to
// disk.
TEST_F(FileOperationsTest, CopyPathCopiesTreesAcrossHandlers)
{
    fs::create_directories(folder / "tree/nested");
    const std::string big = PatternText(150000, 5);
    folder.Write("tree/big.bin", std::vector<char>(big.begin(), big.end()));
    // An empty file has no bytes to carry, so it arrives only if the copy opens the destination
    // anyway.
    folder.Write("tree/empty.bin", {});
    folder.Write("tree/nested/small.txt", {'s', 'm'});

    // Local to fake: files larger than one chunk, empty files and nested folders arrive.
    EXPECT_TRUE(CopyPath((folder / "tree").c_str(), "fake:/copy", 0));
    EXPECT_EQ(big, fake.files["fake:/copy/big.bin"]);
    // The count has to be checked before the map is indexed, because indexing creates a missing
    // entry with an empty string and the next line would then pass for a file that never arrived.
    ASSERT_EQ(1u, fake.files.count("fake:/copy/empty.bin"));
    EXPECT_EQ("", fake.files["fake:/copy/empty.bin"]);
    EXPECT_EQ("sm", fake.files["fake:/copy/nested/small.txt"]);
    EXPECT_EQ(1u, fake.folders.count("fake:/copy/nested"));

    // Back into an existing local folder: every child is replaced.
    fs::create_directories(folder / "back/nested");
    // Longer than its replacement, so bytes left over from a file that was not emptied would show
    // after "new".
    folder.Write("back/nested/small.txt", std::vector<char>(500, 'o'));
    fake.files["fake:/copy/nested/small.txt"] = "new";
    EXPECT_TRUE(CopyPath("fake:/copy", (folder / "back").c_str(), 0));
    EXPECT_EQ("new", ReadLocal(folder / "back/nested/small.txt"));
    EXPECT_EQ(big, ReadLocal(folder / "back/big.bin"));

    // Same handler: the handler's own copy, which the fake does not have.
    EXPECT_FALSE(CopyPath("fake:/copy/big.bin", "fake:/other.bin", 0));
    // On the local file system the handler's own copy works.
    EXPECT_TRUE(CopyPath((folder / "tree/big.bin").c_str(), (folder / "copied.bin").c_str(), 0));
    EXPECT_EQ(big, ReadLocal(folder / "copied.bin"));

    // A failing write fails the copy.
    fake.writeBudget = 1000;
    // The fake refuses any write above what is left of its budget, so 150000 bytes cannot get
    // through 1000 whatever the chunk size.
    EXPECT_FALSE(CopyPath((folder / "tree/big.bin").c_str(), "fake:/partial.bin", 0));
    // An entry built without a path gives the copy no source, and the call has to answer false.
    FileSystemEntry unbound;
    FileSystemEntry target("fake:/x");
    EXPECT_FALSE(CopyPath(unbound, target, 0));
}

TEST_F(FileOperationsTest, MoveOnOneDeviceIsARenameThatReplaces)
{
    const std::string source = folder.Write("source.bin", {'n', 'e', 'w'});
    const std::string destination = folder.Write("destination.bin", {'o', 'l', 'd'});
    EXPECT_TRUE(MovePath(source.c_str(), destination.c_str(), kMoveReplaceDestination));
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ("new", ReadLocal(destination));
    // No backup may remain beside the destination after a successful replacement.
    EXPECT_FALSE(fs::exists(destination + ".bak"));

    // The overload taking entries is used because the reason for the failure is left on the source
    // entry.
    FileSystemEntry missing((folder / "missing").c_str());
    FileSystemEntry to((folder / "to").c_str());
    EXPECT_FALSE(MovePath(missing, to, 0));
    EXPECT_EQ(kFileErrorNotFound, missing.GetError());
}

TEST_F(FileOperationsTest, MoveAcrossHandlersKeepsABackupUntilTheCopyIsDone)
{
    const std::string source = folder.Write("source.bin", {'n', 'e', 'w'});
    fake.files["fake:/dst.bin"] = "old";
    ConsoleCapture capture;
    EXPECT_TRUE(MovePath(source.c_str(), "fake:/dst.bin", kMoveReplaceDestination));
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ("new", fake.files["fake:/dst.bin"]);
    EXPECT_EQ(0u, fake.files.count("fake:/dst.bin.bak"));
    // The whole log is compared, so it also proves the order and that no other move reached the
    // fake. The new bytes come through Open and Write and the backup goes through Delete, none of
    // which the fake logs.
    EXPECT_EQ(std::vector<std::string>({"move fake:/dst.bin -> fake:/dst.bin.bak", "flags fake:/dst.bin.bak 11 3"}),
              fake.log);
    EXPECT_TRUE(capture.lines.empty());

    // A folder goes by copy, then leaves through its ".tmp" name.
    fs::create_directories(folder / "dir/sub");
    folder.Write("dir/sub/f.txt", {'f'});
    EXPECT_TRUE(MovePath((folder / "dir").c_str(), "fake:/dir", 0));
    EXPECT_FALSE(fs::exists(folder / "dir"));
    EXPECT_FALSE(fs::exists(folder / "dir.tmp"));
    EXPECT_EQ("f", fake.files["fake:/dir/sub/f.txt"]);

    // From the fake to an existing local file, with replacement.
    fake.files["fake:/up.bin"] = "up";
    // The roles are swapped here: the file to be replaced, and so its backup, is on the local
    // side.
    const std::string local = folder.Write("up.bin", {'o'});
    EXPECT_TRUE(MovePath("fake:/up.bin", local.c_str(), kMoveReplaceDestination));
    EXPECT_EQ("up", ReadLocal(local));
    EXPECT_EQ(0u, fake.files.count("fake:/up.bin"));
    EXPECT_FALSE(fs::exists(local + ".bak"));
    EXPECT_TRUE(capture.lines.empty());
}

TEST_F(FileOperationsTest, MoveThatFailsMidwayRollsBack)
{
    // Larger than the budget of 70000, so the destination is left partly written when the failure
    // comes.
    const std::string bytes = PatternText(200000, 9);
    const std::string source = folder.Write("source.bin", std::vector<char>(bytes.begin(), bytes.end()));
    fake.files["fake:/dst.bin"] = "old";
    fake.writeBudget = 70000;
    ConsoleCapture capture;

    // The destination fails after one chunk: the backup comes back, the source stays whole.
    FileSystemEntry from(source.c_str());
    FileSystemEntry to("fake:/dst.bin");
    EXPECT_FALSE(MovePath(from, to, kMoveReplaceDestination));
    EXPECT_EQ(bytes, ReadLocal(source));
    // The old content is back under its own name, in place of the partial copy.
    EXPECT_EQ("old", fake.files["fake:/dst.bin"]);
    EXPECT_EQ(0u, fake.files.count("fake:/dst.bin.bak"));
    EXPECT_TRUE(capture.lines.empty()) << "a rollback that works is quiet";

    // Without replacement the partial copy is removed.
    fake.writeBudget = 70000;
    // The budget is set anew before each attempt because the one before used part of it up.
    EXPECT_FALSE(MovePath(source.c_str(), "fake:/fresh.bin", 0));
    // Counted and not indexed, since indexing would create the very entry that must be absent.
    EXPECT_EQ(0u, fake.files.count("fake:/fresh.bin"));
    EXPECT_EQ(bytes, ReadLocal(source));

    // The backup cannot come back: reported, and kept under its ".bak" name.
    fake.writeBudget = 70000;
    // Moves are blocked by source path, so setting the backup aside still works and only its
    // return fails.
    fake.failMoves.insert("fake:/dst.bin.bak");
    EXPECT_FALSE(MovePath(source.c_str(), "fake:/dst.bin", kMoveReplaceDestination));
    EXPECT_EQ("old", fake.files["fake:/dst.bin.bak"]);
    EXPECT_TRUE(Logged(capture, "Error while rolling data back after failed file move operation from '" + source +
                                    "' to 'fake:/dst.bin'. Backup is located at 'fake:/dst.bin.bak'"));
    EXPECT_EQ(bytes, ReadLocal(source));
}

TEST_F(FileOperationsTest, CleanupFailuresAreReported)
{
    ConsoleCapture capture;
    const std::string source = folder.Write("source.bin", std::vector<char>(10, 's'));

    // The copy fails and its remains cannot be deleted.
    fake.writeBudget = 0;
    // A budget of 0 refuses the ten bytes, but opening the destination has already created it
    // empty, so there is something to clean up and the delete is refused.
    fake.failDeletes.insert("fake:/stuck.bin");
    EXPECT_FALSE(MovePath(source.c_str(), "fake:/stuck.bin", 0));
    EXPECT_TRUE(Logged(capture, "Unable to cleanup copied data after failed file move operation from '" + source +
                                    "' to 'fake:/stuck.bin'."));
    // The source may go only after a complete copy. It is also still needed for the second half
    // below.
    EXPECT_TRUE(fs::exists(source));

    // The move worked but its backup cannot be deleted.
    fake.writeBudget = -1;
    fake.files["fake:/kept.bin"] = "old";
    fake.failDeletes.insert("fake:/kept.bin.bak");
    // A backup that cannot be deleted does not turn the move into a failure: the result is true,
    // the problem is logged, and both the new file and the old bytes remain.
    EXPECT_TRUE(MovePath(source.c_str(), "fake:/kept.bin", kMoveReplaceDestination));
    EXPECT_TRUE(Logged(capture, "Unable to delete backup after file move operation from '" + source +
                                    "' to 'fake:/kept.bin'."));
    EXPECT_EQ("old", fake.files["fake:/kept.bin.bak"]);
    EXPECT_EQ(std::string(10, 's'), fake.files["fake:/kept.bin"]);
}
