#include "engine/serialize/BlockReadCursor.h"

#include "engine/serialize/CacheReaderBase.h"

#include "engine/core/Logging/LogAssert.h"

#include <algorithm>
#include <string>

namespace
{
// Ends the window of the block starting at stream position `blockStart` at the object's end
// `endPosition` when that lies in it: fast reads never pass the object's end.
void ClipBlockWindowToObject(TransferReadWindow& window, size_t blockStart, size_t endPosition)
{
    if (window.begin != nullptr && endPosition >= blockStart && endPosition - blockStart < size_t(window.end - window.begin))
        window.end = window.begin + (endPosition - blockStart);
}
// A source's block operations: through the table, or for a plain memory reader directly.
size_t BlockSizeOf(CacheReaderBase& source) { return source.GetBlockSize(); }
size_t BlockSizeOf(MemoryCacheReader& source) { return source.MemoryCacheReader::GetBlockSize(); }
size_t LengthOf(CacheReaderBase& source) { return source.GetLength(); }
size_t LengthOf(MemoryCacheReader& source) { return source.MemoryCacheReader::GetLength(); }
void LockBlockOf(CacheReaderBase& source, int32_t index, uint8_t*& begin, uint8_t*& end)
{
    source.LockBlock(index, begin, end);
}
void LockBlockOf(MemoryCacheReader& source, int32_t index, uint8_t*& begin, uint8_t*& end)
{
    source.MemoryCacheReader::LockBlock(index, begin, end);
}
} // namespace

BlockReadCursor::BlockReadCursor()
    : m_Window{nullptr, nullptr, nullptr}, m_Source(nullptr), m_BlockIndex(-1),
      m_BlockSize(0), m_BlockShift(-1), m_StartPosition(0), m_EndPosition(0), m_StreamLength(0), m_OutOfRange(false), m_PlainMemorySource(false), m_PendingResourceImage(nullptr)
{
}

BlockReadCursor::~BlockReadCursor()
{
    if (m_Source != nullptr && m_BlockIndex != -1)
        m_Source->UnlockBlock(m_BlockIndex);
}

// The steps of `Begin` over a source of type `Source`: the block operations through the table for
// any source, called directly (inline) for a plain `MemoryCacheReader`.
template <class Source>
inline void BlockReadCursor::BeginWith(Source& source, size_t start, size_t size)
{
    m_Source = &source;
    // A cursor mostly reads one source after another of the same block size: the split of
    // positions into blocks is worked out again only when the size differs.
    const size_t blockSize = BlockSizeOf(source);
    if (blockSize != m_BlockSize)
    {
        m_BlockSize = blockSize;
        m_BlockShift = blockSize != 0 && (blockSize & (blockSize - 1)) == 0 ? __builtin_ctzll(blockSize) : -1;
    }
    const size_t length = LengthOf(source);
    const size_t endPosition = start + size;
    m_StreamLength = length;
    m_OutOfRange = false;
    m_StartPosition = start;
    m_EndPosition = endPosition;
    const int32_t index = int32_t(BlockOf(start));
    m_BlockIndex = index;
    uint8_t* begin;
    uint8_t* end;
    LockBlockOf(source, index, begin, end);
    m_Window.begin = begin;
    const size_t blockStart = size_t(index) * blockSize;
    if (begin != nullptr && endPosition >= blockStart)
    {
        // A stream held in one range is read on past the first block in place: the window
        // reaches the object's end (or the stream's), and no other block is ever locked.
        // Otherwise the block's window ends at the object's end when that lies in it.
        if (source.IsOneRange())
            end = begin + (std::min(endPosition, length) - blockStart);
        else if (endPosition - blockStart < size_t(end - begin))
            end = begin + (endPosition - blockStart);
    }
    m_Window.end = end;
    m_Window.current = begin;
    // The start's range test: it cannot lie before the object, so only an object that wraps
    // around or a start past the stream fail it.
    if (endPosition >= start && start <= length)
    {
        // The start lies in the block just locked: seeking there needs no block change.
        if (begin != nullptr && start - blockStart <= size_t(end - begin))
        {
            m_Window.current = begin + (start - blockStart);
            return;
        }
    }
    else
        ReportRangeFailures(start, 0);
    Seek(start);
}

void BlockReadCursor::BeginFromBlocks(CacheReaderBase& source, size_t start, size_t size)
{
    BeginWith(source, start, size);
}

void BlockReadCursor::BeginInMemory(MemoryCacheReader& source, size_t start, size_t size)
{
    BeginWith(source, start, size);
}

size_t BlockReadCursor::GetBytesLeft() const
{
    const size_t position = GetPosition();
    if (m_OutOfRange || position >= m_EndPosition)
        return 0;
    return m_EndPosition - position;
}

void BlockReadCursor::SetOutOfRange()
{
    m_OutOfRange = true;
    // From now on every read leaves the fast path and yields zeros; the position stays where the
    // damage was found.
    m_Window.end = m_Window.begin;
}

void BlockReadCursor::ReportOutOfBounds() const
{
    const std::string message = std::string("The file '") + m_Source->GetStreamName() +
                                "' is corrupted! Remove it and launch nuvra again!\n[Position out of bounds!]";
    ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogAssert);
}

void BlockReadCursor::ReportRangeFailures(size_t position, size_t size)
{
    // Sizes come from damaged data: compare without overflowing.
    const size_t length = m_StreamLength;
    const bool pastStream = position > length || length - position < size;
    const bool pastObject = position > m_EndPosition || m_EndPosition - position < size;
    const bool beforeObject = position < m_StartPosition;
    if (pastStream)
        ReportOutOfBounds();
    if (pastObject)
        ReportOutOfBounds();
    if (beforeObject)
        ReportOutOfBounds();
    if (pastStream || pastObject || beforeObject)
        SetOutOfRange();
}

void BlockReadCursor::Seek(size_t position)
{
    RangeCheck(position, 0);
    if (m_OutOfRange)
        return;
    if (m_Source->IsOneRange() && m_Window.begin != nullptr && m_BlockIndex >= 0)
    {
        // The window already spans the object: no block changes.
        const size_t windowStart = size_t(m_BlockIndex) * m_BlockSize;
        if (position >= windowStart && position - windowStart <= size_t(m_Window.end - m_Window.begin))
        {
            m_Window.current = m_Window.begin + (position - windowStart);
            return;
        }
    }
    const int32_t index = int32_t(BlockOf(position));
    if (index != m_BlockIndex)
    {
        m_Source->UnlockBlock(m_BlockIndex);
        m_BlockIndex = index;
        m_Source->LockBlock(index, m_Window.begin, m_Window.end);
        ClipBlockWindowToObject(m_Window, size_t(index) * m_BlockSize, m_EndPosition);
    }
    const size_t offset = position - size_t(index) * m_BlockSize;
    if (m_Window.begin == nullptr)
    {
        m_Window.current = m_Window.end = nullptr;
        // Standing at the very end of the stream needs no bytes; anywhere else the source failed
        // to deliver a block it claims to hold.
        if (offset == 0 && position >= m_StreamLength)
            return;
        ReportOutOfBounds();
        SetOutOfRange();
        return;
    }
    if (offset > size_t(m_Window.end - m_Window.begin))
    {
        m_Window.current = m_Window.end;
        ReportOutOfBounds();
        SetOutOfRange();
        return;
    }
    m_Window.current = m_Window.begin + offset;
}

void BlockReadCursor::ReadRange(uint8_t* destination, size_t position, size_t size)
{
    RangeCheck(position, size);
    size_t done = 0;
    while (done < size && !m_OutOfRange)
    {
        Seek(position + done);
        if (m_OutOfRange)
            break;
        const size_t available = size_t(m_Window.end - m_Window.current);
        if (available == 0)
        {
            // A block shorter than the stream claims: report it like any other damage.
            ReportOutOfBounds();
            SetOutOfRange();
            break;
        }
        const size_t take = std::min(available, size - done);
        memcpy(destination + done, m_Window.current, take);
        m_Window.current += take;
        done += take;
    }
    if (done < size)
        memset(destination + done, 0, size - done);
}

void BlockReadCursor::ReadSlow(void* destination, size_t size)
{
    ReadRange(static_cast<uint8_t*>(destination), GetPosition(), size);
}

void BlockReadCursor::ReadDirect(void* destination, size_t size)
{
    if (m_Window.end - m_Window.current >= static_cast<ptrdiff_t>(size))
    {
        memcpy(destination, m_Window.current, size);
        m_Window.current += size;
        return;
    }
    uint8_t* out = static_cast<uint8_t*>(destination);
    size_t position = GetPosition();
    RangeCheck(position, size);
    if (m_OutOfRange)
    {
        memset(out, 0, size);
        return;
    }
    const size_t intoBlock = position - BlockOf(position) * m_BlockSize;
    if (intoBlock != 0)
    {
        const size_t head = std::min(size, m_BlockSize - intoBlock);
        ReadRange(out, position, head);
        out += head;
        position += head;
        size -= head;
    }
    const size_t whole = (std::min(m_StreamLength, position + size) - position) / m_BlockSize;
    if (whole != 0 && !m_OutOfRange)
    {
        const size_t bytes = whole * m_BlockSize;
        m_Source->ReadDirect(out, position, bytes);
        out += bytes;
        position += bytes;
        size -= bytes;
    }
    if (size != 0)
        ReadRange(out, position, size);
    else
        Seek(position);
}

void BlockReadCursor::Skip(size_t size)
{
    if (m_Window.end - m_Window.current >= static_cast<ptrdiff_t>(size))
    {
        m_Window.current += size;
        return;
    }
    const size_t position = GetPosition();
    // A skip that leaves the object is reported like a read of those bytes.
    RangeCheck(position, size);
    Seek(position + size);
}

void BlockReadCursor::Align()
{
    const size_t offset = size_t(m_Window.current - m_Window.begin);
    const size_t aligned = (offset + 3) & ~size_t(3);
    if (aligned <= size_t(m_Window.end - m_Window.begin))
    {
        m_Window.current = m_Window.begin + aligned;
        return;
    }
    Skip(aligned - offset);
}
