// One path bound to the file-system handler that serves it: the unit every file operation
// works on. A value type, copied freely; short-lived, used by one thread at a time.
//
// Building an entry from a path copies the text (backslashes become '/'), asks the registry
// which handler claims the raw text and lets that handler attach the entry. A path longer than
// `kMaxPathLength` characters is cut to that length and reported, and the entry stays unbound:
// the cut text would name another file. An entry without a handler (no registry, a path too
// long) answers every operation with false or 0. Copying re-attaches the copy (without the
// open file's handle); destroying an entry releases it through its handler. The handler must
// outlive its entries.
#pragma once

#include <cstdint>

class FileAccessorHandler;
class FileSystem;
class FileSystemHandler;

class FileSystemEntry
{
public:
    enum { kMaxPathLength = 1039 };

    FileSystemEntry();
    // Bound through the process-wide registry.
    explicit FileSystemEntry(const char* path);
    // Bound through the given registry.
    FileSystemEntry(const char* path, FileSystem& registry);
    FileSystemEntry(const FileSystemEntry& other);
    FileSystemEntry& operator=(const FileSystemEntry& other);
    ~FileSystemEntry();

    // Makes the entry name another path (released from its handler first).
    void Set(const char* path);
    void Set(const char* path, FileSystem& registry);
    // Bound to the given handler, whichever handler the registry would choose.
    void Set(const char* path, FileSystemHandler& handler);

    const char* GetPath() const { return m_Path; }
    FileSystemHandler* GetHandler() const { return m_Handler; }
    FileAccessorHandler* GetAccessorHandler() const { return m_AccessorHandler; }
    void* GetHandle() const { return m_Handle; }
    int32_t GetError() const { return m_Error; }

    // For handlers.
    void SetHandlers(FileSystemHandler* handler, FileAccessorHandler* accessorHandler);
    void SetHandle(void* handle) { m_Handle = handle; }
    void SetError(int32_t error) { m_Error = error; }

    // The handler's operations on this entry; false or 0 without a handler.
    bool Delete(bool recursive);
    bool Exists();
    bool IsDirectory();
    bool IsSymbolicLink();
    // Both `IsDirectory` and `Exists`.
    bool IsExistingFolder();
    bool CreateFile();
    bool CreateDirectory();
    // `FileFlags` bits (see `FileSystemHandler::SetFlags`).
    bool SetFlags(uint32_t mask, uint32_t value);
    bool IsInUse();
    // The accessor handler's size.
    uint64_t Size();
    // The text after the last '/', else after the last '\', else the whole path.
    const char* GetFileName() const;

private:
    // False when the path is too long (the entry then stays unbound).
    bool CopyPathText(const char* path);
    void Assign(const char* path, FileSystem* registry);
    void Unbind();

    char m_Path[kMaxPathLength + 1];
    FileSystemHandler* m_Handler;
    FileAccessorHandler* m_AccessorHandler;
    // The open file, set by the accessor handler's `Open` and cleared by its `Close`.
    void* m_Handle;
    int32_t m_Error;
};
