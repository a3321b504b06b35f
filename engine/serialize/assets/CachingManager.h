// The asset-bundle cache on the device: <library folder>/"NuvraCache"/"Shared"/<entry> folders,
// each one bundle version with its files and an "__info" file (the marker -1, the last-use time,
// the file names), the root "__info" ("%llu\n%d\n%llu\n": expiration time, format 1, oldest
// last-use time) and temporary download folders under "NuvraCache"/"Temp". A thread reads the
// index at start-up; entries unused for 150 days expire; with a space limit the oldest entries
// not in use are evicted first.
//
// The library folder is set by the host at start (`SetCacheLibraryFolder`). Without one there is
// no disk cache: every cache path is empty and downloads stay in memory.
//
// Ownership: one `CachingManager` (`GetCachingManager` creates it on first use), which owns the
// current `Cache`; `DestroyCachingManager` stops the index thread and frees both. Threads: the
// index and bytes used are guarded by the cache's mutex; the index thread takes it per entry,
// the main and decompression threads when they free space or record entries. Folder and file
// contents are outside data: counts and names read from them are bounded by the bytes present.
#pragma once

#include "engine/core/Threads/Mutex.h"
#include "engine/core/Threads/Thread.h"

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct Hash128;

// The platform's library folder for the cache; empty (the default) means no disk cache.
void SetCacheLibraryFolder(std::string_view folder);
std::string GetCacheLibraryFolder();
// The player's library folder on this platform: "$XDG_DATA_HOME/nuvra-player", else
// "$HOME/.local/share/nuvra-player"; empty when neither variable holds an absolute path.
std::string DefaultCacheLibraryFolder();
// Seconds since 1970; tests may replace the clock (null restores the system clock).
using CacheClock = uint64_t (*)();
void SetCacheClock(CacheClock clock);
uint64_t CacheNow();

// <root> for an empty sub-path without create; otherwise <root>/<sub-path>, created with its
// parents when asked. Empty when there is no root or creation failed.
std::string GetCachingPath(const std::string& subPath, bool create);
// The sizes of the files below a folder (0 for anything else); folder links are not followed.
int64_t GetFolderSize(const char* path);

class Cache
{
public:
    static constexpr int32_t kExpirationDelay = 12960000;
    static constexpr int64_t kUnlimitedSpace = 9223372036854775807LL;

    Cache();
    // Stops the index thread and waits for it.
    ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // Reads the root info and starts the index thread over <root>/<folder name>.
    void Start(const char* folderName);
    // Asks the index thread to stop and waits for it.
    void Stop();
    bool IsIndexReady() const { return m_IndexReady.load(); }
    void WaitForIndex();

    std::string GetPath(const std::string& entryName, bool create) const;
    static std::string GetEntryFolderName(const std::string& url, const Hash128& hash);
    // The length of the text written, 0 when the file could not be written whole.
    uint64_t WriteEntryInfo(const std::string& entryFolder, const std::vector<std::string>& names) const;
    static bool ReadEntryInfo(const std::string& entryFolder, uint64_t& lastUse, std::vector<std::string>* names);
    void AddEntry(const std::string& entryFolder, int64_t size);
    void TouchEntry(const std::string& entryFolder, uint64_t time);
    bool FreeSpace(int64_t needed);
    bool MoveIntoPlace(const std::string& temporaryFolder, const std::string& entryFolder);

    int64_t GetBytesUsed() const;
    int64_t GetMaximumSpace() const;
    void SetMaximumSpace(int64_t bytes);
    uint64_t GetExpirationTime() const { return m_ExpirationTime.load(); }
    // The indexed entry folders, oldest first.
    std::vector<std::string> GetIndexedFolders() const;
    const std::string& GetFolderName() const { return m_FolderName; }
    // Rewrites the root info file (expiration time, format 1, oldest last-use time).
    void WriteRootInfo(uint64_t expiration) const;

private:
    friend class CachingManager;

    struct Entry
    {
        std::string path;
        int64_t size;
        uint64_t lastUse;
        bool operator<(const Entry& other) const { return lastUse < other.lastUse; }
    };

    static void* ReadIndexThread(void* self);
    uint64_t OldestLastUseLocked() const;

    std::string m_FolderName;
    std::atomic<uint64_t> m_ExpirationTime{2147483647};
    int64_t m_BytesUsed = 0;
    int64_t m_MaximumSpace = kUnlimitedSpace;
    Thread m_IndexThread;
    mutable Mutex m_Mutex;
    std::atomic<bool> m_IndexReady{true};
    std::multiset<Entry> m_Index;
};

class CachingManager
{
public:
    CachingManager();
    ~CachingManager();
    CachingManager(const CachingManager&) = delete;
    CachingManager& operator=(const CachingManager&) = delete;

    // Replaces the current cache by a new "Shared" cache, cleans "Temp" of folders not in use.
    void Init();
    // Null when there is no library folder.
    Cache* GetCurrentCache() const { return m_Cache; }
    // A new <root>/"Temp"/<32 hex digits> folder; empty when it could not be made.
    std::string NewTempFolder();
    bool IsReady() const { return m_Ready.load() == 1; }

private:
    Cache* m_Cache = nullptr;
    std::atomic<int32_t> m_Ready{0};
};

// Creates and starts the manager on first use.
CachingManager& GetCachingManager();
// Null before the first use.
CachingManager* GetCachingManagerPtr();
void DestroyCachingManager();
