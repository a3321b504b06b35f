// A stream of values and data blocks from one writer to one reader, in one of three modes:
// - threaded (0): a ring shared by exactly one writer thread and one reader thread. The writer
//   blocks only when the ring is full, the reader only when it is empty; each side first polls
//   up to the spin count, then sleeps on its semaphore. Nothing becomes readable before the
//   writer publishes it (`WriteSubmitData`), and nothing written over before the reader
//   releases it (`ReadReleaseData`); a writer must publish at least once per ring's worth of
//   data or both sides wait for ever.
// - read-only (1): a reader over a block that is already filled (`CreateReadOnly`: the caller
//   owns the block and keeps it alive).
// - growable (2): a recording buffer used by one thread; it grows on demand.
//
// Stream layout: every value takes a multiple of 4 bytes and positions stay 4-aligned (8 for
// 8-byte values, more on request). A value that would end past the end of the ring is placed at
// its start; the reader, asking for the same sizes in the same order, wraps at the same point.
// A streamed block is a 32-bit length, then per chunk the chunk's bytes (padded, at the
// requested alignment) followed by the 32-bit marker 1234.
//
// The object owns the buffer it allocates (alignment 64, label 63 "Utility"). Create, destroy
// and configure it while no other thread uses it; afterwards each side calls only its own
// operations. A reservation that can never be served (larger than the ring, a write into a
// read-only block, a read past what a non-threaded buffer holds) is reported and answered with
// null (a zero value for the typed reads), leaving the stream unchanged. Waiting never times out.
#pragma once

#include "engine/core/Threads/Semaphore.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <atomic>
#include <cstdint>
#include <cstring>

class ThreadedStreamBuffer : public NonCopyable
{
public:
    enum Mode : int32_t
    {
        kModeThreaded = 0,
        kModeReadOnly = 1,
        kModeGrowable = 2,
    };
    enum : uint32_t
    {
        kDefaultGrowStep = 8192,
        kDefaultSpinCount = 10000,
        kStreamingMarker = 1234,
        kBufferAlignment = 64,
        // The largest ring: positions and totals are 32-bit and compared modulo 2^32.
        kMaxThreadedSize = 0x80000000u,
    };

    // Called with 1 before a side sleeps, and with 0 plus the accumulated waiting time and the
    // accumulated time before this wait (seconds) after it wakes. Runs on the waiting side.
    using WaitCallback = void (*)(int sleeping, double totalWaitTime, double previousWaitTime);
    // Asked on the reader's side when the reader runs dry; answers whether it produced data.
    using RefillCallback = bool (*)(ThreadedStreamBuffer& buffer);

    ThreadedStreamBuffer();
    ThreadedStreamBuffer(Mode mode, uint32_t size);
    ~ThreadedStreamBuffer();

    // A size above 0 allocates the buffer. Creating again releases what the buffer held
    // (callbacks, grow step and spin count stay).
    void Create(Mode mode, uint32_t size);
    void CreateReadOnly(const void* block, uint32_t size);
    // Rewinds a growable buffer for reuse; its memory stays.
    void ResetGrowable();
    // Frees what the buffer allocated and returns every field to the construction defaults.
    void Destroy();

    Mode GetMode() const { return static_cast<Mode>(m_Mode); }
    // Growable: the bytes written so far; otherwise the buffer size.
    uint32_t GetCurrentSize() const;
    char* GetBuffer() const { return m_Buffer; }
    uint32_t GetBufferSize() const { return m_BufferSize; }
    // Blocks above this size are best streamed in chunks (`WriteStreamingData`).
    uint32_t GetMaxChunkSize() const { return m_BufferSize / 2; }

    void SetGrowStep(uint32_t bytes) { m_GrowStep = bytes; }
    void SetSpinCount(uint32_t polls) { m_SpinCount = polls; }
    void SetReaderWaitCallback(WaitCallback callback) { m_ReaderWaitCallback = callback; }
    void SetWriterWaitCallback(WaitCallback callback) { m_WriterWaitCallback = callback; }
    void SetReaderRefillCallback(RefillCallback callback) { m_ReaderRefillCallback = callback; }
    // Accumulated sleeping time of each side, in seconds; read by that side (or once it stopped).
    double GetReaderWaitTime() const { return m_Reader.waitTime; }
    double GetWriterWaitTime() const { return m_Writer.waitTime; }

    // Writer side. Reserves `size` bytes (rounded up to 4) at the next position aligned to
    // `alignment` (a power of two; below 4 means 4) and returns where to store them.
    void* GetWriteDataPointer(uint32_t size, uint32_t alignment);
    template <class T>
    void WriteValueType(const T& value)
    {
        if (void* slot = GetWriteDataPointer(sizeof(T), ValueAlignment<T>()))
            memcpy(slot, &value, sizeof(T));
    }
    // Publishes everything written so far and wakes a waiting reader.
    void WriteSubmitData();
    // Wakes a waiting reader without publishing.
    void SendWriteSignal();
    void WriteStreamingData(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize);

    // Reader side, the mirror of the writer's reservations.
    const void* GetReadDataPointer(uint32_t size, uint32_t alignment);
    template <class T>
    T ReadValueType()
    {
        T value{};
        if (const void* slot = GetReadDataPointer(sizeof(T), ValueAlignment<T>()))
            memcpy(&value, slot, sizeof(T));
        return value;
    }
    // Hands everything read so far back to the writer and wakes a waiting writer.
    void ReadReleaseData();
    // A null destination consumes the block and drops its bytes.
    void ReadStreamingData(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize);

    // Slow paths of the reservations, for a range [position, end) that passes the current limit:
    // wrap, grow or wait until it fits. Both may move the range. False when it can never fit.
    bool HandleWriteOverflow(uint32_t& position, uint32_t& end);
    bool HandleReadOverflow(uint32_t& position, uint32_t& end);

private:
    struct Side
    {
        uint32_t position;
        uint32_t limit;
        // Buffer size times the number of wraps (modulo 2^32).
        uint32_t base;
        double waitTime;
    };

    template <class T>
    static constexpr uint32_t ValueAlignment()
    {
        return alignof(T) > 8 ? uint32_t(alignof(T)) : (sizeof(T) == 8 || alignof(T) == 8 ? 8u : 4u);
    }
    static uint32_t NormalizeAlignment(uint32_t alignment) { return alignment < 4 ? 4 : alignment; }

    void* ReserveForWriting(uint64_t position, uint64_t end, uint32_t alignment);
    const void* ReserveForReading(uint64_t position, uint64_t end, uint32_t alignment);
    bool CanEverHold(uint64_t position, uint64_t end, uint32_t alignment, const char* side) const;
    bool GrowForWrite(uint32_t position, uint32_t end);
    uint32_t WritableLimit(uint32_t readerPublished) const;
    uint32_t ReadableLimit(uint32_t writerPublished) const;
    void SleepOn(Semaphore& semaphore, Side& side, WaitCallback callback);
    void Publish(std::atomic<uint32_t>& published, uint32_t value);
    static void WakeSide(std::atomic<int32_t>& waitingFlag, Semaphore& semaphore);
    void ReleaseResources();
    void ResetFields();

    // Set up before the two sides run; read by both.
    int32_t m_Mode;
    char* m_Buffer;
    uint32_t m_BufferSize;
    uint32_t m_GrowStep;
    uint32_t m_SpinCount;
    bool m_OwnsBuffer;
    Semaphore m_WriterSemaphore;
    Semaphore m_ReaderSemaphore;
    WaitCallback m_ReaderWaitCallback;
    WaitCallback m_WriterWaitCallback;
    RefillCallback m_ReaderRefillCallback;

    // Shared between the sides.
    alignas(64) std::atomic<int32_t> m_WriterWaiting;
    std::atomic<int32_t> m_ReaderWaiting;
    // Total bytes consumed, written by the reader.
    alignas(64) std::atomic<uint32_t> m_ReaderPublished;
    // Total bytes written, written by the writer.
    alignas(64) std::atomic<uint32_t> m_WriterPublished;

    // Private to each side.
    alignas(64) Side m_Reader;
    alignas(64) Side m_Writer;
};

inline void* ThreadedStreamBuffer::GetWriteDataPointer(uint32_t size, uint32_t alignment)
{
    const uint64_t mask = uint64_t(NormalizeAlignment(alignment)) - 1;
    const uint64_t position = (uint64_t(m_Writer.position) + mask) & ~mask;
    const uint64_t end = position + ((uint64_t(size) + 3) & ~uint64_t(3));
    if (end <= m_Writer.limit && (mask & (mask + 1)) == 0)
    {
        m_Writer.position = uint32_t(end);
        return m_Buffer + position;
    }
    return ReserveForWriting(position, end, uint32_t(mask + 1));
}

inline const void* ThreadedStreamBuffer::GetReadDataPointer(uint32_t size, uint32_t alignment)
{
    const uint64_t mask = uint64_t(NormalizeAlignment(alignment)) - 1;
    const uint64_t position = (uint64_t(m_Reader.position) + mask) & ~mask;
    const uint64_t end = position + ((uint64_t(size) + 3) & ~uint64_t(3));
    if (end <= m_Reader.limit && (mask & (mask + 1)) == 0)
    {
        m_Reader.position = uint32_t(end);
        return m_Buffer + position;
    }
    return ReserveForReading(position, end, uint32_t(mask + 1));
}
