#include "engine/core/Files/AsyncReadManager.h"

#include "engine/core/Files/AsyncReadCommand.h"
#include "engine/core/Files/FileAccessorHandler.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/PlatformInfo.h"

#include <chrono>

namespace
{
constexpr size_t kBatchCapacity = 16;

// A block read from the page cache takes a few microseconds and a streaming reader asks for the
// next one within tens of microseconds, while waking a sleeping thread can take longer than
// either. So a waiter polls the status for a while before it sleeps, and the reader thread polls
// for new work for a while after it has finished a batch. With one processor a poll only keeps
// the other thread from running, so there nobody polls.
constexpr std::chrono::microseconds kWaitSpin(100);
constexpr std::chrono::microseconds kIdleSpin(200);

AsyncReadManager* gAsyncReadManager = nullptr;

// Polls `done` with a processor pause in between until it holds (true) or `limit` has passed
// (false); false at once on a machine of one processor. The clock is read every few polls only.
template <class Done>
bool SpinUntil(std::chrono::microseconds limit, Done done)
{
    if (GetProcessorCount() < 2)
        return false;
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    for (;;)
    {
        for (int poll = 0; poll < 32; ++poll)
        {
            if (done())
                return true;
            CpuYield();
        }
        if (std::chrono::steady_clock::now() - start >= limit)
            return done();
    }
}
} // namespace

AsyncReadManager::AsyncReadManager() : m_Pending(kMemDynamicArray), m_UseCounter(0)
{
    m_Pending.Reserve(kBatchCapacity);
    m_WorkSemaphore.Create();
    m_Thread.SetName("AsyncReadManager");
    m_Thread.Run(&ReaderThread, this, 0, -1);
}

AsyncReadManager::~AsyncReadManager()
{
    m_Thread.SignalQuit();
    m_WorkSemaphore.Signal();
    m_Thread.WaitForExit(false);
    CloseAllCachedFiles();

    // Not processed: failed, and their waiters woken.
    Mutex::AutoLock lock(m_Mutex);
    for (AsyncReadCommand* request : m_Pending)
        Complete(request, AsyncReadCommand::kStatusFailed);
    m_Pending.Clear();
}

void AsyncReadManager::Request(AsyncReadCommand* request)
{
    if (request == nullptr)
    {
        NUVRA_ERROR_MSG("AsyncReadManager: null read request");
        return;
    }
    {
        Mutex::AutoLock lock(m_Mutex);
        if (request->m_Status.load() == AsyncReadCommand::kStatusQueued)
        {
            const std::string message =
                Format("AsyncReadManager: the request for '%s' is already queued", request->path.c_str());
            NUVRA_ERROR_MSG(message.c_str());
            return;
        }
        request->m_Status.store(AsyncReadCommand::kStatusQueued);
        m_Pending.PushBack(request);
    }
    m_WorkSemaphore.Signal();
}

void AsyncReadManager::WaitForCompletion(AsyncReadCommand* request)
{
    if (request == nullptr || request->GetStatus() != AsyncReadCommand::kStatusQueued)
        return;
    // The status is stored (release) after the destination is filled, so seeing it change is
    // enough; a completion seen here leaves the request to the caller at once.
    if (SpinUntil(kWaitSpin, [request] { return request->GetStatus() != AsyncReadCommand::kStatusQueued; }))
        return;
    {
        Mutex::AutoLock lock(m_Mutex);
        if (request->m_Status.load() != AsyncReadCommand::kStatusQueued)
            return;
        ++request->m_Waiters;
    }
    request->m_Completion.WaitForSignal();
}

void AsyncReadManager::CloseCachedFile(const char* path)
{
    AsyncReadCommand request;
    request.path = path != nullptr ? path : "";
    request.kind = AsyncReadCommand::kKindCloseFile;
    Request(&request);
    WaitForCompletion(&request);
}

void AsyncReadManager::Complete(AsyncReadCommand* request, int32_t status)
{
    Mutex::AutoLock lock(m_Mutex);
    // Once the status is stored a caller that does not wait may reuse or free the request:
    // read everything needed first. Waiters keep it alive until they are signalled.
    const int32_t waiters = request->m_Waiters;
    request->m_Waiters = 0;
    Semaphore& completion = request->m_Completion;
    request->m_Status.store(status, std::memory_order_release);
    for (int32_t i = 0; i < waiters; ++i)
        completion.Signal();
}

void* AsyncReadManager::ReaderThread(void* manager)
{
    static_cast<AsyncReadManager*>(manager)->RunReader();
    return nullptr;
}

void AsyncReadManager::RunReader()
{
    DynamicArray<AsyncReadCommand*> batch(kMemFile);
    batch.Reserve(kBatchCapacity);
    while (!m_Thread.IsQuitSignaled())
    {
        if (!SpinUntil(kIdleSpin, [this] { return m_WorkSemaphore.TryWaitForSignal(); }))
            m_WorkSemaphore.WaitForSignal();
        {
            Mutex::AutoLock lock(m_Mutex);
            batch.Assign(m_Pending.begin(), m_Pending.end());
            m_Pending.Clear();
        }
        for (AsyncReadCommand* request : batch)
            Process(request);
        batch.Clear();
    }
}

void AsyncReadManager::Process(AsyncReadCommand* request)
{
    switch (request->kind)
    {
    case AsyncReadCommand::kKindCloseAllFiles:
        CloseAllCachedFiles();
        Complete(request, AsyncReadCommand::kStatusDone);
        break;
    case AsyncReadCommand::kKindCloseFile:
        CloseCachedSlot(request->path);
        Complete(request, AsyncReadCommand::kStatusDone);
        break;
    case AsyncReadCommand::kKindRead:
        Complete(request, Read(request));
        break;
    default:
        Complete(request, AsyncReadCommand::kStatusFailed);
        break;
    }
}

int32_t AsyncReadManager::Read(AsyncReadCommand* request)
{
    if (request->buffer == nullptr && request->size > 0)
    {
        const std::string message =
            Format("AsyncReadManager: no destination for %llu bytes of %s",
                   static_cast<unsigned long long>(request->size), request->path.c_str());
        NUVRA_ERROR_MSG(message.c_str());
        return AsyncReadCommand::kStatusFailed;
    }
    CachedFile* cached = OpenCachedFile(request->path);
    if (cached == nullptr)
        return AsyncReadCommand::kStatusFailed;
    // A range outside the file fails before anything is read. Inside the length known from
    // before, the read itself tells whether the bytes are still there (the file may have shrunk);
    // outside it, or with nothing to read, the length is asked again (it may have grown).
    const auto inside = [request](uint64_t fileSize) {
        return request->offset <= fileSize && request->size <= fileSize - request->offset;
    };
    if (request->size == 0 || !inside(cached->size))
    {
        cached->size = cached->file.Size();
        if (!inside(cached->size))
            return AsyncReadCommand::kStatusFailed;
    }
    if (request->size == 0)
        return AsyncReadCommand::kStatusDone;
    uint64_t count = 0;
    const bool read = request->offset == cached->position
                          ? cached->file.Read(request->size, request->buffer, &count)
                          : cached->file.ReadAt(request->offset, request->size, request->buffer, &count);
    if (!read || count != request->size)
    {
        cached->position = kUnknownPosition;
        return AsyncReadCommand::kStatusFailed;
    }
    cached->position = request->offset + request->size;
    return AsyncReadCommand::kStatusDone;
}

AsyncReadManager::CachedFile* AsyncReadManager::OpenCachedFile(const std::string& path)
{
    ++m_UseCounter;
    // A free slot has an empty path: an empty path is never served from the cache.
    const bool usable = !path.empty() && path.find('\0') == std::string::npos;
    if (usable)
    {
        for (CachedFile& slot : m_Cache)
        {
            if (slot.path == path)
            {
                slot.stamp = m_UseCounter;
                return &slot;
            }
        }
    }

    CachedFile* victim = &m_Cache[0];
    for (CachedFile& slot : m_Cache)
    {
        if (uint32_t(slot.stamp) < uint32_t(victim->stamp))
            victim = &slot;
    }
    CloseSlot(*victim);
    if (usable && victim->file.Open(path.c_str(), kFileRead))
    {
        victim->stamp = m_UseCounter;
        victim->path = path;
        victim->size = victim->file.Size();
        victim->position = kUnknownPosition;
        return victim;
    }
    victim->file.Close();
    const std::string message = Format("Could not open file %s for read", path.c_str());
    NUVRA_ERROR_MSG(message.c_str());
    victim->stamp = 0;
    victim->path.clear();
    return nullptr;
}

void AsyncReadManager::CloseSlot(CachedFile& slot)
{
    if (slot.file.IsOpen())
        slot.file.Close();
    slot.path.clear();
    slot.stamp = 0;
    slot.size = 0;
    slot.position = kUnknownPosition;
}

void AsyncReadManager::CloseCachedSlot(const std::string& path)
{
    if (path.empty())
        return;
    for (CachedFile& slot : m_Cache)
    {
        if (slot.path == path)
            CloseSlot(slot);
    }
}

void AsyncReadManager::CloseAllCachedFiles()
{
    for (CachedFile& slot : m_Cache)
    {
        if (slot.file.IsOpen())
            CloseSlot(slot);
    }
}

AsyncReadManager* CreateAsyncReadManager()
{
    if (gAsyncReadManager == nullptr)
        gAsyncReadManager = new AsyncReadManager();
    return gAsyncReadManager;
}

void DestroyAsyncReadManager()
{
    AsyncReadManager* manager = gAsyncReadManager;
    gAsyncReadManager = nullptr;
    delete manager;
}

AsyncReadManager* GetAsyncReadManager()
{
    return gAsyncReadManager;
}

void AsyncReadRequest(AsyncReadCommand* request)
{
    if (gAsyncReadManager == nullptr)
    {
        NUVRA_ERROR_MSG("AsyncReadRequest: there is no AsyncReadManager");
        return;
    }
    gAsyncReadManager->Request(request);
}

void AsyncReadWaitDone(AsyncReadCommand* request)
{
    if (gAsyncReadManager != nullptr)
        gAsyncReadManager->WaitForCompletion(request);
}

void AsyncReadCloseFile(const char* path)
{
    if (gAsyncReadManager != nullptr)
        gAsyncReadManager->CloseCachedFile(path);
}
