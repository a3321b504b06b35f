// `FileCacherRead`: the block source through which serialized files are read. Two block buffers
// (16-byte aligned, allocated at construction) hold the most recent blocks; locking a block
// starts the read of the next one into the other buffer, so the reader works on one block while
// the following one loads. Reads go through the process-wide asynchronous read manager when it
// exists, otherwise straight through a `FileAccessor` on the calling thread. The file length is
// taken once, at construction; the stream name is the path. The three read requests (one per
// buffer, one for direct reads) are made at construction and reused for every read.
//
// A block read that fails (the file became shorter or unreadable after opening) gives an empty
// range, which the reading cursor reports as corruption; a later lock of that block reads it
// again. A direct read past the file end reports "m_FileSize - position < size" (assertion
// class) and reads what is there.
//
// Owned by its serialized file and driven by one reader thread at a time; the read manager's
// thread only fills buffers whose request is queued, and a buffer is used only after its
// request is waited for. Destruction waits for outstanding reads and closes the read manager's
// handle of the path.
#pragma once

#include "engine/serialize/CacheReaderBase.h"

#include "engine/core/Strings/EngineString.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class AsyncReadCommand;
class FileAccessor;

class FileCacherRead : public CacheReaderBase
{
public:
    enum { kSerializedFileBlockSize = 7168 };

    FileCacherRead(const char* path, size_t blockSize);
    ~FileCacherRead() override;

    void ReadDirect(void* destination, size_t position, size_t size) override;
    void LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end) override;
    void UnlockBlock(int32_t index) override;
    size_t GetBlockSize() const override { return m_BlockSize; }
    const char* GetStreamName() const override { return m_Path.c_str(); }
    size_t GetLength() const override { return m_FileLength; }

    // Block reads started so far (read-ahead included).
    int32_t GetStartedBlockReads() const { return m_StartedBlockReads; }

private:
    struct Slot
    {
        uint8_t* buffer = nullptr;
        int32_t blockIndex = -1;
        int32_t locked = 0;
        size_t count = 0;
        // Submitted, and its outcome not yet taken by `Wait`.
        bool submitted = false;
        bool failed = false;
        AsyncReadCommand* request = nullptr;
    };

    // The lock of a block other than the last one: finds or fills its slot and starts the
    // read-ahead. Kept out of line so that a repeated lock stays short.
    void LockBlockAndReadAhead(int32_t index, uint8_t*& begin, uint8_t*& end);
    // Still queued on the read manager's thread.
    bool IsPending(const Slot& slot) const;
    void StartRead(int32_t index, int slot);
    void Wait(int slot);
    bool ReadSynchronously(void* destination, size_t position, size_t size, uint64_t* count);
    bool IsPastEnd(int32_t index) const { return index < 0 || size_t(index) * m_BlockSize >= m_FileLength; }

    size_t m_BlockSize;
    size_t m_FileLength;
    EngineString m_Path;
    Slot m_Slots[2];
    // The slot the last successful lock returned.
    int m_LastSlot;
    bool m_Asynchronous;
    AsyncReadCommand* m_DirectRequest;
    std::unique_ptr<FileAccessor> m_File;
    int32_t m_StartedBlockReads;
};
