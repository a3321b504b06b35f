#include "engine/core/Files/FileSystem.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Files/LocalFileSystemPosix.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <new>

namespace
{
constexpr int kRegistryAlignment = 16;

FileSystem* gFileSystem = nullptr;

// The registry is made and unmade by process set-up and tear-down; its runtime-static entry
// only holds its place in the order.
void KeepFileSystem(void*)
{
}

[[maybe_unused]] const bool gFileSystemRegistered =
    (RegisterRuntimeStatic(&KeepFileSystem, &KeepFileSystem, 0, &gFileSystem), true);
} // namespace

FileSystem::FileSystem() : FileSystem(nullptr, nullptr)
{
}

FileSystem::FileSystem(FileSystemHandler* defaultHandler, FileSystemHandler* memoryFileSystem)
    : m_DefaultHandler(defaultHandler != nullptr ? defaultHandler : new LocalFileSystemPosix()),
      m_MemoryFileSystem(memoryFileSystem), m_Mounted(kMemFile), m_MemoryFileSystemUseCount(0)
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
    if (m_MemoryFileSystemUseCount-- == 1)
        Unmount(m_MemoryFileSystem);
}

bool FileSystem::Delete(const char* path, bool recursive)
{
    FileSystemEntry entry(path, *this);
    return entry.Delete(recursive);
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
    if (memory != nullptr)
        gFileSystem = new (memory) FileSystem();
}

void DestroyFileSystem()
{
    if (gFileSystem == nullptr)
        return;
    FileSystem* registry = gFileSystem;
    gFileSystem = nullptr;
    registry->~FileSystem();
    FreeMemory(registry, kMemFile);
}
