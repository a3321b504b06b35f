// `BlockReadCursor`: reads one object's bytes from a block source (`CacheReaderBase`), one locked
// block at a time. Reads of small fixed-size values are an inline compare, copy and advance;
// block crossings, bulk reads and errors take the out-of-line paths.
//
// Range rules: the object occupies [start, start + size) of the stream. A read that would leave
// the object or the stream (or start before the object) reports "The file '<stream name>' is
// corrupted! Remove it and launch nuvra again!\n[Position out of bounds!]" (assertion class; up
// to three times for the three failed tests), sets the out-of-range flag and yields zero bytes;
// once the flag is set every later read of the object yields zeros without messages. The caller
// compares `End()` with start + size to detect damage. Counts read from the stream are checked
// with `RequireBytes` before anything is sized by them.
//
// A cursor belongs to the transfer that embeds it and to that transfer's thread; the source must
// outlive the span from `Begin` to `End`. At most one block is locked at any moment.
#pragma once

#include "engine/serialize/CacheReaderBase.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/ResourceImageGroup.h"

#include "engine/core/Objects/Transfer.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <typeinfo>

class BlockReadCursor : public NonCopyable
{
public:
    BlockReadCursor();
    ~BlockReadCursor();

    // Starts reading the object at stream position `start`, `size` bytes long. A memory reader's
    // block operations are called directly: a reader of many small objects begins one each time.
    void Begin(CacheReaderBase& source, size_t start, size_t size)
    {
        m_PlainMemorySource = IsPlainMemoryReader(source);
        if (m_PlainMemorySource)
            BeginInMemory(static_cast<MemoryCacheReader&>(source), start, size);
        else
            BeginFromBlocks(source, start, size);
    }
    // Unlocks the block and answers the absolute position reached. Inline: a reader of many
    // small objects ends one each time.
    size_t End()
    {
        const size_t position = GetPosition();
        RangeCheck(position, 0);
        if (m_Source != nullptr && m_BlockIndex != -1)
        {
            if (m_PlainMemorySource)
                static_cast<MemoryCacheReader*>(m_Source)->MemoryCacheReader::UnlockBlock(m_BlockIndex);
            else
                m_Source->UnlockBlock(m_BlockIndex);
        }
        m_BlockIndex = -1;
        m_Window.current = m_Window.begin = m_Window.end = nullptr;
        return position;
    }

    // Fast read of a small value (`size` at most one block; 1, 2, 4 or 8 in practice).
    void Read(void* destination, size_t size)
    {
        if (m_Window.end - m_Window.current >= static_cast<ptrdiff_t>(size))
        {
            memcpy(destination, m_Window.current, size);
            m_Window.current += size;
            return;
        }
        ReadSlow(destination, size);
    }
    // A read that may cross block ends or fail the range checks.
    void ReadSlow(void* destination, size_t size);
    // Bulk read: whole blocks are copied straight from the source, bypassing the locked block.
    void ReadDirect(void* destination, size_t size);
    void Skip(size_t size);
    // Moves to the next multiple of 4 of the absolute stream position.
    void Align();
    // Random access (the safe read): reads `size` bytes at absolute `position` and leaves the
    // cursor after them.
    __attribute__((always_inline)) void ReadAtPosition(void* destination, size_t size, size_t position)
    {
        const size_t blockStart = size_t(m_BlockIndex) * m_BlockSize;
        const size_t blockBytes = size_t(m_Window.end - m_Window.begin);
        if (m_BlockIndex >= 0 && position >= blockStart && position - blockStart <= blockBytes &&
            size <= blockBytes - (position - blockStart))
        {
            m_Window.current = m_Window.begin + (position - blockStart);
            memcpy(destination, m_Window.current, size);
            m_Window.current += size;
            return;
        }
        ReadRange(static_cast<uint8_t*>(destination), position, size);
    }

    // Absolute stream position of the next byte.
    size_t GetPosition() const { return size_t(m_Window.current - m_Window.begin) + size_t(m_BlockIndex) * m_BlockSize; }
    // Bytes between the position and the object's end (0 once past it or out of range).
    size_t GetBytesLeft() const;
    // Whether `size` more bytes lie inside the object and the stream. When they do not, reports
    // the corruption exactly as an out-of-range read does and sets the flag.
    bool RequireBytes(size_t size)
    {
        RangeCheck(GetPosition(), size);
        return !m_OutOfRange;
    }
    bool IsOutOfRange() const { return m_OutOfRange; }
    // Whether `size` more bytes lie inside the object and the stream, without reporting anything.
    bool HoldsBytes(size_t size) const
    {
        const size_t position = GetPosition();
        return !m_OutOfRange && m_Source != nullptr && position >= m_StartPosition && position <= m_EndPosition &&
               m_EndPosition - position >= size && position <= m_StreamLength && m_StreamLength - position >= size;
    }

    // The read pointer and the locked block's range, for a transfer that reads fixed-size values
    // in place (see `TransferReadWindow`); valid from `Begin` to `End`.
    TransferReadWindow* GetWindow() { return &m_Window; }

    size_t GetStartPosition() const { return m_StartPosition; }
    size_t GetEndPosition() const { return m_EndPosition; }
    CacheReaderBase* GetSource() const { return m_Source; }

    // The companion images of the file being read (kept for the file reader; no field of this
    // engine reads from them).
    void SetResourceImages(const ResourceImageGroup& images) { m_ResourceImages = images; }
    const ResourceImageGroup& GetResourceImages() const { return m_ResourceImages; }

private:
    // A `MemoryCacheReader` itself, not a class derived from it that may do more in its block
    // operations.
    static bool IsPlainMemoryReader(const CacheReaderBase& source)
    {
        return source.IsMemoryCacheReader() && typeid(source) == typeid(MemoryCacheReader);
    }
    template <class Source>
    void BeginWith(Source& source, size_t start, size_t size);
    void BeginFromBlocks(CacheReaderBase& source, size_t start, size_t size);
    void BeginInMemory(MemoryCacheReader& source, size_t start, size_t size);
    // Reads [position, position + size) through locked blocks after the range check.
    void ReadRange(uint8_t* destination, size_t position, size_t size);
    void Seek(size_t position);
    // The three range tests; the common case (inside the object and the stream) inline.
    void RangeCheck(size_t position, size_t size)
    {
        if (m_OutOfRange || m_Source == nullptr)
            return;
        if (position >= m_StartPosition && position <= m_EndPosition && m_EndPosition - position >= size &&
            position <= m_StreamLength && m_StreamLength - position >= size)
            return;
        ReportRangeFailures(position, size);
    }
    void ReportRangeFailures(size_t position, size_t size);
    size_t BlockOf(size_t position) const
    {
        if (m_BlockShift >= 0)
            return position >> m_BlockShift;
        // Streams below 4 GiB (all of them in practice) divide in 32 bits.
        if ((position | m_BlockSize) <= UINT32_MAX)
            return uint32_t(position) / uint32_t(m_BlockSize);
        return position / m_BlockSize;
    }
    void SetOutOfRange();
    void ReportOutOfBounds() const;

    // Current read pointer, begin and end of the locked block.
    TransferReadWindow m_Window;
    CacheReaderBase* m_Source;
    int32_t m_BlockIndex;
    size_t m_BlockSize;
    // log2 of the block size when it is a power of two (memory streams), else -1: positions are
    // then split into block and offset without a division.
    int m_BlockShift;
    size_t m_StartPosition;
    size_t m_EndPosition;
    // The source's length, taken at `Begin`: the source does not change while an object is read.
    size_t m_StreamLength;
    bool m_OutOfRange;
    // Whether the source of the object being read is a plain `MemoryCacheReader`.
    bool m_PlainMemorySource;
    const void* m_PendingResourceImage;
    ResourceImageGroup m_ResourceImages;
};
