/*
 * Copies a byte stream into a sink's blocks, holding one block locked at a time. `Begin` locks
 * block 0, `WriteBytes` copies directly while the data stays strictly inside the block, and
 * otherwise hands pieces to `WriteSlow`, which steps to the next block. A block the sink refuses
 * sets `m_Failed`; writes then do nothing until another `Begin`, and `CompleteWriting` answers
 * false.
 */
#include "engine/serialize/BlockWriteCursor.h"

#include "engine/serialize/CacheWriterBase.h"

#include <algorithm>

BlockWriteCursor::BlockWriteCursor()
    : m_Current(nullptr), m_BlockBegin(nullptr), m_BlockEnd(nullptr), m_BlockIndex(-1), m_Sink(nullptr),
      m_BlockSize(0), m_Failed(false), m_Completed(false)
{
}

void BlockWriteCursor::Begin(CacheWriterBase& sink)
{
    m_Sink = &sink;
    m_BlockSize = sink.GetBlockSize();
    m_Failed = false;
    m_Completed = false;
    m_BlockIndex = 0;
    sink.LockBlock(0, m_BlockBegin, m_BlockEnd);
    if (m_BlockBegin == nullptr)
    {
        m_Failed = true;
        m_BlockEnd = nullptr;
    }
    m_Current = m_BlockBegin;
}

size_t BlockWriteCursor::GetPosition() const
{
    return size_t(m_Current - m_BlockBegin) + size_t(m_BlockIndex) * m_BlockSize;
}

void BlockWriteCursor::WriteSlow(const void* source, size_t size)
{
    if (m_BlockSize < size || m_Sink == nullptr)
        return;
    if (m_Failed || m_Completed)
        return;
    const uint8_t* in = static_cast<const uint8_t*>(source);
    const size_t position = GetPosition();
    const size_t fits = std::min(size, size_t(m_BlockEnd - m_Current));
    memcpy(m_Current, in, fits);
    // With 16-byte blocks and 14 bytes used, a 4-byte write leaves 2 bytes here, reaches target
    // 18, index 1, and puts the other 2 at the start of block 1. A write that exactly fills the
    // block also moves on, with nothing left to copy.
    const size_t target = position + size;
    const int32_t index = int32_t(target / m_BlockSize);
    if (index == m_BlockIndex)
    {
        m_Current += size;
        return;
    }
    if (index != m_BlockIndex + 1)
        return;
    m_Sink->UnlockBlock(m_BlockIndex);
    m_BlockIndex = index;
    m_Sink->LockBlock(index, m_BlockBegin, m_BlockEnd);
    if (m_BlockBegin == nullptr || size_t(m_BlockEnd - m_BlockBegin) < size - fits)
    {
        // The sink could not provide the block: everything from here on is lost.
        m_Failed = true;
        m_Current = m_BlockBegin = m_BlockEnd = nullptr;
        return;
    }
    memcpy(m_BlockBegin, in + fits, size - fits);
    m_Current = m_BlockBegin + (target - size_t(index) * m_BlockSize);
}

void BlockWriteCursor::WriteBytes(const void* source, size_t size)
{
    if (m_BlockEnd - m_Current > static_cast<ptrdiff_t>(size))
    {
        memcpy(m_Current, source, size);
        m_Current += size;
        return;
    }
    const uint8_t* in = static_cast<const uint8_t*>(source);
    while (size != 0 && !m_Failed)
    {
        const size_t piece = std::min(m_BlockSize, size);
        WriteSlow(in, piece);
        in += piece;
        size -= piece;
    }
}

void BlockWriteCursor::Align()
{
    // The offset within the block is enough, since block sizes are multiples of 4. Offset 5 gives
    // 8 - 5 = 3 zero bytes.
    const size_t offset = size_t(m_Current - m_BlockBegin);
    const size_t padding = ((offset + 3) & ~size_t(3)) - offset;
    static const uint8_t kZero = 0;
    for (size_t i = 0; i < padding; ++i)
        Write(&kZero, 1);
}

bool BlockWriteCursor::CompleteWriting()
{
    if (m_Sink == nullptr)
        return false;
    if (m_Completed)
        return !m_Failed;
    // The position stays readable after completion: the caller checks it against its size.
    const size_t position = GetPosition();
    if (!m_Failed)
        m_Sink->UnlockBlock(m_BlockIndex);
    m_Completed = true;
    const bool completed = m_Sink->CompleteWriting(m_Failed ? 0 : position);
    // The empty range sends later writes to `WriteSlow`, which returns because `m_Completed` is
    // set.
    m_BlockEnd = m_Current;
    if (!completed)
        m_Failed = true;
    return !m_Failed;
}
