// One file opened through its entry's accessor handler. The accessor owns a copy of the entry
// (which holds the open file) and closes the file when destroyed. Owned by its user and used by
// one thread at a time. Nothing here throws.
#pragma once

#include "engine/core/Files/FileSystemEntry.h"

#include <cstdint>

class FileAccessor
{
public:
    FileAccessor();
    virtual ~FileAccessor();
    FileAccessor(const FileAccessor&) = delete;
    FileAccessor& operator=(const FileAccessor&) = delete;

    // Copies the entry (re-attached) and opens it with the mode (`FileOpenMode`); true when
    // the file is open. A file this accessor held open before is closed first.
    bool Open(const FileSystemEntry& entry, int mode);
    bool Open(const char* path, int mode);
    // True when nothing was opened.
    bool Close();
    // Both the accessor handler and the open file's handle are there.
    bool IsOpen() const;

    // The accessor handler's operations on the entry; false or 0 without one. `count` (may be
    // null) gets the bytes moved.
    bool ReadAt(uint64_t offset, uint64_t size, void* buffer, uint64_t* count);
    bool Read(uint64_t size, void* buffer, uint64_t* count);
    bool WriteAt(uint64_t offset, uint64_t size, const void* buffer, uint64_t* count);
    bool Write(uint64_t size, const void* buffer, uint64_t* count);
    // `origin` is a `FileSeekOrigin`.
    bool Seek(int64_t offset, int origin);
    uint64_t Position();
    uint64_t Size();

    const FileSystemEntry& GetEntry() const { return m_Entry; }
    FileSystemEntry& GetEntry() { return m_Entry; }

private:
    FileSystemEntry m_Entry;
    // Set once an open was attempted, whatever its outcome.
    bool m_IsOpen;
};

// Copies the whole of one file into another through two accessors, in chunks of at most 64 KiB.
// False when either cannot be opened, a read or write fails or falls short (a file that shrinks
// while it is copied), or the destination does not close cleanly.
bool CopyFileThroughAccessors(FileSystemEntry& source, FileSystemEntry& destination);
