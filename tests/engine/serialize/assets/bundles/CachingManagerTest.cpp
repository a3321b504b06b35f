/*
 * Checks the disk cache for downloaded bundles against real files in a temporary library folder.
 * Tests of start-up and eviction write entry folders by hand, fix the clock, and only then call
 * EnableDiskCache, which recreates the manager and waits for its index. Download tests enable the
 * cache first and push a built container through a web stream, then look at the Shared and Temp
 * folders for what was committed or cleaned up. File locks taken with flock play the part of other
 * users of the cache.
 */
#include "engine/serialize/assets/CachingManager.h"
#include "engine/serialize/assets/FileStream.h"
#include "engine/core/Utilities/Hash128.h"
#include "engine/serialize/assets/WebStream.h"
#include "tests/engine/serialize/assets/bundles/BundleTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// A fixed time makes the expiry limits exact: an entry can sit right on the limit or one past it,
// whatever the machine's clock says.
constexpr uint64_t kNow = 2000000000;

uint64_t FixedClock()
{
    return kNow;
}

// Takes the expected digest from the sha1sum tool, so folder names are not checked against the
// engine's own hashing. The text sits between single quotes in a shell command and so must contain
// none itself. A missing tool or a short read gives an empty string.
std::string Sha1Hex(const std::string& text)
{
    // printf '%s' adds no newline, which would otherwise become part of the hashed text.
    const std::string command = "printf '%s' '" + text + "' | sha1sum";
    FILE* pipe = popen(command.c_str(), "r");
    char digest[41] = {};
    if (pipe == nullptr || fread(digest, 1, 40, pipe) != 40)
        digest[0] = 0;
    if (pipe != nullptr)
        pclose(pipe);
    return digest;
}

// Replaces any earlier content. The stream is a temporary, so the file is flushed and closed
// before the function returns and the cache can read it at once.
void WriteText(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Gives an empty string for a file that cannot be opened, so a missing file shows up as a failed
// comparison.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CachingManagerTest : public BundleStreamTest
{
protected:
    std::string Shared() const { return m_Folder + "/NuvraCache/Shared"; }

    // An entry folder with one 100-byte file and its info file.
    void MakeEntry(const std::string& name, uint64_t lastUse)
    {
        WriteText(Shared() + "/" + name + "/data", std::string(100, 'x'));
        // The layout is a negative first line, the last use, the number of names, then one name
        // per line.
        WriteText(Shared() + "/" + name + "/__info", Format("-1\n%llu\n1\ndata\n", (unsigned long long)lastUse));
    }
};

TEST_F(CachingManagerTest, EntryFolderNameHashesTheLastUrlComponentAndTheVersion)
{
    Hash128 hash;
    for (int i = 0; i < 16; ++i)
        hash.bytes[i] = uint8_t(0xA0 + i);
    // A zero hash adds nothing to the hashed text, a query is cut off, and a set hash is appended
    // as lower-case hex: bytes A0 to AF turn hero.bundle into hero.bundlea0a1...af.
    EXPECT_EQ(Cache::GetEntryFolderName("http://cdn.example/bundles/hero.bundle", Hash128()), Sha1Hex("hero.bundle"));
    EXPECT_EQ(Cache::GetEntryFolderName("http://cdn.example/bundles/hero.bundle?v=7&x=1", Hash128()),
              Sha1Hex("hero.bundle"));
    EXPECT_EQ(Cache::GetEntryFolderName("hero.bundle", hash),
              Sha1Hex("hero.bundlea0a1a2a3a4a5a6a7a8a9aaabacadaeaf"));
}

TEST_F(CachingManagerTest, StartExpiresOldEntriesAndIndexesTheRestOldestFirst)
{
    // The clock and the entries have to be in place before EnableDiskCache, because expiry and
    // indexing happen while the cache starts.
    SetCacheClock(&FixedClock);
    // An age of exactly kExpirationDelay is still kept; one more is expired.
    MakeEntry("kept", kNow - Cache::kExpirationDelay);
    MakeEntry("expired", kNow - Cache::kExpirationDelay - 1);
    MakeEntry("newer", kNow - 10);
    // An older info format (first line not negative) is unreadable: indexed as the oldest.
    WriteText(Shared() + "/oldformat/__info", "1\n5\n0\n");
    // This is the info file of the whole Shared folder, not of an entry. Its 123 must be gone
    // after the start, replaced by a time counted from kNow.
    WriteText(Shared() + "/__info", "123\n1\n0\n");
    // A temporary folder of a writer that still holds its lock survives, an abandoned one goes.
    WriteText(m_Folder + "/NuvraCache/Temp/abandoned/__lock", "");
    WriteText(m_Folder + "/NuvraCache/Temp/busy/__lock", "");
    // A flock lock belongs to the open file, not to the process, so the cache's own attempt to
    // lock this file is refused although it runs in the same process. The descriptor stays open
    // until the index is ready, since closing it drops the lock.
    const int lockFile = open((m_Folder + "/NuvraCache/Temp/busy/__lock").c_str(), O_RDONLY);
    ASSERT_GE(lockFile, 0);
    ASSERT_EQ(flock(lockFile, LOCK_EX), 0);
    EnableDiskCache();
    close(lockFile);
    Cache& cache = *GetCachingManager().GetCurrentCache();
    EXPECT_TRUE(GetCachingManager().IsReady());
    EXPECT_FALSE(fs::exists(Shared() + "/expired"));
    EXPECT_TRUE(fs::exists(Shared() + "/kept"));
    EXPECT_FALSE(fs::exists(m_Folder + "/NuvraCache/Temp/abandoned"));
    EXPECT_TRUE(fs::exists(m_Folder + "/NuvraCache/Temp/busy"));
    std::vector<std::string> indexed = cache.GetIndexedFolders();
    // The index holds full paths; only the folder names are compared, in index order.
    for (std::string& path : indexed)
        path = fs::path(path).filename().string();
    EXPECT_EQ(indexed, (std::vector<std::string>{"oldformat", "kept", "newer"}));
    // Both 100-byte files and the two entry info files.
    EXPECT_EQ(cache.GetBytesUsed(), 200 + 2 * int64_t(ReadText(Shared() + "/kept/__info").size()) + 6);
    // The refreshed expiration time; the oldest last use is the unreadable entry's 0.
    EXPECT_EQ(ReadText(Shared() + "/__info"), Format("%llu\n1\n0\n", (unsigned long long)(kNow + Cache::kExpirationDelay)));
}

// With the limit set to exactly the bytes in use, a single further byte forces an eviction. The
// oldest entry is locked, so the next oldest goes, and its 100 bytes and more are enough to leave
// the newest alone.
TEST_F(CachingManagerTest, FreeSpaceEvictsOldestFirstSkippingFoldersInUse)
{
    SetCacheClock(&FixedClock);
    MakeEntry("a-oldest", kNow - 300);
    MakeEntry("b-middle", kNow - 200);
    MakeEntry("c-newest", kNow - 100);
    EnableDiskCache();
    Cache& cache = *GetCachingManager().GetCurrentCache();
    EXPECT_TRUE(cache.FreeSpace(1 << 30));
    const int64_t used = cache.GetBytesUsed();
    cache.SetMaximumSpace(used);
    // Locking a file inside the entry is what marks the folder as in use. The lock has to last
    // until FreeSpace(1) has returned.
    const int held = open((Shared() + "/a-oldest/data").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_TRUE(cache.FreeSpace(1));
    close(held);
    EXPECT_TRUE(fs::exists(Shared() + "/a-oldest"));
    EXPECT_FALSE(fs::exists(Shared() + "/b-middle"));
    EXPECT_TRUE(fs::exists(Shared() + "/c-newest"));
    // The lock is released by now, so the refusal comes from size alone: ten times the limit
    // cannot fit even in an empty cache.
    EXPECT_FALSE(cache.FreeSpace(used * 10));
}

TEST_F(CachingManagerTest, EntryInfoReadsAtMostTheNamesPresent)
{
    struct Case
    {
        const char* text;
        bool ok;
        // Names expected in the list, also when the read fails: those read before the failure stay
        // in it.
        size_t names;
    };
    // A count of 3 with two names fails but leaves both, a count of 1 stops after the first, and a
    // huge count fails after the one name present. A first line that is not negative is refused
    // before any name is read.
    const Case cases[] = {
        {"-1\n42\n2\na\nb\n", true, 2},  {"-1\n42\n3\na\nb\n", false, 2}, {"-1\n42\n1\na\nb\n", true, 1},
        {"-1\n42\n0\na\n", true, 0},     {"-1\n42\n2\n", false, 0},       {"7\n42\n1\na\n", false, 0},
        {"-1\n42\n999999999999\na\n", false, 1},
    };
    for (const Case& c : cases)
    {
        WriteText(m_Folder + "/e/__info", c.text);
        uint64_t lastUse = 0;
        std::vector<std::string> names;
        EXPECT_EQ(Cache::ReadEntryInfo(m_Folder + "/e", lastUse, &names), c.ok) << c.text;
        EXPECT_EQ(names.size(), c.names) << c.text;
    }
}

TEST_F(CachingManagerTest, FolderSizeFollowsNoFolderLinks)
{
    WriteText(m_Folder + "/tree/a", std::string(10, 'a'));
    WriteText(m_Folder + "/tree/sub/b", std::string(20, 'b'));
    WriteText(m_Folder + "/elsewhere/big", std::string(1000, 'c'));
    // Following the link would add the 1000 bytes of the other folder to the expected 10 + 20.
    fs::create_directory_symlink(m_Folder + "/elsewhere", m_Folder + "/tree/link");
    EXPECT_EQ(GetFolderSize((m_Folder + "/tree").c_str()), 30);
    // A path to a file instead of a folder counts as 0.
    EXPECT_EQ(GetFolderSize((m_Folder + "/tree/a").c_str()), 0);
}

TEST_F(CachingManagerTest, NoLibraryFolderMeansNoDiskCache)
{
    const fs::path working = fs::current_path();
    // Working inside the temporary folder exposes a cache wrongly created at a relative path: it
    // would appear as the NuvraCache folder checked for at the end.
    fs::current_path(m_Folder);
    EXPECT_EQ(GetCachingPath("", false), "");
    EXPECT_EQ(GetCachingPath("Temp", true), "");
    EXPECT_EQ(GetCachingManager().GetCurrentCache(), nullptr);
    // A cached download still works, from memory.
    BundleStreamWriter writer;
    writer.AddFile("CAB-nocache", NoiseBytes(5000, 1));
    WebStream* stream = FeedAll(writer.Build(), 4096, 0, "http://x/nocache");
    EXPECT_FALSE(stream->HasError()) << stream->GetError();
    EXPECT_EQ(stream->GetFileStream()->Kind(), FileStream::kKindCompressedMemory);
    stream->Release();
    EXPECT_FALSE(fs::exists(m_Folder + "/NuvraCache"));
    // Goes back before TearDown deletes the folder that is the current directory.
    fs::current_path(working);
}

// Runs a compressed and a stored container through the cache. While the stream is held, its files
// already lie in the final entry folder, and they remain there after its release.
TEST_F(CachingManagerTest, CachedDownloadCommitsIntoItsEntryFolder)
{
    EnableDiskCache();
    for (bool compressed : {true, false})
    {
        SCOPED_TRACE(compressed);
        BundleStreamWriter writer;
        writer.SetCompressed(compressed);
        writer.AddFile("CAB-cached", NoiseBytes(300000, 4));
        writer.AddFile("CAB-cached.resS", NoiseBytes(1000, 5));
        // The last URL components differ, so the two passes fill two entries, which the index
        // count at the end relies on.
        const std::string url = compressed ? "http://cdn/x/cached.bundle?v=1" : "http://cdn/x/stored.bundle";
        // The stored container holds over 301000 bytes and so arrives in at least seven pieces,
        // with writing spread over several calls. The checksum of the files is passed along and
        // must match.
        WebStream* stream = FeedAll(writer.Build(), 50000, writer.FilesCrc(), url.c_str());
        ASSERT_FALSE(stream->HasError()) << stream->GetError();
        EXPECT_TRUE(stream->IsDone());
        FileStream* files = stream->GetFileStream();
        EXPECT_EQ(files->Kind(), compressed ? FileStream::kKindCompressedDiskCache : FileStream::kKindUncompressedDiskCache);
        const std::string entry = Shared() + "/" + Cache::GetEntryFolderName(url, Hash128());
        EXPECT_EQ(files->GetFolder(), entry);
        EXPECT_EQ(ReadText(entry + "/__info").substr(0, 3), "-1\n");
        // The count line comes first, then the names in the order they were added to the
        // container.
        EXPECT_NE(ReadText(entry + "/__info").find("\n2\nCAB-cached\nCAB-cached.resS\n"), std::string::npos);
        EXPECT_FALSE(fs::exists(entry + "/__lock"));
        EXPECT_EQ(FileBytes(files->GetEntries()[0].path), NoiseBytes(300000, 4));
        stream->Release();
        // The cache keeps it after the stream is gone.
        EXPECT_TRUE(fs::exists(entry + "/CAB-cached.resS"));
    }
    EXPECT_EQ(GetCachingManager().GetCurrentCache()->GetIndexedFolders().size(), 2u);
    // Nothing may be left in Temp once both downloads are committed.
    EXPECT_TRUE(fs::is_empty(m_Folder + "/NuvraCache/Temp"));
}

TEST_F(CachingManagerTest, DamagedCachedDownloadLeavesNoFolders)
{
    EnableDiskCache();
    BundleStreamWriter writer;
    writer.SetCompressed(false);
    writer.AddFile("CAB-damaged", NoiseBytes(400000, 8));
    std::vector<uint8_t> container = writer.Build();
    // The cut takes the end of the stored file's data, yet the last piece is still marked final,
    // so the stream ends before the file has its full length.
    container.resize(container.size() - 1000);
    WebStream* stream = FeedAll(container, 100000, 0, "http://cdn/damaged");
    EXPECT_EQ(stream->GetError(), "Bad file length.");
    EXPECT_EQ(stream->GetFileStream()->Kind(), FileStream::kKindUncompressedDiskCache);
    // The folders are checked only after the release, when the stream no longer holds its files.
    stream->Release();
    EXPECT_TRUE(fs::is_empty(m_Folder + "/NuvraCache/Temp"));
    EXPECT_FALSE(fs::exists(Shared() + "/" + Cache::GetEntryFolderName("http://cdn/damaged", Hash128())));
}

TEST_F(CachingManagerTest, FullCacheOnTheFirstChunkContinuesInMemory)
{
    EnableDiskCache();
    // The limit is far below the 20000 bytes of noise. Pieces of 100000 bytes deliver the whole
    // container in one call, so the cache is found full on the first chunk.
    GetCachingManager().GetCurrentCache()->SetMaximumSpace(1000);
    BundleStreamWriter writer;
    writer.AddFile("CAB-full", NoiseBytes(20000, 6));
    WebStream* stream = FeedAll(writer.Build(), 100000, 0, "http://cdn/full");
    ASSERT_FALSE(stream->HasError()) << stream->GetError();
    EXPECT_EQ(stream->GetFileStream()->Kind(), FileStream::kKindCompressedMemory);
    // The cleared cache URL shows that the stream has given up caching, not just failed once.
    EXPECT_TRUE(stream->GetCacheURL().empty());
    EXPECT_EQ(FileBytes(stream->GetFileStream()->GetEntries()[0].path), NoiseBytes(20000, 6));
    stream->Release();
    // Temp may never have been made, and is_empty throws for a missing path, so existence is
    // tested first.
    EXPECT_TRUE(!fs::exists(m_Folder + "/NuvraCache/Temp") || fs::is_empty(m_Folder + "/NuvraCache/Temp"));
}
} // namespace
