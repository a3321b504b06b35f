// One file opened through its entry's accessor handler. The accessor owns a copy of the entry
// (which holds the open file) and closes the file when destroyed. Owned by its user and used by
// one thread at a time.
//
// Deliberately small for now: open, positioned and sequential reads, size and close, which is
// what reading real files asynchronously needs; writing and seeking come with the full file
// layer.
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

    // Copies the entry and opens it with the mode (`FileOpenMode`); true when the file is open.
    bool Open(const FileSystemEntry& entry, int mode);
    bool Open(const char* path, int mode);
    // True when nothing was opened.
    bool Close();
    // Both the accessor handler and the open file's handle are there.
    bool IsOpen() const;

    // Read `size` bytes at `offset` (or at the current position); `count` gets the bytes read.
    bool ReadAt(uint64_t offset, uint64_t size, void* buffer, uint64_t* count);
    bool Read(uint64_t size, void* buffer, uint64_t* count);
    uint64_t Size();

    const FileSystemEntry& GetEntry() const { return m_Entry; }

private:
    FileSystemEntry m_Entry;
    // Set once an open was attempted, whatever its outcome.
    bool m_IsOpen;
};
