/*
 * Unpacks a web container while it downloads. The feeding thread packs bytes into fixed-size
 * buffers and queues them; the decompression thread takes them in order, strips the header and
 * passes the payload to a FileStream. Finished levels are published by UpdateLevels, which runs
 * from UpdateAll or WaitAndUpdate, so a stream does not become ready without one of them. The list
 * lock guards the reference counts, the cache URL, the file stream pointer and the level state;
 * the queue, the error text and the buffer pool have locks of their own.
 */
#include "engine/serialize/assets/WebStream.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/serialize/assets/FileStream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Sleep between checks, used both by a feeder waiting for a buffer and by the decompression thread
// waiting for data: at most about 20 checks a second.
constexpr double kPollSeconds = 0.05;

struct WebStreamList
{
    Mutex lock;
    std::vector<WebStream*> streams;
};

// Never destroyed: the teardown step stops the threads, streams released later still unlink.
WebStreamList& GetWebStreamList()
{
    alignas(WebStreamList) static unsigned char storage[sizeof(WebStreamList)];
    static WebStreamList* const list = new (storage) WebStreamList;
    return *list;
}

struct DownloadBufferPool
{
    Mutex lock;
    std::vector<uint8_t*> buffers;
};

// Built the same way as the stream list, since a stream destroyed late still returns its queued
// buffers here.
DownloadBufferPool& GetDownloadBufferPool()
{
    alignas(DownloadBufferPool) static unsigned char storage[sizeof(DownloadBufferPool)];
    static DownloadBufferPool* const pool = new (storage) DownloadBufferPool;
    return *pool;
}

void ShutdownWebStreams(void*)
{
    WebStreamList& list = GetWebStreamList();
    std::vector<WebStream*> streams;
    {
        Mutex::AutoLock lock(list.lock);
        // The threads are stopped from a copy, with the lock released: a decompression thread
        // takes this lock in CreateFileStream, so waiting for it while holding the lock could
        // deadlock.
        streams = list.streams;
    }
    for (WebStream* stream : streams)
        stream->StopThread();
    // Emptied after the threads have ended, because they return buffers to the pool while they
    // run.
    DownloadBufferPool& pool = GetDownloadBufferPool();
    Mutex::AutoLock lock(pool.lock);
    for (uint8_t* buffer : pool.buffers)
        FreeMemory(buffer, kMemFile);
    pool.buffers.clear();
}

// The value is not used; initialising it registers the teardown step.
const int s_WebStreamShutdownRegistered = RegisterRuntimeStaticChained(0, nullptr, ShutdownWebStreams, 0, nullptr);
} // namespace

WebStream::WebStream(const char* cacheURL, const Hash128& versionHash, uint32_t expectedCrc)
    : m_CacheURL(cacheURL != nullptr ? cacheURL : ""), m_VersionHash(versionHash), m_ExpectedCrc(expectedCrc)
{
    m_Thread.SetName("WebStreamDecompression");
    {
        WebStreamList& list = GetWebStreamList();
        Mutex::AutoLock lock(list.lock);
        list.streams.push_back(this);
        m_Listed = true;
    }
    // Started last, as the thread reads the members set above.
    m_Thread.Run(&WebStream::DecompressionThreadMain, this);
}

WebStream::~WebStream()
{
    // The thread must have ended before the file stream goes, because it writes to it without a
    // lock.
    m_Stop = true;
    m_Thread.WaitForExit(true);
    m_FileStream.reset();
    std::deque<QueuedBuffer> queue;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        // Moved out first, so the buffers are released without holding the queue lock.
        queue.swap(m_Queue);
    }
    for (const QueuedBuffer& queued : queue)
        ReleaseBuffer(queued.buffer);
}

void WebStream::Retain()
{
    Mutex::AutoLock lock(GetWebStreamList().lock);
    ++m_ReferenceCount;
}

void WebStream::Release()
{
    WebStreamList& list = GetWebStreamList();
    {
        Mutex::AutoLock lock(list.lock);
        // Counting down and unlinking happen under one lock, so UpdateAll cannot pick up a stream
        // whose count has reached zero.
        if (--m_ReferenceCount > 0)
            return;
        if (m_Listed)
        {
            list.streams.erase(std::remove(list.streams.begin(), list.streams.end(), this), list.streams.end());
            m_Listed = false;
        }
    }
    // Outside the lock, because the destructor waits for the decompression thread and that thread
    // may need the list lock to finish.
    delete this;
}

int WebStream::GetReferenceCount() const
{
    Mutex::AutoLock lock(GetWebStreamList().lock);
    return m_ReferenceCount;
}

// Counts listed streams. A stream leaves the list once all its levels are available, even while
// references to it remain.
size_t WebStream::GetLiveStreamCount()
{
    WebStreamList& list = GetWebStreamList();
    Mutex::AutoLock lock(list.lock);
    return list.streams.size();
}

size_t WebStream::GetPooledBufferCount()
{
    DownloadBufferPool& pool = GetDownloadBufferPool();
    Mutex::AutoLock lock(pool.lock);
    return pool.buffers.size();
}

std::string WebStream::GetError() const
{
    Mutex::AutoLock lock(m_ErrorMutex);
    return m_ErrorText;
}

void WebStream::SetErrorText(const std::string& text)
{
    {
        Mutex::AutoLock lock(m_ErrorMutex);
        // The first message wins; later failures are often consequences of it. The flag is set
        // after the text, so whoever sees the flag finds a message.
        if (m_ErrorText.empty())
            m_ErrorText = text;
    }
    m_Error = true;
}

std::string WebStream::GetCacheURL() const
{
    Mutex::AutoLock lock(GetWebStreamList().lock);
    return m_CacheURL;
}

// The pointer is borrowed. It ends with this stream, or earlier if ProcessChunk replaces a failed
// disk cache with a memory stream.
FileStream* WebStream::GetFileStream() const
{
    Mutex::AutoLock lock(GetWebStreamList().lock);
    return m_FileStream.get();
}

uint8_t* WebStream::AcquireBuffer()
{
    // Reserves a place before taking a buffer and gives it back if that went over the limit. With
    // the limit already reached, the sum is one too high, so the caller sleeps until the
    // decompression thread releases a buffer. An error or a stop ends the wait with null, since
    // that thread may no longer be releasing buffers.
    while (m_BuffersHeld.fetch_add(1) + 1 > kMaxBuffersHeld)
    {
        m_BuffersHeld.fetch_sub(1);
        if (m_Error || m_Stop)
            return nullptr;
        Thread::Sleep(kPollSeconds);
    }
    DownloadBufferPool& pool = GetDownloadBufferPool();
    {
        Mutex::AutoLock lock(pool.lock);
        if (!pool.buffers.empty())
        {
            uint8_t* buffer = pool.buffers.back();
            pool.buffers.pop_back();
            return buffer;
        }
    }
    uint8_t* buffer = static_cast<uint8_t*>(AllocateMemory(kBufferSize, 16, kMemFile));
    // The reservation is undone, or a failed allocation would shrink the limit for good.
    if (buffer == nullptr)
        m_BuffersHeld.fetch_sub(1);
    return buffer;
}

void WebStream::ReleaseBuffer(uint8_t* buffer)
{
    m_BuffersHeld.fetch_sub(1);
    DownloadBufferPool& pool = GetDownloadBufferPool();
    {
        Mutex::AutoLock lock(pool.lock);
        // A full pool lets the buffer fall through to FreeMemory, which runs after the lock is
        // released.
        if (pool.buffers.size() < size_t(kMaxPooledBuffers))
        {
            pool.buffers.push_back(buffer);
            return;
        }
    }
    FreeMemory(buffer, kMemFile);
}

void WebStream::FeedDownloadedData(const uint8_t* bytes, size_t length, bool final)
{
    // The whole stored container in one call (nothing fed before, so the thread has nothing):
    // processed here, no buffers.
    const bool first = !m_Fed;
    m_Fed = true;
    if (final && first)
    {
        WebStreamHeader header;
        if (ParseWebStreamHeader(header, bytes, bytes + length) == kWebStreamHeaderComplete && !header.compressed)
        {
            ProcessChunk(bytes, length);
            m_DownloadComplete = true;
            // The decompression thread can see the completion flag at the same moment and call
            // Complete too; the claim inside it lets one of them through.
            Complete();
            return;
        }
    }
    while (length > 0)
    {
        QueuedBuffer current{0, nullptr};
        {
            Mutex::AutoLock lock(m_QueueMutex);
            if (!m_Queue.empty() && m_Queue.back().filled < kBufferSize)
            {
                // A partly filled last buffer is taken off the queue while it is topped up, so the
                // decompression thread cannot consume it half written. If it has room for 10 bytes
                // and 25 arrive, 10 go there and the other 15 into a new buffer.
                current = m_Queue.back();
                m_Queue.pop_back();
            }
        }
        if (current.buffer == nullptr)
        {
            current.buffer = AcquireBuffer();
            // No buffer means an error, a stop or no memory; the rest of the bytes is dropped.
            if (current.buffer == nullptr)
                break;
        }
        const size_t count = std::min(kBufferSize - current.filled, length);
        std::memcpy(current.buffer + current.filled, bytes, count);
        current.filled += count;
        bytes += count;
        length -= count;
        Mutex::AutoLock lock(m_QueueMutex);
        m_Queue.push_back(current);
    }
    // Set after the last buffer was queued; RunDecompression relies on this order.
    if (final)
        m_DownloadComplete = true;
}

// m_Ready is enough without an expected CRC. With one, the stream must also have finished, because
// the check covers the whole data.
bool WebStream::IsDone() const
{
    if (m_Error)
        return true;
    if (m_ExpectedCrc == 0 || m_Finished)
        return m_Ready;
    return false;
}

void WebStream::WaitAndUpdate()
{
    // The thread ends by itself after the final data, an error or a stop. Levels are then updated
    // here instead of waiting for the next UpdateAll.
    m_Thread.WaitForExit(false);
    UpdateLevels();
}

void WebStream::StopThread()
{
    m_Stop = true;
    m_Thread.WaitForExit(false);
}

void* WebStream::DecompressionThreadMain(void* self)
{
    static_cast<WebStream*>(self)->RunDecompression();
    return nullptr;
}

void WebStream::RunDecompression()
{
    while (!m_Stop)
    {
        // Read before the queue is examined. If it is true, all data was already queued, so an
        // empty queue afterwards really is the end; reading it later could miss a last buffer.
        const bool complete = m_DownloadComplete;
        bool waiting = false;
        for (;;)
        {
            QueuedBuffer next{0, nullptr};
            {
                Mutex::AutoLock lock(m_QueueMutex);
                if (m_Queue.empty())
                    break;
                // A partial buffer may still be topped up, so it is left alone until the download
                // is complete. One full and one partial buffer: the full one is processed, the
                // thread sleeps, and the partial one follows once the final bytes were fed.
                if (m_Queue.front().filled < kBufferSize && !complete)
                {
                    waiting = true;
                    break;
                }
                next = m_Queue.front();
                m_Queue.pop_front();
            }
            const bool ok = ProcessChunk(next.buffer, next.filled);
            ReleaseBuffer(next.buffer);
            // ProcessChunk has already recorded the error, so the thread just ends.
            if (!ok)
                return;
            if (m_Stop)
                break;
        }
        if (m_Stop)
            break;
        if (!waiting && complete)
        {
            bool empty;
            {
                Mutex::AutoLock lock(m_QueueMutex);
                empty = m_Queue.empty();
            }
            if (empty)
            {
                Complete();
                return;
            }
            continue;
        }
        Thread::Sleep(kPollSeconds);
    }
    // Reached by a stop alone; completion and errors return from inside the loop.
    if (FileStream* stream = m_FileStream.get())
        stream->Abort();
}

// Needs the whole header in the first chunk. It moves the caller's pointer and length to the
// payload: 1000 bytes with a 60-byte header leave 940.
bool WebStream::SkipHeader(const uint8_t*& bytes, size_t& length)
{
    if (ParseWebStreamHeader(m_Header, bytes, bytes + length) != kWebStreamHeaderComplete)
    {
        SetErrorText("Invalid Nuvra Web File (Can't parse header).");
        m_Stop = true;
        return false;
    }
    bytes += m_Header.headerSize;
    length -= m_Header.headerSize;
    m_HeaderParsed = true;
    return true;
}

FileStream* WebStream::CreateFileStream()
{
    // UpdateLevels and GetFileStream read the pointer under this lock from other threads.
    Mutex::AutoLock lock(GetWebStreamList().lock);
    const bool cached = !m_CacheURL.empty();
    std::unique_ptr<FileStream> stream;
    if (m_Header.compressed)
    {
        if (cached)
            stream = std::make_unique<CompressedFileStreamDiskCache>(m_CacheURL, m_VersionHash);
        else
            stream = std::make_unique<CompressedFileStreamMemory>();
    }
    else
    {
        std::unique_ptr<UncompressedFileStream> stored;
        if (cached)
            stored = std::make_unique<UncompressedFileStreamDiskCache>(m_CacheURL, m_VersionHash);
        else
            stored = std::make_unique<UncompressedFileStream>();
        // Stream version 1 states no complete size: its payload is what arrives.
        if (m_Header.streamVersion >= 2)
        {
            const uint64_t complete = m_Header.completeFileSize;
            // A complete size of 1000 with a 60-byte header expects 940 payload bytes. A size not
            // above the header gives 0, as the unsigned subtraction would wrap.
            stored->SetExpectedTotal(complete > m_Header.headerSize ? complete - m_Header.headerSize : 0);
        }
        stream = std::move(stored);
    }
    stream->SetExpectedCrc(m_ExpectedCrc);
    m_FileStream = std::move(stream);
    return m_FileStream.get();
}

bool WebStream::ProcessChunk(const uint8_t* bytes, size_t length)
{
    if (!m_HeaderParsed && !SkipHeader(bytes, length))
        return false;
    bool created = false;
    if (m_FileStream == nullptr)
    {
        CreateFileStream();
        created = true;
    }
    m_FileStream->ProcessData(bytes, length);
    if (m_FileStream->HasError())
    {
        // Falling back is possible only for the chunk that created the file stream, because its
        // bytes are still at hand to be processed again. After a later failure the earlier chunks
        // are gone, so the error stands.
        if (created && !GetCacheURL().empty())
        {
            // The disk cache failed at once (no room, no folder): continue in memory.
            m_FileStream->Abort();
            {
                Mutex::AutoLock lock(GetWebStreamList().lock);
                m_FileStream.reset();
                // With the URL cleared, CreateFileStream picks the memory variant.
                m_CacheURL.clear();
            }
            CreateFileStream();
            m_FileStream->ProcessData(bytes, length);
            if (!m_FileStream->HasError())
            {
                m_BytesConsumed += length;
                return true;
            }
        }
        SetErrorText(m_FileStream->GetError());
        m_FileStream->Abort();
        return false;
    }
    // Payload bytes only, as SkipHeader has already shortened the length.
    m_BytesConsumed += length;
    return true;
}

bool WebStream::CheckLength()
{
    // An earlier error passes the check so that it is not reported as a bad length; Complete then
    // skips Finish because of the error.
    if (m_Error)
        return true;
    // Also fails when no file stream was ever made, for example when the download ended without
    // data.
    if (m_FileStream != nullptr && m_FileStream->ProcessedSize() == m_FileStream->TotalSize())
        return true;
    SetErrorText("Bad file length.");
    m_Finished = true;
    if (m_FileStream != nullptr)
        m_FileStream->Abort();
    return false;
}

void WebStream::Finish()
{
    if (m_FileStream != nullptr)
    {
        m_FileStream->Finish();
        if (m_FileStream->HasError())
            SetErrorText(m_FileStream->GetError());
    }
    // Set last, so errors from finishing are recorded before the stream counts as finished.
    m_Finished = true;
}

void WebStream::Complete()
{
    // Both the feeding thread and the decompression thread can get here; the exchange lets the
    // first one in and turns the other away.
    if (m_CompletionClaimed.exchange(true))
        return;
    if (CheckLength() && !m_Error)
        Finish();
    else
        m_Finished = true;
}

void WebStream::UpdateLevels()
{
    WebStreamList& list = GetWebStreamList();
    Mutex::AutoLock lock(list.lock);
    if (m_Error || m_FileStream == nullptr)
        return;
    const uint32_t levelCount = uint32_t(m_Header.levels.size());
    uint32_t count = m_LevelsAvailable;
    // All levels are out already. A header without levels has nothing to count, so there m_Ready
    // shows that the work is done.
    if (count >= levelCount && (levelCount > 0 || m_Ready))
        return;
    const uint64_t produced = m_FileStream->ProcessedSize();
    // A level counts once its last byte has been unpacked. With ends at 100, 250 and 400 and 300
    // bytes produced, the count is 2.
    while (count < levelCount && m_Header.levels[count].uncompressedEnd <= produced)
        ++count;
    if (count == m_LevelsAvailable && (levelCount > 0 || m_Ready))
        return;
    // Levels of a stream that is not of a memory kind are held back until it has finished.
    if (!FileStream::IsMemoryKind(m_FileStream->Kind()) && !m_Finished)
        return;
    m_LevelsAvailable = count;
    m_Ready = count >= m_Header.levelsBeforeStreaming;
    if (count >= levelCount && m_Listed)
    {
        // UpdateAll has nothing more to do for this stream. Clearing m_Listed tells Release that
        // it is already unlinked.
        list.streams.erase(std::remove(list.streams.begin(), list.streams.end(), this), list.streams.end());
        m_Listed = false;
    }
}

void WebStream::UpdateAll()
{
    WebStreamList& list = GetWebStreamList();
    Mutex::AutoLock lock(list.lock);
    // A copy, because UpdateLevels can erase the stream from the list during the loop. The lock
    // stays held so that no stream is released to zero meanwhile; UpdateLevels takes it again on
    // the same thread, so it has to be re-entrant.
    const std::vector<WebStream*> streams = list.streams;
    for (WebStream* stream : streams)
        stream->UpdateLevels();
}
