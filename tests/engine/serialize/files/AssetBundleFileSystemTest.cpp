/*
 * Checks how paths starting with archive:/ are redirected to real files, and how a FileSystemEntry
 * ends up with a handler and a path. AddRedirect stores a target under a normalized key and mounts
 * the handler on the registry; an entry built afterwards is bound to whatever the lookup gives at
 * that moment. Paths without a redirect, and redirects that go in circles, end on the local
 * handler. The fixture gives each test its own registry, while the last test uses the process-wide
 * one in a separate process.
 */
#include "engine/serialize/files/AssetBundleFileSystem.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/serialize/files/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
// A registry of its own with a memory file system (mounted by the tests that need it) and a
// redirect handler serving it.
class AssetBundleFileSystemTest : public testing::Test
{
protected:
    // Members are initialized in the order of their declaration: the registry needs the memory
    // file system, and the redirect handler needs the registry's address.
    AssetBundleFileSystemTest()
        : m_Memory(new MemoryFileSystem("mem:/")), m_Registry(nullptr, m_Memory), m_Archive(&m_Registry)
    {
    }

    // Binds the entry to this fixture's registry instead of the process-wide one.
    FileSystemEntry Entry(const char* path) { return FileSystemEntry(path, m_Registry); }

    MemoryFileSystem* m_Memory; // owned by the registry
    FileSystem m_Registry;
    AssetBundleFileSystem m_Archive; // unmounts itself before the registry goes
};

TEST_F(AssetBundleFileSystemTest, KeysDropThePrefixAndTheSlashesAfterIt)
{
    const struct
    {
        const char* path;
        const char* key;
    } cases[] = {
        {"archive:/CAB-1/res", "CAB-1/res"},
        {"archive:///CAB-1/res", "CAB-1/res"},
        {"archive:CAB-1/res", "archive:CAB-1/res"}, // not the prefix
        {"//CAB-1/res", "CAB-1/res"},
        {"archive:/Cab-1/Res", "Cab-1/Res"}, // case is kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetBundleFileSystem::MakeKey(c.path), c.key) << c.path;
    EXPECT_TRUE(m_Archive.ClaimsPath("archive:/x"));
    EXPECT_FALSE(m_Archive.ClaimsPath("archive:x"));
    EXPECT_EQ(m_Archive.ToAbsolutePath("x/y"), "archive:/x/y");
    EXPECT_EQ(m_Archive.ToAbsolutePath("archive:/x"), "archive:/x");
    EXPECT_STREQ(m_Archive.Name(), "ArchiveRedirect");
}

TEST_F(AssetBundleFileSystemTest, RedirectsBindEntriesToTheRealFileUntilRemoved)
{
    // Mounts the memory file system, without which mem:/ paths would go to the local handler.
    m_Registry.AcquireMemoryFileSystem();
    {
        // The scope ends the writing entry before any redirect points to its file.
        FileSystemEntry file = Entry("mem:/bundle/res");
        ASSERT_TRUE(m_Memory->Open(file, kFileWrite));
        uint64_t count = 0;
        ASSERT_TRUE(m_Memory->Write(file, 5, "bytes", &count));
        ASSERT_TRUE(m_Memory->Close(file));
    }

    // Before the first redirect the handler is not mounted: the local file system answers.
    EXPECT_FALSE(m_Archive.IsMounted());
    FileSystemEntry before = Entry("archive:/CAB-1/res");
    EXPECT_EQ(before.GetHandler(), m_Registry.LocalHandler());
    EXPECT_STREQ(before.GetPath(), "archive:/CAB-1/res");

    ASSERT_TRUE(m_Archive.AddRedirect("archive:/CAB-1/res", "mem:/bundle/res"));
    EXPECT_TRUE(m_Archive.IsMounted());
    EXPECT_EQ(m_Registry.FindHandler("archive:/anything"), &m_Archive);
    EXPECT_EQ(before.GetHandler(), m_Registry.LocalHandler()); // bound before: kept

    // Spelled with three slashes, yet it finds the redirect added with one, because both give the
    // same key.
    FileSystemEntry entry = Entry("archive:///CAB-1/res");
    EXPECT_EQ(entry.GetHandler(), m_Memory);
    EXPECT_STREQ(entry.GetPath(), "mem:/bundle/res");
    EXPECT_EQ(entry.Size(), 5u);
    // A copy takes over the resolved handler and path.
    FileSystemEntry copy(entry);
    EXPECT_EQ(copy.GetHandler(), m_Memory);
    EXPECT_STREQ(copy.GetPath(), "mem:/bundle/res");

    // A path without a redirect is claimed but falls through to the local handler unchanged.
    FileSystemEntry other = Entry("archive:/CAB-1/other");
    EXPECT_EQ(other.GetHandler(), m_Registry.LocalHandler());
    EXPECT_STREQ(other.GetPath(), "archive:/CAB-1/other");
    EXPECT_FALSE(other.Exists());

    // Removal affects later lookups; the handler itself stays mounted even with its table empty.
    m_Archive.RemoveRedirect("archive:/CAB-1/res");
    EXPECT_TRUE(m_Archive.IsMounted());
    std::string real;
    EXPECT_FALSE(m_Archive.GetRedirect("archive:/CAB-1/res", real));
    FileSystemEntry after = Entry("archive:/CAB-1/res");
    EXPECT_EQ(after.GetHandler(), m_Registry.LocalHandler());
    EXPECT_STREQ(after.GetPath(), "archive:/CAB-1/res");
    m_Archive.RemoveRedirect("archive:/CAB-1/res"); // absent: nothing happens

    // With the memory file system unmounted the same redirect lands on the local handler.
    ASSERT_TRUE(m_Archive.AddRedirect("archive:/CAB-1/res", "mem:/bundle/res"));
    // The redirect still supplies the mem:/ path, but no mounted handler claims that path any
    // more.
    m_Registry.ReleaseMemoryFileSystem();
    FileSystemEntry unmounted = Entry("archive:/CAB-1/res");
    EXPECT_EQ(unmounted.GetHandler(), m_Registry.LocalHandler());
    EXPECT_STREQ(unmounted.GetPath(), "mem:/bundle/res");
}

TEST_F(AssetBundleFileSystemTest, RedirectToALocalFileReadsIt)
{
    std::string folder = testing::TempDir() + "archiveXXXXXX";
    // mkdtemp overwrites the six X characters in place, so it needs the string's writable buffer.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/data.resS";
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    fputs("local", file);
    fclose(file);

    // The first target is a path that must not win; adding the same key again succeeds and
    // replaces it.
    ASSERT_TRUE(m_Archive.AddRedirect("archive:/CAB-2/data.resS", "/nowhere"));
    ASSERT_TRUE(m_Archive.AddRedirect("archive:/CAB-2/data.resS", path.c_str())); // replaces
    FileSystemEntry entry = Entry("archive:/CAB-2/data.resS");
    EXPECT_EQ(entry.GetHandler(), m_Registry.LocalHandler());
    EXPECT_EQ(std::string(entry.GetPath()), path);
    EXPECT_TRUE(entry.Exists());
    EXPECT_EQ(entry.Size(), 5u);

    // The file goes first, since rmdir removes only empty folders.
    unlink(path.c_str());
    rmdir(folder.c_str());
}

TEST_F(AssetBundleFileSystemTest, ReservedKeysAndLoopsAreHarmless)
{
    // The table's own marker keys cannot be stored.
    EXPECT_FALSE(m_Archive.AddRedirect("archive:/", "/x"));
    // Extra slashes are stripped, so this is the same empty key as in the line above.
    EXPECT_FALSE(m_Archive.AddRedirect("archive:///", "/x"));
    EXPECT_FALSE(m_Archive.AddRedirect("archive:/<>", "/x"));
    // A refused redirect must not mount the handler as a side effect.
    EXPECT_FALSE(m_Archive.IsMounted());
    m_Archive.RemoveRedirect("archive:/<>");
    std::string real;
    EXPECT_FALSE(m_Archive.GetRedirect("archive:/", real));

    // A redirect onto itself, or a cycle, ends on the local handler.
    ASSERT_TRUE(m_Archive.AddRedirect("archive:/a", "archive:/a"));
    // Resolving b leads to c and back to b, so the lookup has to stop by itself; otherwise this
    // test would never finish.
    ASSERT_TRUE(m_Archive.AddRedirect("archive:/b", "archive:/c"));
    ASSERT_TRUE(m_Archive.AddRedirect("archive:/c", "archive:/b"));
    for (const char* path : {"archive:/a", "archive:/b"})
    {
        FileSystemEntry entry = Entry(path);
        EXPECT_EQ(entry.GetHandler(), m_Registry.LocalHandler()) << path;
    }
}

TEST_F(AssetBundleFileSystemTest, ConcurrentRedirectsAndLookups)
{
    // Mounted before the threads start, so a redirected lookup can reach the memory handler from
    // the first round on.
    m_Registry.AcquireMemoryFileSystem();
    // Mismatches are counted in the reader thread and checked once on the main thread.
    std::atomic<int> wrong{0};
    std::thread writer([&] {
        // The keys run from k0 to k6, and every third round removes the one just added. As 3 and 7
        // share no factor, each key is both added and removed in the course of the loop.
        for (int i = 0; i < 500; ++i)
        {
            const std::string key = "archive:/k" + std::to_string(i % 7);
            m_Archive.AddRedirect(key.c_str(), "mem:/real");
            if (i % 3 == 0)
                m_Archive.RemoveRedirect(key.c_str());
        }
    });
    std::thread reader([&] {
        for (int i = 0; i < 500; ++i)
        {
            const std::string key = "archive:/k" + std::to_string(i % 7);
            FileSystemEntry entry = Entry(key.c_str());
            const std::string path = entry.GetPath();
            // Either the redirect was there (memory handler, real path) or it was not.
            const bool redirected = entry.GetHandler() == m_Memory && path == "mem:/real";
            // Any mixture, such as the real path with the local handler, counts as wrong: an entry
            // must see a redirect completely or not at all.
            const bool plain = entry.GetHandler() == m_Registry.LocalHandler() && path == key;
            if (!redirected && !plain)
                ++wrong;
        }
    });
    // Both threads use the fixture's members, so they must end before the memory file system is
    // released and the fixture is destroyed.
    writer.join();
    reader.join();
    EXPECT_EQ(wrong.load(), 0);
    m_Registry.ReleaseMemoryFileSystem();
}

TEST(ArchiveRedirectTest, ProcessWideInstanceMountsOnTheProcessRegistry)
{
    // A fresh process: bundle tests of this executable use the process-wide instance before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test binary anew for the child, so the shared instance has
    // no redirects yet. The conditions run from left to right: the unmounted state is checked
    // before AddRedirect changes it. The exit code carries the result back to the parent process.
    EXPECT_EXIT(
        {
            CreateFileSystem();
            AssetBundleFileSystem& archive = GetArchiveRedirect();
            const bool ok = &archive == &GetArchiveRedirect() && !archive.IsMounted() &&
                            FileSystemEntry("archive:/x").GetHandler() == GetFileSystem()->LocalHandler() &&
                            archive.AddRedirect("archive:/x", "/real/x") && archive.IsMounted() &&
                            GetFileSystem()->FindHandler("archive:/x") == &archive &&
                            std::string(FileSystemEntry("archive:/x").GetPath()) == "/real/x";
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
} // namespace
