// The file-system registry: decides which `FileSystemHandler` serves a path. The default
// handler (the local file system) serves every path that no mounted handler claims; further
// handlers are mounted on top of it, and the most recently mounted is asked first. The
// in-memory file system, when the registry has one, is mounted while it is acquired. The
// registry also turns relative paths into absolute ones against the process-wide current
// folder.
//
// One registry per process (`GetFileSystem`), created by `CreateFileSystem` at process set-up
// and destroyed by `DestroyFileSystem` at tear-down, under label 47 "File". It owns its default
// and in-memory handlers; a mounted handler stays owned by whoever mounted it and must be
// unmounted before it is destroyed. Any thread may look handlers up, mount and unmount: the
// mounted list, the in-memory use count and the mounting it triggers are guarded by the
// registry's mutex, the current folder by its own. A handler's `ClaimsPath` and
// `IsAbsolutePath` run under that mutex and must not block. Nothing here throws.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Threads/Mutex.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <cstdint>
#include <string>

class FileSystemHandler;
class LocalFileSystemHandler;
struct FileEnumerationRecord;

class FileSystem : public NonCopyable
{
public:
    // The platform's local file system as the default handler; the in-memory file system made
    // by the factory given to `SetMemoryFileSystemFactory`, or none.
    FileSystem();
    // Takes ownership of both handlers (made with their own `new`); a null default handler
    // means the platform's local file system, a null in-memory file system means none.
    FileSystem(FileSystemHandler* defaultHandler, FileSystemHandler* memoryFileSystem);
    ~FileSystem();

    // Never null. The handlers see the raw text.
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

    // True when a mounted handler calls the path absolute, else the default handler's answer.
    bool IsAbsolutePath(const char* path);
    // Unchanged when a mounted handler calls the path absolute; otherwise the default handler's
    // conversion ('/' stays, "~" is the home folder, the rest joins the current folder).
    std::string ToAbsolutePath(const char* path);
    // The chosen handler's `Enumerate` on an entry for the path.
    bool Enumerate(const char* path, DynamicArray<FileEnumerationRecord>& records, bool recursive, void* cookie,
                   uint32_t flags);
    // Creates every missing level of the path, one `CreateDirectory` each; always true.
    bool CreateDirectoryRecursive(const char* path);

    // The process-wide current folder (empty at start). Setting returns the previous value and
    // keeps at most 1039 characters.
    static std::string GetCurrentFolder();
    static std::string SetCurrentFolder(const char* path);

    // The default handler.
    FileSystemHandler* LocalHandler() const { return m_DefaultHandler; }
    // The default handler as a local file system (application folders, last-error text); null
    // when the registry was given another kind of default handler.
    LocalFileSystemHandler* LocalFileSystem() const { return m_LocalFileSystem; }
    FileSystemHandler* MemoryFileSystem() const { return m_MemoryFileSystem; }

private:
    FileSystemHandler* m_DefaultHandler;
    LocalFileSystemHandler* m_LocalFileSystem;
    FileSystemHandler* m_MemoryFileSystem;
    DynamicArray<FileSystemHandler*> m_Mounted;
    Mutex m_Mutex;
    int32_t m_MemoryFileSystemUseCount;
};

// Makes the in-memory file system ("mem:/") of registries built with the default constructor;
// the layer that implements it installs the factory before `CreateFileSystem`. Null removes it.
using MemoryFileSystemFactory = FileSystemHandler* (*)();
void SetMemoryFileSystemFactory(MemoryFileSystemFactory factory);

// The process-wide registry; null before `CreateFileSystem` and after `DestroyFileSystem`.
FileSystem* GetFileSystem();
// Main thread, at process set-up; a registry that exists already is kept.
void CreateFileSystem();
// Main thread, at process tear-down, once no other thread uses files.
void DestroyFileSystem();
