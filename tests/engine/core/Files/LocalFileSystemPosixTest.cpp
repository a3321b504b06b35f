/*
 * Runs the local file system on real files in a scratch folder and compares the results with what
 * the standard library and plain system calls see. Most tests bind an entry to a
 * LocalFileSystemPosix with Set and pass it to the handler's methods. The open handle and the
 * error code are kept in the entry, so the order of calls on one entry matters: Open, then reads,
 * writes and seeks, then Close. Other tests go through a FileSystem registry or a FileAccessor.
 * The current folder, HOME and the application path belong to the whole process, so the tests that
 * change them set them again before they end.
 */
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
    // Declared before the entries so that it outlives them: an entry calls Release on its handler
    // when it is destroyed.
    LocalFileSystemPosix local;

    FileSystemEntry entry;
    entry.Set(path.c_str(), local);
    EXPECT_EQ(300u, entry.Size());
    EXPECT_TRUE(entry.Exists());
    EXPECT_FALSE(entry.IsDirectory());

    ASSERT_TRUE(local.Open(entry, kFileRead));
    // Holds 300 bytes although a later read asks for 1000. That works because the file ends first,
    // so a longer file here needs a longer buffer too.
    std::vector<char> read(300, 0);
    uint64_t count = 0;
    EXPECT_TRUE(local.ReadAt(entry, 100, 50, read.data(), &count));
    EXPECT_EQ(50u, count);
    EXPECT_TRUE(std::equal(bytes.begin() + 100, bytes.begin() + 150, read.begin()));
    // The sequential read goes on from there; at the end it reads nothing and answers false.
    EXPECT_TRUE(local.Read(entry, 1000, read.data(), &count));
    // ReadAt left the position at 100 + 50 = 150, so 300 - 150 = 150 bytes remain of the 1000
    // asked for. A short read still counts as success.
    EXPECT_EQ(150u, count);
    EXPECT_FALSE(local.Read(entry, 10, read.data(), &count));
    EXPECT_EQ(0u, count);
    // Past the end a positioned read succeeds with what is there.
    EXPECT_TRUE(local.ReadAt(entry, 290, 50, read.data(), &count));
    // From offset 290 only 300 - 290 = 10 of the 50 bytes exist.
    EXPECT_EQ(10u, count);
    EXPECT_TRUE(local.Close(entry));
    EXPECT_EQ(nullptr, entry.GetHandle());
    // The entry holds no handle any more, so the read is refused, while closing it once more still
    // counts as success.
    EXPECT_FALSE(local.ReadAt(entry, 0, 1, read.data(), &count));
    EXPECT_TRUE(local.Close(entry));

    struct Case
    {
        std::string path;
        int mode;
        int32_t error;
    };
    // Write mode can create a file but not the folder above it, so the second case also ends in
    // not found. Mode 7 is refused on a file that does exist, and the entry then carries no error
    // code.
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
        // An entry that was never given a path reports size 0.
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
    // The link sits inside the tree and leads out of it: a recursive delete that followed it would
    // take outside/keep.txt along.
    fs::create_directory_symlink(folder / "outside", folder / "tree/a/link");

    // Nothing is mounted here, so the deletes are served by the registry's own local handler.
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
    // A path that does not exist counts as a failed delete, even with recursion.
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
    // Closing an accessor that holds nothing succeeds, so a caller need not ask IsOpen first.
    EXPECT_TRUE(accessor.Close());
    ASSERT_TRUE(accessor.Open(entry, kFileRead));
    EXPECT_TRUE(accessor.IsOpen());
    // The caller's entry is a separate copy: it does not hold the file.
    EXPECT_EQ(nullptr, entry.GetHandle());
    EXPECT_EQ(64u, accessor.Size());
    char byte = 0;
    uint64_t count = 0;
    // Offset 63 is the last of the 64 bytes, so one byte can still be read in full.
    EXPECT_TRUE(accessor.ReadAt(63, 1, &byte, &count));
    EXPECT_EQ(1u, count);
    // PatternBytes gives the same bytes for the same arguments, which is why the pattern can be
    // made again here instead of being kept.
    EXPECT_EQ(PatternBytes(64, 2)[63], byte);
    EXPECT_TRUE(accessor.Close());
    EXPECT_FALSE(accessor.IsOpen());

    FileAccessor unbound;
    EXPECT_FALSE(unbound.Open(FileSystemEntry(), kFileRead));
    EXPECT_FALSE(unbound.ReadAt(0, 1, &byte, &count));
    // The earlier read left 1 in count, so the 0 shows that a failed ReadAt resets it.
    EXPECT_EQ(0u, count);
}

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Files/FileEnumerationRecord.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>

namespace
{
// Reads through the C library instead of the class under test, so that a wrong write cannot be
// hidden by an equally wrong read. A file that cannot be opened gives an empty string, just as an
// empty file does.
std::string ReadBack(const std::string& path)
{
    std::string text;
    if (FILE* file = fopen(path.c_str(), "rb"))
    {
        char buffer[256];
        size_t n;
        while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0)
            text.append(buffer, n);
        fclose(file);
    }
    return text;
}

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : m_Name(name)
    {
        // The old value is copied before the variable changes, because the text getenv points at
        // may not survive setenv or unsetenv.
        if (const char* old = getenv(name))
            m_Old = old, m_HadOld = true;
        // Null removes the variable, which is not the same as setting it to an empty text.
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (m_HadOld)
            setenv(m_Name.c_str(), m_Old.c_str(), 1);
        else
            unsetenv(m_Name.c_str());
    }

private:
    std::string m_Name;
    std::string m_Old;
    // Tells a variable that was not set from one that was set to an empty text. m_Old is empty in
    // both cases, but the destructor has to remove the first and restore the second.
    bool m_HadOld = false;
};
} // namespace

TEST(LocalFileSystemPosixTest, WritesSeeksAndOpensInEveryMode)
{
    ScratchFolder folder;
    LocalFileSystemPosix local;
    const std::string path = folder / "new.bin";
    FileSystemEntry entry;
    entry.Set(path.c_str(), local);

    // Read-and-write on a missing file creates it.
    ASSERT_TRUE(local.Open(entry, kFileReadWrite));
    uint64_t count = 0;
    EXPECT_TRUE(local.Write(entry, 6, "abcdef", &count));
    EXPECT_EQ(6u, count);
    // Two bytes at offset 2 turn abcdef into abXYef. The position then follows the positioned
    // write, 2 + 2 = 4, and does not go back to the 6 where the sequential write ended.
    EXPECT_TRUE(local.WriteAt(entry, 2, 2, "XY", &count));
    EXPECT_EQ(4u, local.Position(entry));

    struct SeekCase
    {
        int64_t offset;
        int origin;
        uint64_t position;
    };
    // Origins 0 and 7 are not origins: they mean the beginning.
    const SeekCase seeks[] = {{1, kSeekBegin, 1}, {1, kSeekCurrent, 2}, {-1, kSeekEnd, 5}, {3, 0, 3}, {4, 7, 4}};
    // The cases share one open file, so their order counts: the second starts from the 1 the first
    // left and reaches 1 + 1 = 2, and the third counts back from the end, 6 - 1 = 5.
    for (const SeekCase& c : seeks)
    {
        EXPECT_TRUE(local.Seek(entry, c.offset, c.origin)) << c.origin;
        EXPECT_EQ(c.position, local.Position(entry)) << c.origin;
    }
    EXPECT_TRUE(local.Close(entry));
    EXPECT_EQ("abXYef", ReadBack(path));
    // Once the file is closed the position reads as 0, and seeking and writing fail.
    EXPECT_EQ(0u, local.Position(entry));
    EXPECT_FALSE(local.Seek(entry, 0, kSeekBegin));
    EXPECT_FALSE(local.Write(entry, 1, "z", &count));

    // Append starts at the end; the size follows the writes.
    ASSERT_TRUE(local.Open(entry, kFileAppend));
    // The file already holds 6 bytes, so appending starts at 6 and the two new bytes make the size
    // 8.
    EXPECT_EQ(6u, local.Position(entry));
    EXPECT_TRUE(local.Write(entry, 2, "gh", &count));
    EXPECT_TRUE(local.Close(entry));
    EXPECT_EQ(8u, local.Size(entry));
    // Works on the closed entry, and keeps the first 3 bytes of abXYefgh.
    EXPECT_TRUE(local.SetLength(entry, 3));
    EXPECT_EQ("abX", ReadBack(path));
    EXPECT_NE(0u, local.LastModified(entry).lowSeconds);

    // Write mode empties the file; CreateFile does too.
    ASSERT_TRUE(local.Open(entry, kFileWrite));
    // Nothing is written between the two calls, so it is the opening alone that empties the file.
    EXPECT_TRUE(local.Close(entry));
    EXPECT_EQ(0u, local.Size(entry));
    folder.Write("full.bin", {'1', '2'});
    FileSystemEntry full;
    full.Set((folder / "full.bin").c_str(), local);
    EXPECT_TRUE(local.CreateFile(full));
    EXPECT_EQ(0u, local.Size(full));
    FileSystemEntry missingFolder;
    // The folder "none" does not exist and CreateFile does not make it. The modification time of
    // such a path comes back as zero.
    missingFolder.Set((folder / "none/x").c_str(), local);
    EXPECT_FALSE(local.CreateFile(missingFolder));
    EXPECT_EQ(0, local.LastModified(missingFolder).lowSeconds);
}

TEST(LocalFileSystemPosixTest, SystemErrorsMapToEntryErrorCodes)
{
    // Both permission errors share one code, and an error without a code of its own, such as EIO
    // or EEXIST, becomes kFileErrorOther.
    const std::pair<int, int32_t> table[] = {
        {0, kFileErrorNone},      {EPERM, kFileErrorAccessDenied}, {EACCES, kFileErrorAccessDenied},
        {ENOENT, kFileErrorNotFound}, {EXDEV, kFileErrorNotSameDevice}, {EIO, kFileErrorOther},
        {EEXIST, kFileErrorOther},
    };
    for (const auto& [error, code] : table)
        EXPECT_EQ(code, LocalFileSystemPosix::ErrorFromErrno(error)) << error;

    ScratchFolder folder;
    LocalFileSystemPosix local;
    FileSystemEntry missing;
    missing.Set((folder / "missing").c_str(), local);
    FileSystemEntry target;
    target.Set((folder / "target").c_str(), local);
    EXPECT_FALSE(local.Move(missing, target));
    // A failed Move leaves its code in the source entry, the first argument.
    EXPECT_EQ(kFileErrorNotFound, missing.GetError());

    // Root passes the permission checks, so a file with mode 0 would still open for it and the
    // case would prove nothing.
    if (geteuid() != 0)
    {
        folder.Write("locked.bin", {'x'});
        chmod((folder / "locked.bin").c_str(), 0);
        FileSystemEntry locked;
        locked.Set((folder / "locked.bin").c_str(), local);
        EXPECT_FALSE(local.Open(locked, kFileRead));
        EXPECT_EQ(kFileErrorAccessDenied, locked.GetError());
    }

    // A rename to another device fails with 10 and leaves the file where it was.
    struct stat here;
    struct stat shm;
    // The process id keeps test runs that go on at the same time from using the same name.
    const std::string other = "/dev/shm/nuvra-move-" + std::to_string(getpid());
    // The rename only crosses devices if the two st_dev values differ, so the rest is skipped
    // where no second, writable device is found. The stat calls come first because the comparison
    // needs both structures filled. Everything above has been checked by then.
    if (stat(folder.Path().c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev ||
        access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second device to move to";
    const std::string file = folder.Write("cross.bin", {'c'});
    FileSystemEntry source;
    source.Set(file.c_str(), local);
    FileSystemEntry away;
    away.Set(other.c_str(), local);
    EXPECT_FALSE(local.Move(source, away));
    EXPECT_EQ(kFileErrorNotSameDevice, source.GetError());
    EXPECT_TRUE(local.Exists(source));
    EXPECT_FALSE(local.Exists(away));
}

TEST(LocalFileSystemPosixTest, EnumerateListsFiltersAndDescends)
{
    ScratchFolder folder;
    namespace fs = std::filesystem;
    fs::create_directories(folder / "sub/deeper");
    fs::create_directories(folder / ".hiddenfolder");
    folder.Write("plain.txt", {'p'});
    folder.Write(".hidden.txt", {'h'});
    folder.Write("sub/inner.txt", {'i'});
    folder.Write(".hiddenfolder/secret.txt", {'s'});
    fs::create_symlink(folder / "plain.txt", folder / "link.txt");

    LocalFileSystemPosix local;
    FileSystemEntry root;
    root.Set(folder.Path().c_str(), local);

    struct Case
    {
        bool recursive;
        uint32_t flags;
        std::vector<std::string> expected; // relative to the folder, sorted
    };
    const Case cases[] = {
        {false, 0, {".hidden.txt", ".hiddenfolder", "link.txt", "plain.txt", "sub"}},
        {true, 0,
         {".hidden.txt", ".hiddenfolder", ".hiddenfolder/secret.txt", "link.txt", "plain.txt", "sub", "sub/deeper",
          "sub/inner.txt"}},
        // Names beginning with '.' are dropped, and the dropped folder is not entered.
        {true, kEnumerateDropDotNames, {"link.txt", "plain.txt", "sub", "sub/deeper", "sub/inner.txt"}},
        {true, kEnumerateDropFiles, {".hidden.txt", ".hiddenfolder", "sub", "sub/deeper"}},
        {true, kEnumerateDropFolders, {".hidden.txt", ".hiddenfolder", ".hiddenfolder/secret.txt", "link.txt", "plain.txt"}},
        {true, kEnumerateDropHiddenFiles | kEnumerateDropHiddenFolders,
         {"link.txt", "plain.txt", "sub", "sub/deeper", "sub/inner.txt"}},
    };
    // The plain flags and the hidden flags cover different names. kEnumerateDropFiles drops
    // plain.txt and link.txt but keeps .hidden.txt. kEnumerateDropFolders drops sub, and
    // sub/inner.txt with it, but still lists and enters .hiddenfolder. Only the two hidden flags
    // together give the same list as kEnumerateDropDotNames.
    for (const Case& c : cases)
    {
        DynamicArray<FileEnumerationRecord> records(kMemFile);
        ASSERT_TRUE(local.Enumerate(root, records, c.recursive, nullptr, c.flags));
        std::vector<std::string> names;
        // The records hold the path with the searched folder in front. Cutting size() + 1
        // characters takes off the separator as well, which leaves sub/inner.txt for the file in
        // sub.
        for (size_t i = 0; i < records.size(); ++i)
            names.push_back(std::string(records[i].path).substr(folder.Path().size() + 1));
        // The system gives directory entries in no fixed order, so both sides are compared sorted.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(c.expected, names) << "flags " << c.flags << " recursive " << c.recursive;
    }

    DynamicArray<FileEnumerationRecord> records(kMemFile);
    ASSERT_TRUE(local.Enumerate(root, records, false, nullptr, 0));
    // The map points into records, so the array must not grow or shrink while the map is in use.
    std::map<std::string, const FileEnumerationRecord*> byName;
    for (size_t i = 0; i < records.size(); ++i)
        byName[local.GetFileName(records[i].path)] = &records[i];
    EXPECT_EQ(1, byName["sub"]->isDirectory);
    EXPECT_EQ(0, byName["plain.txt"]->isDirectory);
    EXPECT_EQ(1, byName["link.txt"]->isSymbolicLink);
    EXPECT_EQ(1, byName[".hidden.txt"]->isHidden);
    EXPECT_EQ(0, byName["plain.txt"]->isHidden);
    EXPECT_NE(0u, byName["plain.txt"]->modified.lowSeconds);

    FileSystemEntry missing;
    missing.Set((folder / "missing").c_str(), local);
    // A missing folder is a failure and not merely an empty listing.
    EXPECT_FALSE(local.Enumerate(missing, records, true, nullptr, 0));
}

TEST(LocalFileSystemPosixTest, PathTextsAndLinks)
{
    LocalFileSystemPosix local;
    const std::string home = local.HomeFolder();
    // Gives the relative case a known base. The current folder is shared by the whole process, so
    // the old value is put back right after the loop.
    const std::string previous = FileSystem::SetCurrentFolder("/work/current");
    struct AbsoluteCase
    {
        const char* path;
        std::string expected;
    };
    const AbsoluteCase absolutes[] = {
        {"/already/absolute", "/already/absolute"},
        {"~/docs/file", home + "/docs/file"},
        {"relative/name", "/work/current/relative/name"},
    };
    for (const AbsoluteCase& c : absolutes)
        EXPECT_EQ(c.expected, local.ToAbsolutePath(c.path)) << c.path;
    FileSystem::SetCurrentFolder(previous.c_str());
    EXPECT_TRUE(local.IsAbsolutePath("/a"));
    EXPECT_FALSE(local.IsAbsolutePath("a/b"));
    EXPECT_FALSE(local.IsAbsolutePath(nullptr));

    struct ParentCase
    {
        const char* path;
        bool has;
        const char* parent;
    };
    const ParentCase parents[] = {
        {"/a/b/c", true, "/a/b"}, {"a\\b\\c", true, "a/b"}, {"/a/b//", true, "/a"}, {"name", false, ""}, {"/top", true, ""},
    };
    // Trailing separators go before the last name is cut, so /a/b// gives /a, and backslashes come
    // back as forward slashes. A leading separator is enough for a parent: /top has one, name does
    // not.
    for (const ParentCase& c : parents)
    {
        // Starts as junk to show that GetParent writes the text in each case, also when it answers
        // false.
        std::string parent = "junk";
        EXPECT_EQ(c.has, local.GetParent(c.path, parent)) << c.path;
        EXPECT_EQ(c.parent, parent) << c.path;
    }
    EXPECT_STREQ("c", local.GetFileName("/a/b/c"));
    EXPECT_STREQ("c", local.GetFileName("a\\b\\c"));
    EXPECT_STREQ("plain", local.GetFileName("plain"));

    ScratchFolder folder;
    const std::string file = folder.Write("file.txt", {'f'});
    std::filesystem::create_symlink(file, folder / "link");
    FileSystemEntry link;
    link.Set((folder / "link").c_str(), local);
    FileSystemEntry target;
    EXPECT_TRUE(local.ResolveLink(link, target));
    EXPECT_EQ(file, target.GetPath());
    FileSystemEntry plain;
    plain.Set(file.c_str(), local);
    // A path that is not a link resolves to itself, so callers need not test for a link first.
    EXPECT_TRUE(local.ResolveLink(plain, target));
    EXPECT_EQ(file, target.GetPath());
    // A target too long to keep is not resolved.
    const std::string longTarget(1500, 't');
    // A link only stores text, so its target need not exist. The 1500 characters are more than the
    // 1039 an entry can hold.
    std::filesystem::create_symlink(longTarget, folder / "longlink");
    link.Set((folder / "longlink").c_str(), local);
    EXPECT_FALSE(local.ResolveLink(link, target));
}

TEST(LocalFileSystemPosixTest, FileIsInUseWhileAnotherHolderLocksIt)
{
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "tree/nested");
    const std::string file = folder.Write("tree/nested/held.bin", {'h'});
    LocalFileSystemPosix local;
    FileSystemEntry entry;
    entry.Set(file.c_str(), local);
    FileSystemEntry tree;
    tree.Set((folder / "tree").c_str(), local);
    EXPECT_FALSE(local.IsInUse(entry));
    EXPECT_FALSE(local.IsInUse(tree));

    const int holder = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // flock ties the lock to this one opening of the file and not to the process, so a second
    // opening meets the lock even within the same process. A record lock set with fcntl would not
    // do, since those never conflict inside one process.
    ASSERT_EQ(0, flock(holder, LOCK_EX));
    EXPECT_TRUE(local.IsInUse(entry));
    // The folder counts as in use because of a file two levels further down.
    EXPECT_TRUE(local.IsInUse(tree));
    // This is the only descriptor for that opening, so closing it drops the lock without an
    // explicit unlock.
    close(holder);
    EXPECT_FALSE(local.IsInUse(entry));

    FileSystemEntry missing;
    missing.Set((folder / "missing").c_str(), local);
    EXPECT_FALSE(local.IsInUse(missing));
}

TEST(LocalFileSystemPosixTest, UserFoldersComeFromHome)
{
    ScratchFolder folder;
    std::filesystem::create_directories(folder / ".config");
    // Only the last level is missing, so UserConfigFolder has a single folder to make and a single
    // line to print.
    const std::string config = folder / ".config/nuvra3d";
    {
        ScopedEnvironment home("HOME", folder.Path().c_str());
        // Built after HOME has changed, so the checks hold whether the variable is read on
        // construction or on each call.
        LocalFileSystemPosix local;
        ConsoleCapture capture;
        EXPECT_EQ(config, local.UserConfigFolder());
        ASSERT_EQ(1u, capture.lines.size());
        EXPECT_EQ("Creating user config folder: " + config + "\n", capture.lines[0].text);
        struct stat status;
        ASSERT_EQ(0, stat(config.c_str(), &status));
        // The mask keeps the permission bits and drops the file type. 0700 leaves the folder to
        // its owner alone.
        EXPECT_EQ(0700u, status.st_mode & 0777u);
        EXPECT_EQ(config, local.UserConfigFolder());
        EXPECT_EQ(1u, capture.lines.size()) << "the second call prints nothing";

        EXPECT_EQ(config + "/Caches", local.TemporaryCacheFolder());
        EXPECT_TRUE(std::filesystem::is_directory(config + "/Caches"));
        EXPECT_EQ("", local.LastErrorText());
    }
    {
        ScopedEnvironment home("HOME", nullptr);
        LocalFileSystemPosix local;
        EXPECT_EQ("", local.UserConfigFolder());
        EXPECT_EQ("", local.TemporaryCacheFolder());
    }

    LocalFileSystemPosix local;
    // The setter is static and also reaches the handler built before the call. The last part of
    // the path is cut off, so /opt/game/Game.app gives /opt/game, and the data and managed folders
    // are built on that.
    LocalFileSystemPosix::SetApplicationPath("/opt/game/Game.app");
    EXPECT_EQ("/opt/game", local.ApplicationContentsPath());
    EXPECT_EQ("/opt/game/Data", local.DataFolder());
    EXPECT_EQ("/opt/game/Data/Managed", local.ManagedFolder());
    // The static path outlives this test, so it is replaced here and does not leave /opt/game
    // behind for later ones.
    LocalFileSystemPosix::SetApplicationPath("");
    EXPECT_EQ("Data", local.DataFolder());
}
