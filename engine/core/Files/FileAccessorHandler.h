// The open/read/write interface of a file-system handler: every file opened through a
// `FileSystemEntry` is read and written through the entry's accessor handler. The operations
// take the entry first; the entry carries the open file's handle and the last error code. A
// handler that cannot hold open files keeps the base answers (false or 0).
//
// Handlers are heap objects under label 47 "File" (the class's own allocation operators); the
// registry owns the local and in-memory handlers, whoever mounts another handler owns it. A
// handler guards its own state; an entry and the file it holds open belong to one thread at a
// time. Nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>

class FileSystemEntry;

enum FileOpenMode : int
{
    kFileRead = 0,
    kFileWrite = 1, // creates or empties the file
    kFileReadWrite = 2,
    kFileAppend = 3,
};

// Origins of `Seek`; any other value means `kSeekBegin`.
enum FileSeekOrigin : int
{
    kSeekBegin = 1,
    kSeekCurrent = 2,
    kSeekEnd = 3,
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
    // `count` (may be null) gets the bytes read.
    virtual bool ReadAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, void* buffer, uint64_t* count);
    // Reads at the current position.
    virtual bool Read(FileSystemEntry& entry, uint64_t size, void* buffer, uint64_t* count);
    // `count` (may be null) gets the bytes written.
    virtual bool WriteAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, const void* buffer,
                         uint64_t* count);
    // Writes at the current position.
    virtual bool Write(FileSystemEntry& entry, uint64_t size, const void* buffer, uint64_t* count);
    // Clears the entry's handle.
    virtual bool Close(FileSystemEntry& entry);
    // `origin` is a `FileSeekOrigin`.
    virtual bool Seek(FileSystemEntry& entry, int64_t offset, int origin);
    // 0 when the entry is not open.
    virtual uint64_t Position(FileSystemEntry& entry);
    virtual bool SetLength(FileSystemEntry& entry, uint64_t length);
    // 0 when the size cannot be read.
    virtual uint64_t Size(FileSystemEntry& entry);

    static void* operator new(size_t size);
    static void operator delete(void* p);

protected:
    FileAccessorHandler() = default;
    FileAccessorHandler(const FileAccessorHandler&) = delete;
    FileAccessorHandler& operator=(const FileAccessorHandler&) = delete;
};
