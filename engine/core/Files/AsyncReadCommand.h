// One request to the asynchronous reader: read `size` bytes at `offset` of the file at `path`
// into `buffer`, or close the reader's cached file of `path`, or all of its cached files.
//
// Owned by the caller. Set the fields before submitting and leave them alone until the request
// has completed; the request (and the destination) must outlive its completion and every
// thread waiting on it. Status goes 3 (not submitted) -> 1 (queued) on submission, then 0 (done)
// or 2 (failed) on the reader's thread; a completed request may be submitted again. Any thread
// may read the status; once it is 0 the destination holds the bytes.
#pragma once

#include "engine/core/Threads/Semaphore.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <atomic>
#include <cstdint>
#include <string>

class AsyncReadCommand : public NonCopyable
{
public:
    enum Status : int32_t
    {
        kStatusDone = 0,
        kStatusQueued = 1,
        kStatusFailed = 2,
        kStatusNotSubmitted = 3,
    };
    enum Kind : int32_t
    {
        kKindRead = 0,
        kKindCloseFile = 1,
        kKindCloseAllFiles = 2,
    };

    AsyncReadCommand();
    ~AsyncReadCommand();

    int32_t GetStatus() const { return m_Status.load(std::memory_order_acquire); }

    std::string path;
    void* buffer;
    uint64_t size;
    uint64_t offset;
    int32_t kind;

private:
    friend class AsyncReadManager;

    std::atomic<int32_t> m_Status;
    // Threads sleeping on the semaphore; guarded by the manager's mutex.
    int32_t m_Waiters;
    Semaphore m_Completion;
};
