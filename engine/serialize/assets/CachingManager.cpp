/*
 * Keeps downloaded bundles on disk together with an index in memory ordered by last use.
 * `GetCachingManager` builds the manager, whose `Init` starts a `Cache`; the cache's thread then
 * walks the entry folders, deletes expired ones and records the rest. `WriteEntryInfo` and
 * `ReadEntryInfo` agree on the text of an entry's `__info`, and the last-use time in it decides
 * both expiry and the order in which `FreeSpace` evicts. Paths derive from the library folder,
 * which has to be set before the manager is first asked for.
 */
#include "engine/serialize/assets/CachingManager.h"

#include "engine/core/Files/FileAccessor.h"
#include "engine/core/Files/FileAccessorHandler.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/HexUtilities.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/core/Utilities/Hash128.h"
#include "engine/serialize/assets/internal/Sha1Digest.h"
#include "engine/serialize/files/FileOperations.h"

#include <sys/random.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace
{
// Two locks: the manager's creation (held while it starts up) comes before a cache's mutex, the
// settings (library folder, clock) after it.
struct CacheGlobals
{
    Mutex managerLock;
    Mutex lock;
    std::string libraryFolder;
    CacheClock clock = nullptr;
    CachingManager* manager = nullptr;
};

// The object is placed in a static buffer and never destroyed, so its mutexes still work when
// teardown code asks for the manager late.
CacheGlobals& GetCacheGlobals()
{
    alignas(CacheGlobals) static unsigned char storage[sizeof(CacheGlobals)];
    static CacheGlobals* const globals = new (storage) CacheGlobals;
    return *globals;
}

// The lines of a text file, empty lines dropped.
std::vector<std::string> ReadCacheInfoLines(const std::string& path)
{
    std::string text;
    std::vector<std::string> lines;
    if (!ReadWholeFile(path.c_str(), text))
        return lines;
    size_t begin = 0;
    while (begin < text.size())
    {
        // A last line without a newline counts too: `end` becomes the text size and the next
        // `begin` lies past it, which ends the loop.
        size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        if (end > begin)
            lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

// Trailing text is accepted, so "12abc" gives 12; no digits or a number out of range gives false.
// `errno` is cleared first because strtoll sets it only on failure. `value` is written in either
// case: 0 without digits, the nearest limit on overflow.
bool ParseCacheNumber(const std::string& text, long long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return end != text.c_str() && errno == 0;
}

void StopCachingManagerAtTeardown(void*)
{
    DestroyCachingManager();
}

const int s_CachingManagerTeardownRegistered =
    RegisterRuntimeStaticChained(0, nullptr, StopCachingManagerAtTeardown, 0, nullptr);
} // namespace

std::string DefaultCacheLibraryFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as unset, and HOME is tried next.
    if (data != nullptr && data[0] == '/')
        return AppendPathName(data, "nuvra-player");
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return AppendPathName(AppendPathName(home, ".local/share"), "nuvra-player");
    return std::string();
}

void SetCacheLibraryFolder(std::string_view folder)
{
    CacheGlobals& globals = GetCacheGlobals();
    Mutex::AutoLock lock(globals.lock);
    globals.libraryFolder.assign(folder.data(), folder.size());
    ConvertBackslashes(globals.libraryFolder);
}

std::string GetCacheLibraryFolder()
{
    CacheGlobals& globals = GetCacheGlobals();
    Mutex::AutoLock lock(globals.lock);
    return globals.libraryFolder;
}

void SetCacheClock(CacheClock clock)
{
    CacheGlobals& globals = GetCacheGlobals();
    Mutex::AutoLock lock(globals.lock);
    globals.clock = clock;
}

uint64_t CacheNow()
{
    CacheClock clock;
    {
        // The pointer is copied under the lock and called after its release, so a replaced clock
        // may itself use the cache settings.
        CacheGlobals& globals = GetCacheGlobals();
        Mutex::AutoLock lock(globals.lock);
        clock = globals.clock;
    }
    return clock != nullptr ? clock() : uint64_t(std::time(nullptr));
}

std::string GetCachingPath(const std::string& subPath, bool create)
{
    const std::string library = GetCacheLibraryFolder();
    // No library folder, no cache: never a "NuvraCache" in the working folder.
    if (library.empty())
        return std::string();
    const std::string root = AppendPathName(library, "NuvraCache");
    if (subPath.empty() && !create)
        return root;
    const std::string path = AppendPathName(root, subPath);
    if (create)
    {
        FileSystem* registry = GetFileSystem();
        if (registry == nullptr)
            return std::string();
        // Success is judged by the folder's presence afterwards, so a folder that already existed
        // is fine.
        registry->CreateDirectoryRecursive(path.c_str());
        if (!FolderExists(path.c_str()))
            return std::string();
    }
    return path;
}

int64_t GetFolderSize(const char* path)
{
    if (!FolderExists(path))
        return 0;
    std::set<std::string> children;
    ListFolder(path, children);
    int64_t size = 0;
    for (const std::string& child : children)
    {
        FileSystemEntry entry(child.c_str());
        // Links to files are skipped like links to folders: data outside the folder is not
        // counted, and a link cycle cannot make the recursion endless.
        if (entry.IsSymbolicLink())
            continue;
        if (entry.IsDirectory())
            size += GetFolderSize(child.c_str());
        else
            size += int64_t(FileSize(child.c_str()));
    }
    return size;
}

Cache::Cache() = default;

Cache::~Cache()
{
    // Has to happen before the members go: `m_Index` and `m_Mutex`, which the index thread uses,
    // are destroyed before `m_IndexThread`.
    Stop();
}

void Cache::Stop()
{
    // A finished index thread is joined too: nothing else reaps it.
    m_IndexThread.WaitForExit(true);
    m_IndexReady = true;
}

// Lets the scan run to its end, without the quit request that `Stop` makes.
void Cache::WaitForIndex()
{
    m_IndexThread.WaitForExit(false);
}

void Cache::Start(const char* folderName)
{
    // Set first, because `GetPath` builds the path of the root info from it.
    m_FolderName = folderName;
    m_ExpirationTime = CacheNow() + kExpirationDelay;
    const std::vector<std::string> lines = ReadCacheInfoLines(AppendPathName(GetPath("", false), "__info"));
    long long value = 0;
    // The stored time wins over the default of now plus 12960000 seconds (150 days), which stays
    // when the file is missing or its first line is no number.
    if (!lines.empty() && ParseCacheNumber(lines[0], value))
        m_ExpirationTime = uint64_t(value);
    // Cleared before the thread runs; done later, it could overwrite the true stored by a thread
    // that finished quickly.
    m_IndexReady = false;
    {
        Mutex::AutoLock lock(m_Mutex);
        m_BytesUsed = 0;
        m_Index.clear();
    }
    m_IndexThread.SetName("ReadCacheIndex");
    m_IndexThread.Run(&Cache::ReadIndexThread, this);
}

void* Cache::ReadIndexThread(void* self)
{
    Cache& cache = *static_cast<Cache*>(self);
    std::set<std::string> entries;
    const std::string folder = cache.GetPath("", false);
    if (!folder.empty())
        ListFolder(folder.c_str(), entries);
    for (const std::string& entry : entries)
    {
        // Tested between entries, so `Stop` waits only for the entry in hand and the root info
        // written below.
        if (cache.m_IndexThread.IsQuitSignaled())
            break;
        FileSystemEntry fileEntry(entry.c_str());
        if (fileEntry.IsDirectory() && !fileEntry.IsSymbolicLink())
            cache.AddEntry(entry, GetFolderSize(entry.c_str()));
    }
    {
        Mutex::AutoLock lock(cache.m_Mutex);
        if (!folder.empty())
            cache.WriteRootInfo(cache.m_ExpirationTime);
    }
    cache.m_IndexReady = true;
    return nullptr;
}

std::string Cache::GetPath(const std::string& entryName, bool create) const
{
    if (GetCacheLibraryFolder().empty())
        return std::string();
    return GetCachingPath(entryName.empty() ? m_FolderName : AppendPathName(m_FolderName, entryName), create);
}

// The name is the SHA-1, as 40 hex digits, of the URL's last path component cut at '?', followed
// by the 32 hex digits of a non-zero hash. For "bundles/level?v=2" and a zero hash, "level" is
// digested. The directory takes no part, so URLs that differ only there share a folder for the
// same hash.
std::string Cache::GetEntryFolderName(const std::string& url, const Hash128& hash)
{
    std::string text = GetLastPathNameComponent(url);
    const size_t query = text.find('?');
    if (query != std::string::npos)
        text.resize(query);
    if (!hash.IsZero())
        text += BytesToHexString(hash.bytes, 16);
    unsigned char digest[20] = {};
    NuvraSha1Digest(text.data(), text.size(), digest);
    return BytesToHexString(digest, sizeof(digest));
}

// For the names a and b at time 1000 the lines are -1, 1000, 2, a and b, and the result is 14. The
// text is never empty, so 0 can only mean failure; a short write counts as one.
uint64_t Cache::WriteEntryInfo(const std::string& entryFolder, const std::vector<std::string>& names) const
{
    std::string text = Format("-1\n%" PRIu64 "\n%d\n", CacheNow(), int(names.size()));
    for (const std::string& name : names)
        text += name + "\n";
    const std::string path = AppendPathName(entryFolder, "__info");
    FileAccessor file;
    if (!file.Open(path.c_str(), kFileWrite))
        return 0;
    SetPathFlags(path.c_str(), 10, 10);
    uint64_t written = 0;
    const bool ok = file.Write(text.size(), text.data(), &written) && written == text.size();
    file.Close();
    return ok ? text.size() : 0;
}

// `lastUse` is set once the marker is negative and a second line exists, even if the result is
// then false, so callers have to test the result. Without `names` only the presence of the count
// line is checked.
bool Cache::ReadEntryInfo(const std::string& entryFolder, uint64_t& lastUse, std::vector<std::string>* names)
{
    const std::vector<std::string> lines = ReadCacheInfoLines(AppendPathName(entryFolder, "__info"));
    long long marker = 0;
    long long time = 0;
    if (lines.size() < 2 || !ParseCacheNumber(lines[0], marker) || marker >= 0)
        return false;
    ParseCacheNumber(lines[1], time);
    lastUse = uint64_t(time);
    if (names == nullptr)
        return lines.size() >= 3;
    if (lines.size() < 3)
        return false;
    long long count = 0;
    ParseCacheNumber(lines[2], count);
    // Three lines precede the names, so a file of five lines holds two. A count of 5 then yields
    // both names and false, a count of 1 the first name and true.
    const size_t present = lines.size() - 3;
    if (present == 0)
        return false;
    if (count <= 0)
    {
        names->clear();
        return true;
    }
    // The count is outside data: never more names than the file holds.
    if (uint64_t(count) > present)
    {
        names->assign(lines.begin() + 3, lines.end());
        return false;
    }
    names->assign(lines.begin() + 3, lines.begin() + 3 + count);
    return true;
}

void Cache::AddEntry(const std::string& entryFolder, int64_t size)
{
    uint64_t lastUse = 0;
    // Unreadable info counts as last use 0: the entry does not expire here, but sorts as the
    // oldest and is the first candidate for eviction.
    if (!ReadEntryInfo(entryFolder, lastUse, nullptr))
        lastUse = 0;
    const uint64_t now = CacheNow();
    // The times are unsigned: without the middle test a clock below the delay would make the
    // subtraction wrap and expire entries wrongly. At now 20000000 the limit is 7040000, so a last
    // use of 7000000 is deleted and one of 7040000 stays.
    if (lastUse > 0 && now > uint64_t(kExpirationDelay) && lastUse < now - kExpirationDelay)
    {
        DeletePath(entryFolder.c_str());
        return;
    }
    Mutex::AutoLock lock(m_Mutex);
    m_BytesUsed += size;
    m_Index.insert(Entry{entryFolder, size, lastUse});
}

// Elements of a multiset cannot be changed in place, as that would break its order, so the entry
// is copied, erased and inserted again with the new time. The search by path is linear, and an
// unknown folder is ignored. The `__info` on disk is not rewritten.
void Cache::TouchEntry(const std::string& entryFolder, uint64_t time)
{
    Mutex::AutoLock lock(m_Mutex);
    for (auto it = m_Index.begin(); it != m_Index.end(); ++it)
    {
        if (it->path == entryFolder)
        {
            Entry entry = *it;
            m_Index.erase(it);
            entry.lastUse = time;
            m_Index.insert(entry);
            return;
        }
    }
}

// Walks from the oldest entry and stops once enough is free. With a limit of 100, 90 used and 30
// needed, evicting entries of 15 and 10 leaves 65 used and ends the loop. The mutex is held
// through the deletions, so other threads wait for them.
bool Cache::FreeSpace(int64_t needed)
{
    Mutex::AutoLock lock(m_Mutex);
    if (m_MaximumSpace - m_BytesUsed >= needed)
        return true;
    for (auto it = m_Index.begin(); it != m_Index.end() && m_MaximumSpace - m_BytesUsed < needed;)
    {
        // An entry that is in use or cannot be deleted keeps its place and its bytes, and the walk
        // goes on to newer ones; the result can therefore still be false.
        if (FolderExists(it->path.c_str()) && !IsPathInUse(it->path.c_str()) && DeletePath(it->path.c_str()))
        {
            m_BytesUsed -= it->size;
            it = m_Index.erase(it);
        }
        else
            ++it;
    }
    return m_MaximumSpace - m_BytesUsed >= needed;
}

// Neither the index nor the bytes used change here; recording the entry is a separate step.
bool Cache::MoveIntoPlace(const std::string& temporaryFolder, const std::string& entryFolder)
{
    if (!MovePath(temporaryFolder.c_str(), entryFolder.c_str(), kMoveReplaceDestination))
        return false;
    SetPathFlags(entryFolder.c_str(), 1, 0);
    return true;
}

int64_t Cache::GetBytesUsed() const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_BytesUsed;
}

int64_t Cache::GetMaximumSpace() const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_MaximumSpace;
}

// Lowering the limit evicts nothing by itself; `FreeSpace` applies it when next called.
void Cache::SetMaximumSpace(int64_t bytes)
{
    Mutex::AutoLock lock(m_Mutex);
    m_MaximumSpace = bytes;
}

std::vector<std::string> Cache::GetIndexedFolders() const
{
    Mutex::AutoLock lock(m_Mutex);
    std::vector<std::string> folders;
    for (const Entry& entry : m_Index)
        folders.push_back(entry.path);
    return folders;
}

uint64_t Cache::OldestLastUseLocked() const
{
    return m_Index.empty() ? 0 : m_Index.begin()->lastUse;
}

// The caller has to hold `m_Mutex`, since the index is read here without locking. A missing cache
// folder is not created; the call then writes nothing.
void Cache::WriteRootInfo(uint64_t expiration) const
{
    const std::string folder = GetPath("", false);
    if (folder.empty() || !FolderExists(folder.c_str()))
        return;
    const std::string text = Format("%llu\n%d\n%llu\n", (unsigned long long)expiration, 1,
                                    (unsigned long long)OldestLastUseLocked());
    const std::string path = AppendPathName(folder, "__info");
    WriteWholeFile(path.c_str(), text.data(), text.size());
    SetPathFlags(path.c_str(), 10, 10);
}

CachingManager::CachingManager() = default;

CachingManager::~CachingManager()
{
    delete m_Cache;
}

void CachingManager::Init()
{
    // Deleting the old cache joins its index thread before a new one scans the same folder.
    delete m_Cache;
    m_Cache = nullptr;
    const std::string root = GetCachingPath("", false);
    if (!root.empty())
    {
        Cache* cache = new Cache();
        const std::string shared = AppendPathName(root, "Shared");
        // An existing cache gets a fresh expiration time, which `Start` reads back. The index is
        // still empty, so the oldest last use is written as 0 until the index thread rewrites the
        // file.
        if (FolderExists(shared.c_str()))
        {
            // The folder name is needed for the path of the root info.
            cache->m_FolderName = "Shared";
            Mutex::AutoLock lock(cache->m_Mutex);
            cache->WriteRootInfo(CacheNow() + Cache::kExpirationDelay);
        }
        cache->SetMaximumSpace(Cache::kUnlimitedSpace);
        cache->Start("Shared");
        m_Cache = cache;

        std::set<std::string> temporaries;
        const std::string temp = AppendPathName(root, "Temp");
        ListFolder(temp.c_str(), temporaries);
        // A folder stays only when it both holds `__lock` and is in use; anything else is treated
        // as a leftover.
        for (const std::string& folder : temporaries)
            if (!(FileExists(AppendPathName(folder, "__lock").c_str()) && IsPathInUse(folder.c_str())))
                DeletePath(folder.c_str());
    }
    // Set without a library folder too, so a ready manager can have a null cache.
    m_Ready = 1;
}

std::string CachingManager::NewTempFolder()
{
    // The random name keeps simultaneous downloads in separate folders without a shared counter.
    uint8_t uuid[16];
    if (getrandom(uuid, sizeof(uuid), 0) != ssize_t(sizeof(uuid)))
        return std::string();
    const std::string temp = GetCachingPath("Temp", true);
    if (temp.empty())
        return std::string();
    const std::string path = AppendPathName(temp, BytesToHexString(uuid, 16));
    return EnsureFolder(path.c_str()) && FolderExists(path.c_str()) ? path : std::string();
}

CachingManager& GetCachingManager()
{
    CacheGlobals& globals = GetCacheGlobals();
    // Held through `Init`, so a second thread asking at the same time waits and gets a started
    // manager. The returned reference is valid until `DestroyCachingManager`.
    Mutex::AutoLock lock(globals.managerLock);
    if (globals.manager == nullptr)
    {
        globals.manager = new CachingManager();
        globals.manager->Init();
    }
    return *globals.manager;
}

CachingManager* GetCachingManagerPtr()
{
    CacheGlobals& globals = GetCacheGlobals();
    Mutex::AutoLock lock(globals.managerLock);
    return globals.manager;
}

void DestroyCachingManager()
{
    CachingManager* manager;
    {
        // The pointer is detached under the lock but deleted after it, so the wait for the index
        // thread does not block the creation lock. A repeated call deletes null, which does
        // nothing, and a later `GetCachingManager` builds a new manager.
        CacheGlobals& globals = GetCacheGlobals();
        Mutex::AutoLock lock(globals.managerLock);
        manager = globals.manager;
        globals.manager = nullptr;
    }
    delete manager;
}
