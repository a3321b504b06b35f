/*
 * Checks the in-memory file system: how paths become keys, how open files share or refuse each
 * other, and what creating, deleting, listing, moving and mounting do to the tree. Each test has a
 * registry of its own, so no files pass from one test to the next. Small helpers write, read and
 * list in one call; where a handle must stay open across another operation, the tests keep the
 * entry and call the handler directly. The last test runs two threads against one tree.
 */
#include "engine/serialize/files/MemoryFileSystem.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Files/FileEnumerationRecord.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A registry of its own with the memory file system mounted.
class MemoryFileSystemTest : public testing::Test
{
protected:
    // The registry takes the handler over and deletes it, so the fixture has no delete. The
    // acquisition in the body is what mounts it, and the destructor gives back exactly that one.
    MemoryFileSystemTest() : m_Memory(new MemoryFileSystem("mem:/")), m_Registry(nullptr, m_Memory)
    {
        m_Registry.AcquireMemoryFileSystem();
    }
    ~MemoryFileSystemTest() override { m_Registry.ReleaseMemoryFileSystem(); }

    // Binds the path to the fixture's registry and not to the process-wide one. Each call makes a
    // new entry with no open handle, so two entries for one path behave like two users of the
    // file.
    FileSystemEntry Entry(const char* path) { return FileSystemEntry(path, m_Registry); }

    bool WriteFile(const char* path, const std::string& bytes, int mode = kFileWrite)
    {
        FileSystemEntry entry = Entry(path);
        if (!m_Memory->Open(entry, mode))
            return false;
        uint64_t count = 0;
        // A write that reports success but stores fewer bytes counts as a failure.
        const bool written = m_Memory->Write(entry, bytes.size(), bytes.data(), &count) && count == bytes.size();
        // Close stands first so that it runs even after a failed write; a file left open for
        // writing would refuse the opens that follow.
        return m_Memory->Close(entry) && written;
    }

    // "<fail>" when the file cannot be opened for reading.
    std::string ReadFile(const char* path)
    {
        FileSystemEntry entry = Entry(path);
        if (!m_Memory->Open(entry, kFileRead))
            return "<fail>";
        std::string bytes(size_t(m_Memory->Size(entry)), '\0');
        uint64_t count = 0;
        m_Memory->Read(entry, bytes.size(), bytes.data(), &count);
        m_Memory->Close(entry);
        // Cuts the string to what was really read, so a short read shows up as missing text and
        // not as zero bytes.
        bytes.resize(size_t(count));
        return bytes;
    }

    // Puts success, order and kind into one list that a single comparison covers: a failed call
    // adds "<fail>" in front, and folders get a slash at the end.
    std::vector<std::string> List(const char* path, bool recursive, uint32_t flags = 0)
    {
        DynamicArray<FileEnumerationRecord> records(kMemFile);
        FileSystemEntry entry = Entry(path);
        std::vector<std::string> paths;
        if (!m_Memory->Enumerate(entry, records, recursive, nullptr, flags))
            paths.push_back("<fail>");
        for (size_t i = 0; i < records.size(); ++i)
            paths.push_back(std::string(records[i].path) + (records[i].isDirectory ? "/" : ""));
        return paths;
    }

    // Has to stay declared before `m_Registry`, whose constructor receives it.
    MemoryFileSystem* m_Memory; // owned by the registry
    FileSystem m_Registry;
};

using Paths = std::vector<std::string>;

TEST_F(MemoryFileSystemTest, PathsNameKeysWithoutCaseAndEdgeSlashes)
{
    // The part up to and including the prefix goes, then slashes at both ends, and letters become
    // lower case. Double slashes inside a path stay, so "a//b" and "a/b" are different files. The
    // root has the empty key.
    const struct
    {
        const char* path;
        const char* key;
    } cases[] = {
        {"mem:/A/b.txt", "a/b.txt"},
        {"mem:a/B.TXT/", "a/b.txt"},
        {"mem:///Bundle/File", "bundle/file"},
        {"data/mem:/x", "x"},   // everything up to the prefix goes
        {"a/Mem:/x", "a/mem:/x"}, // the prefix itself is matched with its case
        {"Plain/Path/", "plain/path"},
        {"mem:/a//b", "a//b"},
        {"mem:/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_Memory->MakeKey(c.path), c.key) << c.path;

    ASSERT_TRUE(WriteFile("mem:/A/b.txt", "bytes"));
    // A different spelling from the one used for writing, with the same key "a/b.txt", so it must
    // reach the same five bytes.
    FileSystemEntry other = Entry("mem:a/B.TXT/");
    EXPECT_EQ(other.GetHandler(), m_Memory);
    EXPECT_TRUE(other.Exists());
    EXPECT_EQ(other.Size(), 5u);
    EXPECT_EQ(ReadFile("mem:a/B.TXT/"), "bytes");
    // A path is absolute only when the prefix stands at its start, while the handler claims a path
    // that has the prefix further in.
    EXPECT_TRUE(m_Memory->IsAbsolutePath("mem:x"));
    EXPECT_FALSE(m_Memory->IsAbsolutePath("x/mem:/y"));
    EXPECT_TRUE(m_Memory->ClaimsPath("x/mem:/y"));
    EXPECT_EQ(m_Memory->ToAbsolutePath("a/b"), "mem:/a/b");
}

TEST_F(MemoryFileSystemTest, WriteReadSeekAndLengthThroughEntries)
{
    FileSystemEntry entry = Entry("mem:/f.bin");
    ASSERT_TRUE(m_Memory->Open(entry, kFileReadWrite));
    EXPECT_EQ(entry.GetError(), kFileErrorNone);
    // Long enough to cross two block ends.
    std::string bytes(20000, '\0');
    // The letters repeat every 26 bytes, which does not divide a power of two, so bytes taken from
    // the wrong block would differ. Offset 8190 is 26 * 315 and holds 'a', which makes the five
    // bytes read below "abcde".
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + i % 26);
    uint64_t count = 0;
    ASSERT_TRUE(m_Memory->Write(entry, bytes.size(), bytes.data(), &count));
    EXPECT_EQ(count, 20000u);
    EXPECT_EQ(m_Memory->Position(entry), 20000u);
    EXPECT_EQ(m_Memory->Size(entry), 20000u);

    ASSERT_TRUE(m_Memory->Seek(entry, 8190, kSeekBegin));
    char got[5] = {};
    ASSERT_TRUE(m_Memory->Read(entry, 5, got, &count));
    EXPECT_EQ(std::string(got, 5), bytes.substr(8190, 5));
    // The file has 20000 bytes, and seeking beyond its end is refused instead of extending it.
    EXPECT_FALSE(m_Memory->Seek(entry, 20001, kSeekBegin));
    ASSERT_TRUE(m_Memory->SetLength(entry, 10));
    EXPECT_TRUE(m_Memory->Close(entry));
    EXPECT_EQ(entry.GetHandle(), nullptr);
    // Closing twice is reported as a failure, and the position of a closed entry is 0.
    EXPECT_FALSE(m_Memory->Close(entry));
    EXPECT_EQ(m_Memory->Position(entry), 0u);
    EXPECT_EQ(ReadFile("mem:/f.bin"), bytes.substr(0, 10));
    // The size is still answered after Close, since it can be found through the path.
    EXPECT_EQ(entry.Size(), 10u);

    // Append goes to the end; write empties the file first.
    ASSERT_TRUE(WriteFile("mem:/f.bin", "++", kFileAppend));
    EXPECT_EQ(ReadFile("mem:/f.bin"), bytes.substr(0, 10) + "++");
    ASSERT_TRUE(WriteFile("mem:/f.bin", "new"));
    EXPECT_EQ(ReadFile("mem:/f.bin"), "new");

    // Without an open file every accessor operation fails.
    FileSystemEntry closed = Entry("mem:/f.bin");
    // `count` still holds 5 from the read above, so the 0 expected next proves that a failed read
    // resets it.
    EXPECT_FALSE(m_Memory->Read(closed, 1, got, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(m_Memory->Write(closed, 1, "x", &count));
    EXPECT_FALSE(m_Memory->Seek(closed, 0, kSeekBegin));
    EXPECT_FALSE(m_Memory->SetLength(closed, 0));
}

// A file open for writing refuses every further open, even for reading, whereas files open for
// reading accept more readers and also one writer.
TEST_F(MemoryFileSystemTest, FileOpenForWritingRefusesFurtherOpens)
{
    ASSERT_TRUE(WriteFile("mem:/busy", "old"));
    FileSystemEntry writer = Entry("mem:/busy");
    ASSERT_TRUE(m_Memory->Open(writer, kFileReadWrite));
    EXPECT_TRUE(writer.IsInUse());

    for (int mode : {kFileWrite, kFileReadWrite, kFileAppend, kFileRead})
    {
        SCOPED_TRACE(mode);
        // Spelled in another case to show that the refusal belongs to the file and not to the text
        // of the path.
        FileSystemEntry again = Entry("mem:/BUSY");
        // A value put there beforehand, so that an error code left alone can be told from one that
        // Open has set. A refused open does not say why through the entry.
        again.SetError(7);
        EXPECT_FALSE(m_Memory->Open(again, mode));
        EXPECT_EQ(again.GetError(), 7); // untouched
        EXPECT_EQ(again.GetHandle(), nullptr);
    }
    EXPECT_TRUE(m_Memory->Close(writer));
    EXPECT_FALSE(Entry("mem:/busy").IsInUse());

    // Readers share the file; a writer may still join them.
    FileSystemEntry reader1 = Entry("mem:/busy");
    FileSystemEntry reader2 = Entry("mem:/busy");
    ASSERT_TRUE(m_Memory->Open(reader1, kFileRead));
    ASSERT_TRUE(m_Memory->Open(reader2, kFileRead));
    // Being in use means open for writing; two readers do not count.
    EXPECT_FALSE(Entry("mem:/busy").IsInUse());
    FileSystemEntry joiner = Entry("mem:/busy");
    ASSERT_TRUE(m_Memory->Open(joiner, kFileReadWrite));
    EXPECT_TRUE(Entry("mem:/busy").IsInUse());
    // The writer closes first and the readers after it, so the file must become free again
    // although it was not the writer that left last.
    for (FileSystemEntry* open : {&joiner, &reader1, &reader2})
        EXPECT_TRUE(m_Memory->Close(*open));
    EXPECT_FALSE(Entry("mem:/busy").IsInUse()); // the last close leaves it idle
    EXPECT_TRUE(WriteFile("mem:/busy", "next"));

    // Missing files do not open for reading; folders never open for writing.
    FileSystemEntry missing = Entry("mem:/missing");
    EXPECT_FALSE(m_Memory->Open(missing, kFileRead));
    // The failed open for reading must not have created the file.
    EXPECT_FALSE(Entry("mem:/missing").Exists());
    ASSERT_TRUE(Entry("mem:/folder").CreateDirectory());
    FileSystemEntry folder = Entry("mem:/folder");
    EXPECT_FALSE(m_Memory->Open(folder, kFileWrite));
    // An empty string and not "<fail>": opening a folder for reading succeeds, and its size is 0.
    EXPECT_EQ(ReadFile("mem:/folder"), ""); // a folder reads as empty
    FileSystemEntry root = Entry("mem:/");
    EXPECT_FALSE(m_Memory->Open(root, kFileWrite));
}

TEST_F(MemoryFileSystemTest, CreateAndDeleteFilesAndFolders)
{
    EXPECT_TRUE(Entry("mem:/a/x").CreateFile());
    EXPECT_FALSE(Entry("mem:/A/X").CreateFile()); // exists
    // Shares its first letter with the folder "a" but is not inside it. The recursive delete below
    // must leave it alone, which a plain comparison of key beginnings would not.
    EXPECT_TRUE(Entry("mem:/ab").CreateFile());
    EXPECT_TRUE(Entry("mem:/a").CreateDirectory()); // parents are never required
    // The slash at the end does not make a different key, so the folder exists already.
    EXPECT_FALSE(Entry("mem:/a/").CreateDirectory());
    EXPECT_TRUE(Entry("mem:/a").IsExistingFolder());
    EXPECT_FALSE(Entry("mem:/a/x").IsDirectory());
    EXPECT_EQ(Entry("mem:/a/x").Size(), 0u);

    // A refused delete must leave both the folder and its content in place.
    EXPECT_FALSE(Entry("mem:/a").Delete(false)); // a/x is inside
    EXPECT_TRUE(Entry("mem:/a/x").Exists());
    EXPECT_TRUE(Entry("mem:/a").Delete(true));
    EXPECT_FALSE(Entry("mem:/a/x").Exists());
    EXPECT_FALSE(Entry("mem:/a").Exists());
    EXPECT_TRUE(Entry("mem:/ab").Exists());

    ASSERT_TRUE(Entry("mem:/a").CreateDirectory());
    EXPECT_TRUE(Entry("mem:/a").Delete(false)); // only ab besides it
    EXPECT_TRUE(Entry("mem:/ab").Delete(false));
    EXPECT_FALSE(Entry("mem:/ab").Delete(false));
    // The root cannot be deleted, even recursively.
    EXPECT_FALSE(Entry("mem:/").Delete(true));
    ASSERT_TRUE(Entry("mem:/c").CreateFile());
    FileSystemEntry c = Entry("mem:/c");
    EXPECT_FALSE(m_Memory->DeleteAll(c)); // never acts
    EXPECT_TRUE(c.Exists());

    std::string parent;
    ASSERT_TRUE(Entry("mem:/p").CreateDirectory());
    // The answer is true only for a parent that exists in the tree: "mem:/p" was created and
    // "mem:/r" was not. The parent comes back with the prefix.
    EXPECT_TRUE(m_Memory->GetParent("mem:/p/q", parent));
    EXPECT_EQ(parent, "mem:/p");
    EXPECT_FALSE(m_Memory->GetParent("mem:/r/q", parent));
    EXPECT_STREQ(m_Memory->GetFileName("mem:/p/q.txt"), "q.txt");
}

TEST_F(MemoryFileSystemTest, EnumerateListsChildrenInKeyOrder)
{
    // Chosen for their sort order: '.' comes before '/', and '/' before 'b', so "a.b" falls
    // between the folder "a" and its children, and "ab" after them. The file "a/x/y" lies below
    // another file, which is allowed because parents are not checked.
    for (const char* path : {"mem:/a/x", "mem:/a/x/y", "mem:/ab", "mem:/a.b", "mem:/a/w", "mem:/a/.hidden"})
        ASSERT_TRUE(Entry(path).CreateFile()) << path;
    ASSERT_TRUE(Entry("mem:/a").CreateDirectory());
    ASSERT_TRUE(Entry("mem:/a/sub").CreateDirectory());

    EXPECT_EQ(List("mem:/a", false), (Paths{"mem:/a/.hidden", "mem:/a/sub/", "mem:/a/w", "mem:/a/x"}));
    // The query is written in upper case with a slash at the end, but the paths returned are in
    // key form. Recursion adds "a/x/y", which the plain listing leaves out.
    EXPECT_EQ(List("mem:/A/", true), (Paths{"mem:/a/.hidden", "mem:/a/sub/", "mem:/a/w", "mem:/a/x", "mem:/a/x/y"}));
    // Results follow the form of the query: without the prefix in the path there is none in the
    // records.
    EXPECT_EQ(List("a", false), (Paths{"a/.hidden", "a/sub/", "a/w", "a/x"})); // bare keys
    EXPECT_EQ(List("mem:/a", false, kEnumerateDropFiles), (Paths{"mem:/a/sub/"}));
    // The flags combine: the first removes "sub" and the second ".hidden".
    EXPECT_EQ(List("mem:/a", false, kEnumerateDropFolders | kEnumerateDropDotNames), (Paths{"mem:/a/w", "mem:/a/x"}));
    // Only the top level appears, and "a" is among it because it was created as a folder.
    EXPECT_EQ(List("mem:/", false), (Paths{"mem:/a/", "mem:/a.b", "mem:/ab"}));
    EXPECT_EQ(List("mem:/nothing", false), (Paths{"<fail>"}));
}

// An open handle belongs to the bytes it was opened on, while a path belongs to the tree. Moves
// and replacements change what a path finds and leave handles on their old bytes.
TEST_F(MemoryFileSystemTest, MoveHandsTheBytesOverAndOpenFilesKeepTheirs)
{
    ASSERT_TRUE(WriteFile("mem:/src", "source"));
    ASSERT_TRUE(WriteFile("mem:/dst", "old destination"));
    FileSystemEntry reader = Entry("mem:/dst");
    ASSERT_TRUE(m_Memory->Open(reader, kFileRead));

    FileSystemEntry src = Entry("mem:/src");
    FileSystemEntry dst = Entry("mem:/DST");
    // The destination exists and is open for reading; neither prevents the move.
    ASSERT_TRUE(m_Memory->Move(src, dst));
    EXPECT_FALSE(Entry("mem:/src").Exists());
    EXPECT_EQ(ReadFile("mem:/dst"), "source");
    // The reader opened before the move still reads the replaced bytes.
    char got[32] = {};
    uint64_t count = 0;
    ASSERT_TRUE(m_Memory->Read(reader, sizeof(got), got, &count));
    EXPECT_EQ(std::string(got, size_t(count)), "old destination");
    EXPECT_TRUE(m_Memory->Close(reader));

    // A mover's open file follows the bytes, not the path.
    FileSystemEntry open = Entry("mem:/dst");
    ASSERT_TRUE(m_Memory->Open(open, kFileRead));
    FileSystemEntry moved = Entry("mem:/moved");
    // The source entry itself is open here, and it still reads its bytes after its path has been
    // given up.
    ASSERT_TRUE(m_Memory->Move(open, moved));
    ASSERT_TRUE(m_Memory->Read(open, sizeof(got), got, &count));
    EXPECT_EQ(std::string(got, size_t(count)), "source");
    EXPECT_TRUE(m_Memory->Close(open));
    EXPECT_EQ(ReadFile("mem:/moved"), "source");

    // Refused: a missing source, a folder, the same file, a destination being written.
    ASSERT_TRUE(Entry("mem:/dir").CreateDirectory());
    ASSERT_TRUE(WriteFile("mem:/other", "o"));
    FileSystemEntry writer = Entry("mem:/other");
    // Kept open through the loop below, because it is the open writer that makes "mem:/other" a
    // refused destination.
    ASSERT_TRUE(m_Memory->Open(writer, kFileWrite));
    const struct
    {
        const char* from;
        const char* to;
    } refused[] = {{"mem:/none", "mem:/x"}, {"mem:/dir", "mem:/x"}, {"mem:/moved", "mem:/MOVED/"},
                   {"mem:/moved", "mem:/other"}, {"mem:/moved", "mem:/dir"}};
    // "mem:/MOVED/" has the same key as the source, so that pair asks to move a file onto itself.
    for (const auto& r : refused)
    {
        FileSystemEntry from = Entry(r.from);
        FileSystemEntry to = Entry(r.to);
        EXPECT_FALSE(m_Memory->Move(from, to)) << r.from << " -> " << r.to;
    }
    EXPECT_TRUE(m_Memory->Close(writer));
    // None of the refusals may have cost the source its content.
    EXPECT_EQ(ReadFile("mem:/moved"), "source");
    // The handler offers no copy of its own: an existing source is refused too.
    EXPECT_FALSE(m_Memory->Copy(moved, dst));
}

// Deleting takes the path away at once, but the bytes live on until the reader closes.
TEST_F(MemoryFileSystemTest, DeletedFileStaysReadableWhileOpen)
{
    ASSERT_TRUE(WriteFile("mem:/gone", "still here"));
    FileSystemEntry reader = Entry("mem:/gone");
    ASSERT_TRUE(m_Memory->Open(reader, kFileRead));
    ASSERT_TRUE(Entry("mem:/gone").Delete(false));
    EXPECT_FALSE(Entry("mem:/gone").Exists());
    char got[16] = {};
    uint64_t count = 0;
    ASSERT_TRUE(m_Memory->Read(reader, sizeof(got), got, &count));
    EXPECT_EQ(std::string(got, size_t(count)), "still here");
    EXPECT_TRUE(m_Memory->Close(reader));
}

TEST_F(MemoryFileSystemTest, SetFileCapacityGivesFreshSingleBlockData)
{
    ASSERT_TRUE(WriteFile("mem:/cap", "previous"));
    FileSystemEntry reader = Entry("mem:/cap");
    ASSERT_TRUE(m_Memory->Open(reader, kFileRead));
    // Puts new, empty data behind the path even though a reader has the file open. The path then
    // shows 0 bytes, while the reader keeps the 8 bytes of "previous".
    ASSERT_TRUE(m_Memory->SetFileCapacity("mem:/cap", 64));
    EXPECT_EQ(Entry("mem:/cap").Size(), 0u);
    EXPECT_EQ(m_Memory->Size(reader), 8u); // the open file keeps the old bytes
    EXPECT_TRUE(m_Memory->Close(reader));
    // The capacity is a reservation and not a limit: 100 bytes fit into a file prepared for 64.
    ASSERT_TRUE(WriteFile("mem:/cap", std::string(100, 'z')));
    EXPECT_EQ(ReadFile("mem:/cap"), std::string(100, 'z'));

    ASSERT_TRUE(m_Memory->SetFileCapacity("mem:/new/file", 16)); // made when missing
    EXPECT_FALSE(Entry("mem:/new/file").IsDirectory());
    // The root is not a file and cannot be given a capacity.
    EXPECT_FALSE(m_Memory->SetFileCapacity("mem:/", 16));
}

// Acquisitions are counted, and the handler stays mounted until the last one is released. The
// fixture's constructor holds the first.
TEST_F(MemoryFileSystemTest, MountedOnlyWhileAcquired)
{
    EXPECT_EQ(Entry("mem:/x").GetHandler(), m_Memory);
    EXPECT_EQ(m_Registry.AcquireMemoryFileSystem(), m_Memory);
    // Gives back the second acquisition, so the handler must still answer.
    m_Registry.ReleaseMemoryFileSystem();
    EXPECT_EQ(Entry("mem:/x").GetHandler(), m_Memory);
    ASSERT_TRUE(WriteFile("mem:/kept", "k"));
    // Gives back the fixture's own acquisition, the last one, so the same path now falls to the
    // local handler.
    m_Registry.ReleaseMemoryFileSystem();
    EXPECT_EQ(Entry("mem:/x").GetHandler(), m_Registry.LocalHandler());
    // Restores the count that the fixture's destructor expects to release, and mounts the same
    // object again with its files.
    m_Registry.AcquireMemoryFileSystem(); // the fixture releases it again
    EXPECT_EQ(ReadFile("mem:/kept"), "k"); // contents survive unmounting
}

TEST_F(MemoryFileSystemTest, TwoThreadsKeepTheTreeConsistent)
{
    constexpr int kRounds = 200;
    // The threads only count and the checks run after both have joined, so no assertion has to
    // work across threads.
    std::atomic<int> sharedWrites{0};
    std::atomic<int> failures{0};
    // Each thread mixes a private file, a shared file, short-lived files and listings, so that one
    // thread changes the tree while the other walks it.
    auto work = [&](int id) {
        const std::string own = "mem:/t" + std::to_string(id) + "/file";
        for (int i = 0; i < kRounds; ++i)
        {
            const std::string text = std::to_string(id) + ":" + std::to_string(i);
            // No other thread touches this file, so any failure here means that work elsewhere in
            // the tree disturbed it.
            if (!WriteFile(own.c_str(), text) || ReadFile(own.c_str()) != text)
                ++failures;
            // Both threads contend for one file: an open either succeeds alone or is refused.
            FileSystemEntry shared = Entry("mem:/shared");
            // A refusal is expected when the other thread has the file open, so it is not counted
            // as a failure. Append mode keeps the bytes already there, so each successful round
            // adds one.
            if (m_Memory->Open(shared, kFileAppend))
            {
                uint64_t count = 0;
                m_Memory->Write(shared, 1, "s", &count);
                m_Memory->Close(shared);
                ++sharedWrites;
            }
            // Thread and round are both in the name, as in "1_0", so the threads cannot collide
            // and both the create and the delete must succeed.
            const std::string scratch = "mem:/scratch/" + std::to_string(id) + "_" + std::to_string(i);
            FileSystemEntry entry = Entry(scratch.c_str());
            if (!entry.CreateFile() || !entry.Delete(false))
                ++failures;
            // The result is dropped; what matters is that the walk runs while files come and go.
            List("mem:/", true);
        }
    };
    std::thread first(work, 1);
    std::thread second(work, 2);
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
    // One byte per successful open: a lost or doubled append would make the size differ from the
    // count.
    EXPECT_EQ(Entry("mem:/shared").Size(), uint64_t(sharedWrites.load()));
    // Without this, a run in which every shared open was refused would compare 0 with 0 and pass.
    EXPECT_GE(sharedWrites.load(), 1);
    // The scratch files are gone, and no folders show up because creating a file does not create
    // its parents.
    EXPECT_EQ(List("mem:/", true), (Paths{"mem:/shared", "mem:/t1/file", "mem:/t2/file"}));
}
} // namespace
