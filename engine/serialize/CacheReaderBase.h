// `CacheReaderBase`: the abstract block source behind `BlockReadCursor`. A stream is a sequence of
// fixed-size blocks (the last one may be shorter); a reader locks one block at a time, reads from
// its byte range and unlocks it. Whole-block bulk reads bypass the locked block (`ReadDirect`).
//
// A source is owned by whoever created it (a serialized file, a copy operation) and serves one
// reader at a time on one thread. Sources never throw; out-of-range positions are stopped by the
// cursor's range checks before they reach the source.
#pragma once

#include <cstddef>
#include <cstdint>

class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() = default;

    // Copies `size` bytes at stream position `position` into `destination` without locking.
    virtual void ReadDirect(void* destination, size_t position, size_t size) = 0;
    // Makes block `index` addressable: [begin, end) are its bytes (shorter than the block size
    // for the last block; both null past the end of the stream).
    virtual void LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end) = 0;
    virtual void UnlockBlock(int32_t index) = 0;
    // A multiple of 4.
    virtual size_t GetBlockSize() const = 0;
    // Named in corruption messages.
    virtual const char* GetStreamName() const = 0;
    // Total bytes the stream holds.
    virtual size_t GetLength() const = 0;
    // The whole stream's first byte, for sources that hold it in one piece; otherwise logs
    // "GetAddressOfMemory called on CacheReaderBase which does not support it" and answers null.
    virtual void* GetAddressOfMemory();

    // Whether the stream's bytes lie back to back in one memory range that the blocks `LockBlock`
    // hands out are slices of, so that a reader holding one block locked may read on through the
    // following blocks' bytes in place.
    bool IsOneRange() const { return m_OneRange; }
    // Whether the source is a `MemoryCacheReader` or derives from one (a cursor calls the block
    // operations of a plain `MemoryCacheReader` directly instead of through the table).
    bool IsMemoryCacheReader() const { return m_MemoryCacheReader; }

protected:
    void SetOneRange(bool oneRange) { m_OneRange = oneRange; }
    void SetMemoryCacheReader() { m_MemoryCacheReader = true; }

private:
    bool m_OneRange = false;
    bool m_MemoryCacheReader = false;
};
