// The file-system registry: decides which `FileSystemHandler` serves a path. The default
// handler (the local file system) serves every path that no mounted handler claims; further
// handlers are mounted on top of it, and the most recently mounted is asked first. The
// in-memory file system, when the registry has one, is mounted while it is acquired.
//
// One registry per process (`GetFileSystem`), created by `CreateFileSystem` at process set-up
// and destroyed by `DestroyFileSystem` at tear-down, under label 47 "File". It owns its default
// and in-memory handlers; a mounted handler stays owned by whoever mounted it and must be
// unmounted before it is destroyed. Any thread may look handlers up, mount and unmount: the
// mounted list, the in-memory use count and the mounting it triggers are guarded by the
// registry's mutex. A handler's `ClaimsPath` runs under that mutex and must not block.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Threads/Mutex.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <cstdint>

class FileSystemHandler;

class FileSystem : public NonCopyable
{
public:
    // A local file system as the default handler; no in-memory file system.
    FileSystem();
    // Takes ownership of both handlers (made with their own `new`); a null default handler
    // means a local file system, a null in-memory file system means none.
    FileSystem(FileSystemHandler* defaultHandler, FileSystemHandler* memoryFileSystem);
    ~FileSystem();

    // Never null.
    FileSystemHandler* FindHandler(const char* path);
    // A null handler is ignored; a handler may be mounted more than once.
    void Mount(FileSystemHandler* handler);
    // Removes every occurrence; the others keep their order.
    void Unmount(FileSystemHandler* handler);

    // Mounts the in-memory file system for its first user; null when the registry has none.
    FileSystemHandler* AcquireMemoryFileSystem();
    // Unmounts it when its last user lets go. A release without an acquisition is reported and
    // changes nothing.
    void ReleaseMemoryFileSystem();

    // Whether the path's handler deleted it (a folder with its contents when recursive).
    bool Delete(const char* path, bool recursive);

    FileSystemHandler* LocalHandler() const { return m_DefaultHandler; }
    FileSystemHandler* MemoryFileSystem() const { return m_MemoryFileSystem; }

private:
    FileSystemHandler* m_DefaultHandler;
    FileSystemHandler* m_MemoryFileSystem;
    DynamicArray<FileSystemHandler*> m_Mounted;
    Mutex m_Mutex;
    int32_t m_MemoryFileSystemUseCount;
};

// The process-wide registry; null before `CreateFileSystem` and after `DestroyFileSystem`.
FileSystem* GetFileSystem();
// Main thread, at process set-up; a registry that exists already is kept.
void CreateFileSystem();
// Main thread, at process tear-down, once no other thread uses files.
void DestroyFileSystem();
