// `BlockWriteCursor`: writes a stream into a block sink (`CacheWriterBase`), locking blocks
// strictly in increasing order. Writes of small values are an inline compare, copy and advance
// (strictly before the block end: the last byte of a block always goes through `WriteSlow`, which
// locks the next block).
//
// `CompleteWriting` unlocks the last block and fixes the stream's length at the position reached;
// it answers false when the sink failed (a block it could not provide, or its own completion).
//
// A cursor belongs to the transfer that embeds it and to that transfer's thread; the sink must
// outlive the span from `Begin` to `CompleteWriting`.
#pragma once

#include "engine/core/Utilities/NonCopyable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

class CacheWriterBase;

class BlockWriteCursor : public NonCopyable
{
public:
    BlockWriteCursor();

    void Begin(CacheWriterBase& sink);
    // Fast write of a small value (at most one block).
    void Write(const void* source, size_t size)
    {
        if (m_BlockEnd - m_Current > static_cast<ptrdiff_t>(size))
        {
            memcpy(m_Current, source, size);
            m_Current += size;
            return;
        }
        WriteSlow(source, size);
    }
    // A write that reaches the block end; one larger than a block writes nothing.
    void WriteSlow(const void* source, size_t size);
    // Any size: split into pieces of at most one block.
    void WriteBytes(const void* source, size_t size);
    // Zero bytes up to the next multiple of 4 of the absolute position.
    void Align();
    size_t GetPosition() const;
    bool CompleteWriting();

    CacheWriterBase* GetSink() const { return m_Sink; }

private:
    uint8_t* m_Current;
    uint8_t* m_BlockBegin;
    uint8_t* m_BlockEnd;
    int32_t m_BlockIndex;
    CacheWriterBase* m_Sink;
    size_t m_BlockSize;
    bool m_Failed;
    bool m_Completed;
};
