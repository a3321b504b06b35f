// The open/read interface of a file-system handler: every file opened through a
// `FileSystemEntry` is read through the entry's accessor handler. The operations take the entry
// first; the entry carries the open file's handle and the last error code. A handler that
// cannot hold open files keeps the base answers (false or 0).
//
// Handlers are heap objects under label 47 "File" (the class's own allocation operators); the
// registry owns the local and in-memory handlers, whoever mounts another handler owns it. A
// handler guards its own state; an entry and the file it holds open belong to one thread at a
// time.
#pragma once

#include <cstddef>
#include <cstdint>

class FileSystemEntry;

enum FileOpenMode : int
{
    kFileRead = 0,
    kFileWrite = 1,
    kFileReadWrite = 2,
    kFileAppend = 3,
};

// Error codes stored in an entry.
enum FileError : int32_t
{
    kFileErrorNone = 0,
    kFileErrorNotFound = 1,
    kFileErrorAccessDenied = 9,
    kFileErrorNotSameDevice = 10,
    kFileErrorOther = 14,
};

class FileAccessorHandler
{
public:
    virtual ~FileAccessorHandler();

    // On success the entry holds the open file's handle and is bound to this handler.
    virtual bool Open(FileSystemEntry& entry, int mode);
    virtual bool ReadAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, void* buffer, uint64_t* count);
    // Reads at the current position.
    virtual bool Read(FileSystemEntry& entry, uint64_t size, void* buffer, uint64_t* count);
    // Clears the entry's handle.
    virtual bool Close(FileSystemEntry& entry);
    // 0 when the size cannot be read.
    virtual uint64_t Size(FileSystemEntry& entry);

    static void* operator new(size_t size);
    static void operator delete(void* p);

protected:
    FileAccessorHandler() = default;
    FileAccessorHandler(const FileAccessorHandler&) = delete;
    FileAccessorHandler& operator=(const FileAccessorHandler&) = delete;
};
