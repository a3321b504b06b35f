// `CacheWriterBase`: the abstract block sink behind `BlockWriteCursor`. A writer locks blocks
// strictly in increasing order, fills them and finally fixes the stream's length with
// `CompleteWriting`.
//
// A sink is owned by whoever created it and serves one writer at a time on one thread. Sinks
// never throw.
#pragma once

#include <cstddef>
#include <cstdint>

class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() = default;

    // Fixes the final length at `size` bytes; false when the sink could not keep them.
    virtual bool CompleteWriting(size_t size) = 0;
    // Makes block `index` writable: [begin, end) spans one whole block.
    virtual void LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end) = 0;
    virtual void UnlockBlock(int32_t index) = 0;
    // A multiple of 4.
    virtual size_t GetBlockSize() const = 0;
    virtual const char* GetStreamName() const = 0;
    // Bytes the sink holds so far (whole locked blocks included until `CompleteWriting`).
    virtual size_t GetLength() const = 0;
    // The first byte of a sink held in one piece; otherwise logs "GetAddressOfMemory called on
    // CacheWriterBase which does not support it" and answers null.
    virtual void* GetAddressOfMemory();
};
