/*
 * Picks the handler for a path and runs path-level operations through it. Lookups walk the mounted
 * list under the registry's mutex and fall back to the default handler; deleting, listing and
 * creating folders build a temporary `FileSystemEntry`, which performs that lookup and then calls
 * the handler. The current folder lives outside the registry under its own mutex. The global
 * pointer and the factory are plain variables without a lock, so they must be set before other
 * threads use them.
 */
#include "engine/core/Files/FileSystem.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Files/FileEnumerationRecord.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Files/LocalFileSystemiPhone.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <cstring>
#include <new>
#include <vector>

namespace
{
constexpr int kRegistryAlignment = 16;
constexpr size_t kCurrentFolderCapacity = 1040;

FileSystem* gFileSystem = nullptr;
MemoryFileSystemFactory gMemoryFileSystemFactory = nullptr;

// The registry is made and unmade by process set-up and tear-down; its runtime-static entry
// only holds its place in the order.
void KeepFileSystem(void*)
{
}

// The comma expression turns the registration call into an initialiser, so it runs during static
// initialisation.
[[maybe_unused]] const bool gFileSystemRegistered =
    (RegisterRuntimeStatic(&KeepFileSystem, &KeepFileSystem, 0, &gFileSystem), true);

struct CurrentFolder
{
    Mutex mutex;
    char text[kCurrentFolderCapacity] = {};
};

CurrentFolder& TheCurrentFolder()
{
    // Built on first use, which C++ makes thread-safe, so code running during static
    // initialisation can already ask for the folder.
    static CurrentFolder folder;
    return folder;
}
} // namespace

// The factory is called here once; installing another one later does not affect this registry.
FileSystem::FileSystem()
    : FileSystem(nullptr, gMemoryFileSystemFactory != nullptr ? gMemoryFileSystemFactory() : nullptr)
{
}

// `m_LocalFileSystem` is derived from `m_DefaultHandler`, so that member must stay declared before
// it. The cast gives null for a default handler of another kind.
FileSystem::FileSystem(FileSystemHandler* defaultHandler, FileSystemHandler* memoryFileSystem)
    : m_DefaultHandler(defaultHandler != nullptr ? defaultHandler : new LocalFileSystemiPhone()),
      m_LocalFileSystem(dynamic_cast<LocalFileSystemHandler*>(m_DefaultHandler)), m_MemoryFileSystem(memoryFileSystem),
      m_Mounted(kMemFile), m_MemoryFileSystemUseCount(0)
{
}

FileSystem::~FileSystem()
{
    delete m_MemoryFileSystem;
    delete m_DefaultHandler;
}

FileSystemHandler* FileSystem::FindHandler(const char* path)
{
    if (path == nullptr)
        path = "";
    Mutex::AutoLock lock(m_Mutex);
    // Walks from the newest mount to the oldest. The test compares before it decrements, so an
    // empty list ends at once without the unsigned index wrapping. The handler is returned after
    // the lock is released, so whoever unmounts and destroys it must know that nobody still uses
    // it.
    for (size_t i = m_Mounted.size(); i-- > 0;)
    {
        if (m_Mounted[i]->ClaimsPath(path))
            return m_Mounted[i];
    }
    return m_DefaultHandler;
}

void FileSystem::Mount(FileSystemHandler* handler)
{
    if (handler == nullptr)
        return;
    Mutex::AutoLock lock(m_Mutex);
    m_Mounted.PushBack(handler);
}

void FileSystem::Unmount(FileSystemHandler* handler)
{
    Mutex::AutoLock lock(m_Mutex);
    // Compacts in place: removing A from A, B, A, C moves B and C to the front and cuts the list
    // to two.
    size_t kept = 0;
    for (size_t i = 0; i < m_Mounted.size(); ++i)
    {
        if (m_Mounted[i] != handler)
            m_Mounted[kept++] = m_Mounted[i];
    }
    m_Mounted.Resize(kept);
}

FileSystemHandler* FileSystem::AcquireMemoryFileSystem()
{
    Mutex::AutoLock lock(m_Mutex);
    // Only the step from 0 to 1 mounts. The count rises even when there is no in-memory file
    // system, so each acquisition needs its release either way. `Mount` locks the same mutex
    // again, so the mutex must allow its owner to do that.
    if (m_MemoryFileSystemUseCount++ == 0 && m_MemoryFileSystem != nullptr)
        Mount(m_MemoryFileSystem);
    return m_MemoryFileSystem;
}

void FileSystem::ReleaseMemoryFileSystem()
{
    Mutex::AutoLock lock(m_Mutex);
    if (m_MemoryFileSystemUseCount == 0)
    {
        NUVRA_ERROR_MSG("ReleaseMemoryFileSystem called without a matching AcquireMemoryFileSystem");
        return;
    }
    // The comparison sees the count before the decrement, so 1 means the last user. `Unmount`
    // takes out every occurrence of the handler, including one mounted directly.
    if (m_MemoryFileSystemUseCount-- == 1)
        Unmount(m_MemoryFileSystem);
}

bool FileSystem::Delete(const char* path, bool recursive)
{
    FileSystemEntry entry(path, *this);
    return entry.Delete(recursive);
}

bool FileSystem::IsAbsolutePath(const char* path)
{
    if (path == nullptr)
        path = "";
    {
        Mutex::AutoLock lock(m_Mutex);
        for (size_t i = 0; i < m_Mounted.size(); ++i)
        {
            if (m_Mounted[i]->IsAbsolutePath(path))
                return true;
        }
    }
    // Asked after the lock is released, unlike the mounted handlers.
    return m_DefaultHandler->IsAbsolutePath(path);
}

std::string FileSystem::ToAbsolutePath(const char* path)
{
    if (path == nullptr)
        path = "";
    {
        Mutex::AutoLock lock(m_Mutex);
        for (size_t i = 0; i < m_Mounted.size(); ++i)
        {
            if (m_Mounted[i]->IsAbsolutePath(path))
                return path;
        }
    }
    return m_DefaultHandler->ToAbsolutePath(path);
}

bool FileSystem::Enumerate(const char* path, DynamicArray<FileEnumerationRecord>& records, bool recursive,
                           void* cookie, uint32_t flags)
{
    FileSystemEntry entry(path, *this);
    FileSystemHandler* handler = entry.GetHandler();
    // The handler is null when the path was too long for the entry, which then stays unbound.
    return handler != nullptr && handler->Enumerate(entry, records, recursive, cookie, flags);
}

bool FileSystem::CreateDirectoryRecursive(const char* path)
{
    if (path == nullptr)
        path = "";
    std::vector<std::string> components;
    for (const char* p = path; *p != '\0';)
    {
        const char* slash = strchr(p, '/');
        const size_t length = slash != nullptr ? size_t(slash - p) : strlen(p);
        // Skips empty components, so "a//b/" yields just "a" and "b".
        if (length != 0)
            components.emplace_back(p, length);
        p += length;
        if (*p == '/')
            ++p;
    }

    if (IsAbsolutePath(path))
    {
        // Tries the full path first, which spares the walk when a single call is enough.
        FileSystemEntry whole(path, *this);
        if (whole.CreateDirectory())
            return true;
        components.insert(components.begin(), "/");
    }

    std::string built;
    // For "/a/b" the steps are "/", "/a" and "/a/b"; the check for a trailing slash prevents
    // "//a". Results are ignored, so a level that cannot be created does not stop the later ones.
    for (const std::string& component : components)
    {
        if (!built.empty() && built.back() != '/')
            built += '/';
        built += component;
        FileSystemEntry step(built.c_str(), *this);
        step.CreateDirectory();
    }
    return true;
}

std::string FileSystem::GetCurrentFolder()
{
    CurrentFolder& folder = TheCurrentFolder();
    Mutex::AutoLock lock(folder.mutex);
    return folder.text;
}

std::string FileSystem::SetCurrentFolder(const char* path)
{
    CurrentFolder& folder = TheCurrentFolder();
    Mutex::AutoLock lock(folder.mutex);
    // Copied under the same lock as the write, so two threads setting the folder each get the
    // value they really replaced.
    std::string previous = folder.text;
    if (path == nullptr)
        path = "";
    // The bound leaves room for the terminator: a path of 2000 characters is cut to 1039.
    const size_t length = strnlen(path, kCurrentFolderCapacity - 1);
    memcpy(folder.text, path, length);
    folder.text[length] = '\0';
    return previous;
}

void SetMemoryFileSystemFactory(MemoryFileSystemFactory factory)
{
    gMemoryFileSystemFactory = factory;
}

FileSystem* GetFileSystem()
{
    return gFileSystem;
}

void CreateFileSystem()
{
    if (gFileSystem != nullptr)
        return;
    void* memory = AllocateMemory(sizeof(FileSystem), kRegistryAlignment, kMemFile, 0, __FILE__, __LINE__);
    // Placement construction pairs with the explicit destructor call and `FreeMemory` in
    // `DestroyFileSystem`. When the allocation fails the pointer stays null.
    if (memory != nullptr)
        gFileSystem = new (memory) FileSystem();
}

void DestroyFileSystem()
{
    if (gFileSystem == nullptr)
        return;
    FileSystem* registry = gFileSystem;
    // Cleared first, so `GetFileSystem` answers null while the handlers are being destroyed.
    gFileSystem = nullptr;
    registry->~FileSystem();
    FreeMemory(registry, kMemFile);
}
