/*
 * Redirects archive paths to real paths and attaches file entries to the handler that serves the
 * real path. Paths become table keys through `MakeKey`, and `m_Lock` guards both the table and the
 * mount state. The first redirect added while a registry exists mounts the handler, and the
 * destructor unmounts it. The shared instance has a creation lock of its own and lives until the
 * runtime-static teardown.
 */
#include "engine/serialize/files/AssetBundleFileSystem.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <sparsehash/dense_hash_map>

#include <cstring>

namespace
{
const char kArchivePrefix[] = "archive:/";
// `sizeof` counts the terminating zero: 10 bytes for "archive:/", so the length is 9.
constexpr size_t kArchivePrefixLength = sizeof(kArchivePrefix) - 1;
const char kDeletedKey[] = "<>";
// Redirects whose real path is itself an archive path are followed this deep at most; a loop
// ends on the local handler.
constexpr int kMaxRedirectDepth = 8;
// Per thread, because it counts the nested `Attach` calls on one call stack.
thread_local int tRedirectDepth = 0;

struct KeyHash
{
    size_t operator()(const std::string& key) const
    {
        // Multiplies by 33, then XORs the byte: "a" gives 5381 * 33 = 177573, XOR 97 = 177604. The
        // empty string hashes to 5381.
        size_t hash = 5381;
        for (unsigned char byte : key)
            hash = (hash * 33) ^ byte;
        return hash;
    }
};

// `dense_hash_map` marks free and erased slots with these two keys, so neither may be stored or
// looked up. Adding, removing and finding all test this before they touch the map.
bool IsReservedKey(const std::string& key)
{
    return key.empty() || key == kDeletedKey;
}

// Made on first use, deleted with the runtime statics.
AssetBundleFileSystem* gArchiveRedirect = nullptr;

Mutex& ArchiveRedirectCreationLock()
{
    static Mutex lock;
    return lock;
}

// Registration needs a create callback, but creation is left to `GetArchiveRedirect`.
void CreateNothing(void*)
{
}

void DestroyArchiveRedirect(void*)
{
    Mutex::AutoLock lock(ArchiveRedirectCreationLock());
    delete gArchiveRedirect;
    gArchiveRedirect = nullptr;
}

// The comma expression yields true, so initialising this constant performs the registration.
[[maybe_unused]] const bool gArchiveRedirectRegistered =
    (RegisterRuntimeStatic(&CreateNothing, &DestroyArchiveRedirect, 0, nullptr), true);
} // namespace

struct AssetBundleFileSystem::RedirectTable
{
    RedirectTable()
    {
        // The map needs its empty key before any insertion and its deleted key before any erase.
        map.set_empty_key(std::string());
        map.set_deleted_key(std::string(kDeletedKey));
    }
    google::dense_hash_map<std::string, std::string, KeyHash> map;
};

AssetBundleFileSystem::AssetBundleFileSystem(FileSystem* registry)
    : m_Table(new RedirectTable()), m_Registry(registry), m_MountedOn(nullptr)
{
}

AssetBundleFileSystem::~AssetBundleFileSystem()
{
    {
        Mutex::AutoLock lock(m_Lock);
        // A process-wide registry destroyed (or replaced) since must not be touched.
        if (m_MountedOn != nullptr && m_MountedOn == Registry())
            m_MountedOn->Unmount(this);
        m_MountedOn = nullptr;
    }
    delete m_Table;
}

FileSystem* AssetBundleFileSystem::Registry() const
{
    return m_Registry != nullptr ? m_Registry : GetFileSystem();
}

std::string AssetBundleFileSystem::MakeKey(const char* archivePath)
{
    if (archivePath == nullptr)
        return std::string();
    const char* key = archivePath;
    if (strncmp(key, kArchivePrefix, kArchivePrefixLength) == 0)
        key += kArchivePrefixLength;
    while (*key == '/')
        ++key;
    return std::string(key);
}

bool AssetBundleFileSystem::AddRedirect(const char* archivePath, const char* realPath)
{
    const std::string key = MakeKey(archivePath);
    if (IsReservedKey(key))
        return false;
    Mutex::AutoLock lock(m_Lock);
    // Without a registry the redirect is still stored, and the next `AddRedirect` tries to mount
    // again.
    if (m_MountedOn == nullptr)
    {
        if (FileSystem* registry = Registry())
        {
            registry->Mount(this);
            m_MountedOn = registry;
        }
    }
    // Adding the same key again replaces its real path; a null real path is stored as an empty
    // string.
    m_Table->map[key] = realPath != nullptr ? realPath : "";
    return true;
}

// Removing the last redirect leaves the handler mounted; an unknown key changes nothing.
void AssetBundleFileSystem::RemoveRedirect(const char* archivePath)
{
    const std::string key = MakeKey(archivePath);
    if (IsReservedKey(key))
        return;
    Mutex::AutoLock lock(m_Lock);
    m_Table->map.erase(key);
}

// Copies the real path out under the lock, so the caller can use it after the table changes.
// `realPath` is untouched when the result is false.
bool AssetBundleFileSystem::GetRedirect(const char* archivePath, std::string& realPath) const
{
    const std::string key = MakeKey(archivePath);
    if (IsReservedKey(key))
        return false;
    Mutex::AutoLock lock(m_Lock);
    auto it = m_Table->map.find(key);
    if (it == m_Table->map.end())
        return false;
    realPath = it->second;
    return true;
}

bool AssetBundleFileSystem::IsMounted() const
{
    Mutex::AutoLock lock(m_Lock);
    return m_MountedOn != nullptr;
}

bool AssetBundleFileSystem::ClaimsPath(const char* path) const
{
    return path != nullptr && strncmp(path, kArchivePrefix, kArchivePrefixLength) == 0;
}

std::string AssetBundleFileSystem::ToAbsolutePath(const char* path)
{
    if (path == nullptr)
        path = "";
    if (IsAbsolutePath(path))
        return path;
    return AppendPathName(kArchivePrefix, path);
}

bool AssetBundleFileSystem::IsAbsolutePath(const char* path)
{
    return ClaimsPath(path);
}

void AssetBundleFileSystem::Attach(FileSystemEntry& entry)
{
    FileSystem* registry = Registry();
    if (registry == nullptr)
        return;
    std::string realPath;
    // Eight nested redirects are followed; a ninth nested `Attach` sees depth 8 and goes to the
    // local handler, as does a path without a redirect.
    if (tRedirectDepth >= kMaxRedirectDepth || !GetRedirect(entry.GetPath(), realPath))
    {
        registry->LocalHandler()->Attach(entry);
        return;
    }
    // The table lock is not held here: the real handler may be this one again.
    FileSystemHandler* handler = registry->FindHandler(realPath.c_str());
    // The depth is raised only around `Set`, which can lead back into this method when the real
    // path is an archive path.
    ++tRedirectDepth;
    entry.Set(realPath.c_str(), *handler);
    --tRedirectDepth;
}

void AssetBundleFileSystem::Release(FileSystemEntry&)
{
}

// The lock covers creation only; the returned reference is valid until teardown deletes the
// instance.
AssetBundleFileSystem& GetArchiveRedirect()
{
    Mutex::AutoLock lock(ArchiveRedirectCreationLock());
    if (gArchiveRedirect == nullptr)
        gArchiveRedirect = new AssetBundleFileSystem();
    return *gArchiveRedirect;
}
