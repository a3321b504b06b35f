/*
 * Moves bytes from one writer to one reader through a single buffer that acts as a ring, a
 * read-only block or a growing recording. The inline reservations only advance a private position;
 * a range that passes the cached limit lands here, where it is checked and then wrapped, grown or
 * waited for. The two sides of a ring coordinate through two published running totals, two waiting
 * flags and two semaphores. Written bytes become readable once WriteSubmitData publishes the
 * writer's total, and their room becomes writable again once ReadReleaseData publishes the
 * reader's.
 */
#include "engine/core/Threads/ThreadedStreamBuffer.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/PlatformInfo.h"

#include <algorithm>
#include <new>
#include <string>

namespace
{
constexpr int kGrowAlignment = 16;

// A power of two shares no bit with the number below it: 64 & 63 is 0, while 48 & 47 leaves 32.
// Zero is excluded first because it would pass the bit test too.
bool IsPowerOfTwo(uint64_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

// The amount is signed and 64-bit so that a negative distance becomes 0 instead of a huge unsigned
// limit.
uint32_t ClampToSize(int64_t available, uint32_t size)
{
    if (available < 0)
        return 0;
    return available > int64_t(size) ? size : uint32_t(available);
}

void ReportStreamError(const std::string& message)
{
    NUVRA_ERROR_MSG(message.c_str());
}
} // namespace

ThreadedStreamBuffer::ThreadedStreamBuffer()
    : m_Mode(kModeReadOnly), m_Buffer(nullptr), m_BufferSize(0), m_GrowStep(kDefaultGrowStep),
      m_SpinCount(kDefaultSpinCount), m_OwnsBuffer(false), m_ReaderWaitCallback(nullptr),
      m_WriterWaitCallback(nullptr), m_ReaderRefillCallback(nullptr), m_WriterWaiting(0),
      m_ReaderWaiting(0), m_ReaderPublished(0), m_WriterPublished(0), m_Reader(), m_Writer()
{
}

ThreadedStreamBuffer::ThreadedStreamBuffer(Mode mode, uint32_t size) : ThreadedStreamBuffer()
{
    Create(mode, size);
}

ThreadedStreamBuffer::~ThreadedStreamBuffer()
{
    Destroy();
}

void ThreadedStreamBuffer::Create(Mode mode, uint32_t size)
{
    ReleaseResources();
    ResetFields();
    // A refused mode or size leaves this empty read-only stream behind. If the allocation below
    // yields null, the size stays 0: a ring then refuses writes, while a growable stream tries to
    // allocate again at its first write.
    m_Mode = kModeReadOnly;
    if (mode != kModeThreaded && mode != kModeReadOnly && mode != kModeGrowable)
    {
        ReportStreamError(Format("ThreadedStreamBuffer: unknown mode %d", int(mode)));
        return;
    }
    if (mode == kModeThreaded && size > kMaxThreadedSize)
    {
        ReportStreamError(Format("ThreadedStreamBuffer: a ring of %u bytes is larger than %u bytes",
                                 size, uint32_t(kMaxThreadedSize)));
        return;
    }
    m_Mode = mode;
    if (size > 0)
    {
        m_Buffer = static_cast<char*>(AllocateMemory(size, kBufferAlignment, kMemUtility, 0, __FILE__, __LINE__));
        if (m_Buffer != nullptr)
        {
            m_BufferSize = size;
            m_OwnsBuffer = true;
        }
    }
    // The writer may fill the first lap without looking at the reader. The reader's limit stays 0,
    // so its first read takes the slow path and loads the published total.
    m_Writer.limit = m_BufferSize;
    if (mode == kModeThreaded)
    {
        m_WriterSemaphore.Create();
        m_ReaderSemaphore.Create();
    }
}

void ThreadedStreamBuffer::CreateReadOnly(const void* block, uint32_t size)
{
    ReleaseResources();
    ResetFields();
    m_Mode = kModeReadOnly;
    if (block == nullptr && size > 0)
    {
        ReportStreamError(Format("ThreadedStreamBuffer: no block for %u read-only bytes", size));
        return;
    }
    // Never written through: writes into a read-only stream are refused.
    m_Buffer = static_cast<char*>(const_cast<void*>(block));
    m_BufferSize = size;
    // The block counts as written and published in full. The writer's limit stays 0, which sends a
    // write that needs bytes to ReserveForWriting, where this mode is refused.
    m_Writer.position = size;
    m_WriterPublished.store(size);
    m_Reader.limit = size;
}

void ThreadedStreamBuffer::ResetGrowable()
{
    // The waiting times survive the rewind. Pointers handed out earlier now address memory that
    // later writes fill again.
    m_Reader = Side{0, 0, 0, m_Reader.waitTime};
    m_Writer = Side{0, m_BufferSize, 0, m_Writer.waitTime};
    m_ReaderPublished.store(0);
    m_WriterPublished.store(0);
}

void ThreadedStreamBuffer::Destroy()
{
    ReleaseResources();
    ResetFields();
    m_Mode = kModeReadOnly;
    // These settings are restored here and not in ResetFields, because Create uses that helper too
    // and has to keep them.
    m_GrowStep = kDefaultGrowStep;
    m_SpinCount = kDefaultSpinCount;
    m_ReaderWaitCallback = nullptr;
    m_WriterWaitCallback = nullptr;
    m_ReaderRefillCallback = nullptr;
}

void ThreadedStreamBuffer::ReleaseResources()
{
    // A block given to CreateReadOnly belongs to the caller and is only forgotten here.
    if (m_OwnsBuffer && m_Buffer != nullptr)
        FreeMemory(m_Buffer, kMemUtility);
    m_Buffer = nullptr;
    m_BufferSize = 0;
    m_OwnsBuffer = false;
    // Semaphores of a previous ring are released here, not only by the destructor.
    m_WriterSemaphore.~Semaphore();
    // Constructing a new semaphore in place keeps a live object in the member, which the next
    // Create and the implicit member destructor both rely on.
    new (&m_WriterSemaphore) Semaphore();
    m_ReaderSemaphore.~Semaphore();
    new (&m_ReaderSemaphore) Semaphore();
}

void ThreadedStreamBuffer::ResetFields()
{
    m_WriterWaiting.store(0);
    m_ReaderWaiting.store(0);
    m_ReaderPublished.store(0);
    m_WriterPublished.store(0);
    m_Reader = Side();
    m_Writer = Side();
}

uint32_t ThreadedStreamBuffer::GetCurrentSize() const
{
    return m_Mode == kModeGrowable ? m_Writer.position : m_BufferSize;
}

// Turns away requests that neither waiting nor growing could satisfy, before the overflow handlers
// move anything. The range is 64-bit so that an end past the 32-bit limit is seen and not
// truncated: position 4294967288 plus 16 bytes gives 4294967304, above 4294967295.
bool ThreadedStreamBuffer::CanEverHold(uint64_t position, uint64_t end, uint32_t alignment,
                                       const char* side) const
{
    if (!IsPowerOfTwo(alignment))
    {
        ReportStreamError(Format("ThreadedStreamBuffer: alignment %u is not a power of two", alignment));
        return false;
    }
    if (end > UINT32_MAX)
    {
        ReportStreamError(Format("ThreadedStreamBuffer: a %s of %llu bytes passes the largest stream position",
                                 side, static_cast<unsigned long long>(end - position)));
        return false;
    }
    // The length is compared, not the end, because a range running past the ring's end can still
    // be served from offset 0 after a wrap.
    if (m_Mode == kModeThreaded && end - position > m_BufferSize)
    {
        ReportStreamError(Format("ThreadedStreamBuffer: a %s of %llu bytes does not fit in a ring of %u bytes",
                                 side, static_cast<unsigned long long>(end - position), m_BufferSize));
        return false;
    }
    return true;
}

void* ThreadedStreamBuffer::ReserveForWriting(uint64_t position, uint64_t end, uint32_t alignment)
{
    if (m_Mode == kModeReadOnly)
    {
        ReportStreamError("ThreadedStreamBuffer: cannot write into a read-only stream");
        return nullptr;
    }
    if (!CanEverHold(position, end, alignment, "write"))
        return nullptr;
    uint32_t start = uint32_t(position);
    uint32_t stop = uint32_t(end);
    if (!HandleWriteOverflow(start, stop))
        return nullptr;
    // A wrap may have moved start and stop, so position and address come from them and not from
    // the arguments. m_Buffer is read after the handler because growing may have replaced it.
    m_Writer.position = stop;
    return m_Buffer + start;
}

const void* ThreadedStreamBuffer::ReserveForReading(uint64_t position, uint64_t end, uint32_t alignment)
{
    if (!CanEverHold(position, end, alignment, "read"))
        return nullptr;
    uint32_t start = uint32_t(position);
    uint32_t stop = uint32_t(end);
    if (!HandleReadOverflow(start, stop))
        return nullptr;
    m_Reader.position = stop;
    return m_Buffer + start;
}

// With a ring of 1024 bytes, a writer base of 1024 and 300 bytes released, behind is -724 and the
// writer may go up to offset 300. Once the reader is in the same lap, behind is 0 or more and the
// whole ring is open.
uint32_t ThreadedStreamBuffer::WritableLimit(uint32_t readerPublished) const
{
    // The reader is at most one lap behind: the difference is small and its sign survives the
    // 32-bit wrap of the totals.
    const int32_t behind = static_cast<int32_t>(readerPublished - m_Writer.base);
    return ClampToSize(int64_t(m_BufferSize) + behind, m_BufferSize);
}

// With a reader base of 1024 and 1300 bytes published, the limit is offset 276. A writer already
// in the next lap gives more than the ring size, which is cut; a reader that wrapped before the
// writer published that far gives a negative number, hence 0.
uint32_t ThreadedStreamBuffer::ReadableLimit(uint32_t writerPublished) const
{
    const int32_t ahead = static_cast<int32_t>(writerPublished - m_Reader.base);
    return ClampToSize(ahead, m_BufferSize);
}

bool ThreadedStreamBuffer::GrowForWrite(uint32_t position, uint32_t end)
{
    const uint64_t step = std::max<uint64_t>(end - position, m_GrowStep);
    // Alignment can push position past the old size, so the step alone may not reach end. With 100
    // bytes, a grow step of 50 and a range from 128 to 228, size plus step is 200 and end decides:
    // 228.
    const uint64_t newSize = std::max<uint64_t>(uint64_t(m_BufferSize) + step, end);
    if (newSize > UINT32_MAX)
    {
        ReportStreamError(Format("ThreadedStreamBuffer: cannot grow a stream of %u bytes past 4 GiB", m_BufferSize));
        return false;
    }
    void* grown = ReallocateMemory(m_Buffer, size_t(newSize), kGrowAlignment, kMemUtility, 0, __FILE__, __LINE__);
    if (grown == nullptr)
        return false;
    // The data may have moved, so pointers from earlier reservations must not be used after a
    // write that grows the stream.
    m_Buffer = static_cast<char*>(grown);
    m_BufferSize = uint32_t(newSize);
    m_OwnsBuffer = true;
    m_Writer.limit = m_BufferSize;
    return true;
}

bool ThreadedStreamBuffer::HandleWriteOverflow(uint32_t& position, uint32_t& end)
{
    if (m_Mode == kModeGrowable)
        return GrowForWrite(position, end);
    if (m_Mode != kModeThreaded || end - position > m_BufferSize)
        return false;

    // Writing 100 bytes at 1000 in a ring of 1024 would end at 1100, so the range becomes 0 to 100
    // and the base grows by 1024. The 24 bytes left at the end are skipped but still count: the
    // total after this write is 1124.
    if (end > m_BufferSize)
    {
        end -= position;
        position = 0;
        m_Writer.position = 0;
        m_Writer.base += m_BufferSize;
    }
    for (;;)
    {
        // seen has to be the value the limit was computed from, since it is compared again once
        // the flag is up.
        uint32_t seen = m_ReaderPublished.load();
        uint32_t limit = WritableLimit(seen);
        for (uint32_t spin = 0; end > limit && spin < m_SpinCount; ++spin)
        {
            CpuYield();
            seen = m_ReaderPublished.load();
            limit = WritableLimit(seen);
        }
        if (end <= limit)
        {
            // Caching the limit lets later reservations take the inline path without loading the
            // reader's total.
            m_Writer.limit = limit;
            return true;
        }

        // The flag goes up before the second look at the total, while the reader publishes its
        // total before it tests the flag. At least one side therefore notices the other; in the
        // opposite order a release could slip by just before the sleep.
        m_WriterWaiting.store(1);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        // The reader may have released data between the last poll and the flag: then nobody
        // else would wake this side.
        if (m_ReaderPublished.load() != seen)
            WakeSide(m_WriterWaiting, m_WriterSemaphore);
        WakeSide(m_ReaderWaiting, m_ReaderSemaphore);
        // If the flag was already taken back, a signal is pending and ends this wait. The loop
        // then recomputes the limit, because being woken does not prove that there is enough room.
        SleepOn(m_WriterSemaphore, m_Writer, m_WriterWaitCallback);
    }
}

bool ThreadedStreamBuffer::HandleReadOverflow(uint32_t& position, uint32_t& end)
{
    // Outside a ring the data is one straight run from offset 0, so there is no wrap, and no
    // second thread that would end a sleep.
    const bool ring = m_Mode == kModeThreaded;
    if (ring && end - position > m_BufferSize)
        return false;
    if (ring && end > m_BufferSize)
    {
        end -= position;
        position = 0;
        m_Reader.position = 0;
        m_Reader.base += m_BufferSize;
    }
    for (;;)
    {
        uint32_t seen = m_WriterPublished.load();
        uint32_t limit = ReadableLimit(seen);
        if (end <= limit)
        {
            m_Reader.limit = limit;
            return true;
        }
        // The callback is asked before any polling, in each mode. Answering true restarts the
        // loop, so it has to publish its data with WriteSubmitData; without enough published bytes
        // it is simply asked again.
        if (m_ReaderRefillCallback != nullptr && m_ReaderRefillCallback(*this))
            continue;
        // The limit comes from the published total, so bytes written to a growable stream but not
        // yet submitted count as missing here.
        if (!ring)
        {
            ReportStreamError(Format("ThreadedStreamBuffer: read of %u bytes past the end of the data (%u bytes)",
                                     end - position, limit));
            return false;
        }
        for (uint32_t spin = 0; end > limit && spin < m_SpinCount; ++spin)
        {
            CpuYield();
            seen = m_WriterPublished.load();
            limit = ReadableLimit(seen);
        }
        if (end <= limit)
        {
            m_Reader.limit = limit;
            return true;
        }

        // Same handshake as in HandleWriteOverflow, with the roles exchanged.
        m_ReaderWaiting.store(1);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (m_WriterPublished.load() != seen)
            WakeSide(m_ReaderWaiting, m_ReaderSemaphore);
        WakeSide(m_WriterWaiting, m_WriterSemaphore);
        SleepOn(m_ReaderSemaphore, m_Reader, m_ReaderWaitCallback);
    }
}

void ThreadedStreamBuffer::SleepOn(Semaphore& semaphore, Side& side, WaitCallback callback)
{
    const double before = side.waitTime;
    if (callback != nullptr)
        callback(1, before, before);
    const uint64_t start = GetPlatformTicks();
    semaphore.WaitForSignal();
    // Nanoseconds times 1e-9 gives seconds: a wait of 2000000 ns adds 0.002.
    const double waited = double(TicksToNanoseconds(GetPlatformTicks() - start)) * 1e-9;
    side.waitTime += waited;
    if (callback != nullptr)
        callback(0, side.waitTime, before);
}

void ThreadedStreamBuffer::Publish(std::atomic<uint32_t>& published, uint32_t value)
{
    // The first fence keeps the buffer accesses ahead of the new total, so the other side does not
    // act on bytes that are still in use. The second puts the store ahead of the flag test in
    // WakeSide.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    published.store(value);
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

void ThreadedStreamBuffer::WakeSide(std::atomic<int32_t>& waitingFlag, Semaphore& semaphore)
{
    // Only the side that turns the flag from 1 to 0 signals: one signal per sleep.
    int32_t expected = 1;
    if (waitingFlag.compare_exchange_strong(expected, 0))
        semaphore.Signal();
}

void ThreadedStreamBuffer::WriteSubmitData()
{
    // The total includes the laps: offset 100 in the third lap of a 1024-byte ring is published as
    // 2148. An offset alone could not tell a full ring from an empty one.
    Publish(m_WriterPublished, m_Writer.base + m_Writer.position);
    WakeSide(m_ReaderWaiting, m_ReaderSemaphore);
}

void ThreadedStreamBuffer::SendWriteSignal()
{
    // The woken reader runs its loop again, refill callback included, and goes back to sleep if
    // there is still too little data.
    WakeSide(m_ReaderWaiting, m_ReaderSemaphore);
}

void ThreadedStreamBuffer::ReadReleaseData()
{
    // Everything up to the reader's position is released, so data from GetReadDataPointer must be
    // used or copied before this call.
    Publish(m_ReaderPublished, m_Reader.base + m_Reader.position);
    WakeSide(m_WriterWaiting, m_WriterSemaphore);
}

namespace
{
// Checks the arguments of a streamed block; the reserved length of a chunk is its byte count
// rounded up to the alignment.
bool CheckStreamingArguments(ThreadedStreamBuffer::Mode mode, uint32_t bufferSize, uint32_t size,
                             uint32_t alignment, uint32_t chunkSize)
{
    if (!IsPowerOfTwo(alignment))
    {
        ReportStreamError(Format("ThreadedStreamBuffer: alignment %u is not a power of two", alignment));
        return false;
    }
    // With a chunk size of 0 the streaming loops would take nothing per round and never end.
    if (size > 0 && chunkSize == 0)
    {
        ReportStreamError("ThreadedStreamBuffer: a streamed block needs a chunk size above 0");
        return false;
    }
    // Measuring the first chunk is enough, as later ones are no larger. For 300 bytes in chunks of
    // 1000 at alignment 64, the chunk is 300 and its reserved length 320.
    const uint64_t firstChunk = std::min(chunkSize, size);
    const uint64_t reserved = (firstChunk + alignment - 1) & ~uint64_t(alignment - 1);
    if (mode == ThreadedStreamBuffer::kModeThreaded && reserved > bufferSize)
    {
        ReportStreamError(Format("ThreadedStreamBuffer: chunks of %llu bytes do not fit in a ring of %u bytes",
                                 static_cast<unsigned long long>(reserved), bufferSize));
        return false;
    }
    return true;
}
} // namespace

void ThreadedStreamBuffer::WriteStreamingData(const void* data, uint32_t size, uint32_t alignment,
                                              uint32_t chunkSize)
{
    alignment = NormalizeAlignment(alignment);
    if (m_Mode == kModeReadOnly)
    {
        ReportStreamError("ThreadedStreamBuffer: cannot write into a read-only stream");
        return;
    }
    if (!CheckStreamingArguments(GetMode(), m_BufferSize, size, alignment, chunkSize))
        return;
    if (data == nullptr && size > 0)
    {
        ReportStreamError("ThreadedStreamBuffer: no data for a streamed block");
        return;
    }

    WriteValueType<uint32_t>(size);
    const char* source = static_cast<const char*>(data);
    uint32_t remaining = size;
    while (remaining > 0)
    {
        const uint32_t chunk = std::min(chunkSize, remaining);
        const uint32_t reserved = (chunk + alignment - 1) & ~(alignment - 1);
        char* slot = static_cast<char*>(GetWriteDataPointer(reserved, alignment));
        if (slot == nullptr)
            return;
        memcpy(slot, source, chunk);
        // Clears the padding, so the reader's copy of the slot holds no leftovers from an earlier
        // lap.
        memset(slot + chunk, 0, reserved - chunk);
        WriteValueType<uint32_t>(kStreamingMarker);
        // Submitting per chunk lets the reader consume and release while the rest is still being
        // written, so a block larger than the ring can pass through it.
        WriteSubmitData();
        source += chunk;
        remaining -= chunk;
    }
    // Matters for a block of 0 bytes, where the loop published nothing and the length would stay
    // hidden. Otherwise it publishes the same total again.
    WriteSubmitData();
}

void ThreadedStreamBuffer::ReadStreamingData(void* destination, uint32_t size, uint32_t alignment,
                                             uint32_t chunkSize)
{
    alignment = NormalizeAlignment(alignment);
    if (!CheckStreamingArguments(GetMode(), m_BufferSize, size, alignment, chunkSize))
        return;

    // The stored length is consumed but not compared. The loop follows the arguments, so size,
    // alignment and chunk size must equal those given to WriteStreamingData, or the two sides lose
    // step.
    ReadValueType<uint32_t>();
    char* target = static_cast<char*>(destination);
    uint32_t remaining = size;
    while (remaining > 0)
    {
        const uint32_t chunk = std::min(chunkSize, remaining);
        const uint32_t reserved = (chunk + alignment - 1) & ~(alignment - 1);
        const char* slot = static_cast<const char*>(GetReadDataPointer(reserved, alignment));
        if (slot == nullptr)
            return;
        if (target != nullptr)
        {
            memcpy(target, slot, chunk);
            target += chunk;
        }
        ReadValueType<uint32_t>();
        // The chunk has been copied by now, so its room can go back to a writer that may be
        // waiting to place the next one.
        ReadReleaseData();
        remaining -= chunk;
    }
}
