// A file open in the memory file system: a position over shared `MemoryFileData`, holding one
// reference to it until `Close` or destruction. Made by the memory file system's `Open` and
// stored as the entry's handle; used by one thread at a time (the data itself is locked, so
// several open files on one data object may live on different threads).
//
// The open mode decides what is allowed: reads in modes 0 (read) and 2 (read and write), writes
// and length changes in every mode but 0.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/serialize/files/IFile.h"

#include <cstdint>

class MemoryFileData;

class MemoryFile : public IFile
{
public:
    // Takes a reference to `data`; null data gets fresh block data under `label` (the file is
    // then not open when that memory cannot be had).
    MemoryFile(MemoryFileData* data, int mode, MemLabel label);
    ~MemoryFile() override;

    bool IsOpen() const override;
    bool Close() override;
    bool ReadAt(uint64_t offset, uint64_t size, void* buffer, uint64_t* count) override;
    bool Read(uint64_t size, void* buffer, uint64_t* count) override;
    bool WriteAt(uint64_t offset, uint64_t size, const void* buffer, uint64_t* count) override;
    bool Write(uint64_t size, const void* buffer, uint64_t* count) override;
    // Origin 3 counts the offset back from the end; a target past the size fails.
    bool Seek(int64_t offset, int origin) override;
    uint64_t Position() const override;
    bool SetLength(uint64_t length) override;
    uint64_t Size() const override;

    MemoryFileData* GetData() const { return m_Data; }
    int GetMode() const { return m_Mode; }

private:
    MemoryFileData* m_Data;
    int m_Mode;
    MemLabel m_Label;
    uint64_t m_Position;
};
