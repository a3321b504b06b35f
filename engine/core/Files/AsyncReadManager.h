// Reads byte ranges of files on one background thread, "AsyncReadManager", so that other
// threads request data and wait only when they need it. Requests are queued under a lock and
// taken by the thread in batches, in submission order; the thread keeps up to five files open
// between requests (least recently used evicted first).
//
// One process-wide instance, made by `CreateAsyncReadManager` and destroyed by
// `DestroyAsyncReadManager` (both on the main thread, while nobody submits). Any thread may
// submit and wait. A request completes with 2 when its file cannot be opened (reported as
// "Could not open file %s for read"), when its range does not lie inside the file or when fewer
// bytes arrive. The file's length is asked again only when a range passes the length known from
// before (or reads nothing): a range outside the file leaves the destination untouched, while a
// file that has shrunk under the known length fails on the short read, after part of the
// destination may have been written. Shutdown fails the requests the thread did not take, so
// that no waiter sleeps for ever. A waiter polls the request for a short while before it sleeps,
// and the thread polls for new work for a short while before it sleeps, so that a reader
// streaming blocks hands them over without waking anybody. The open-file cache belongs to the
// reader thread; paths go to the file-system registry, which must exist while files are read.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Files/FileAccessor.h"
#include "engine/core/Threads/Mutex.h"
#include "engine/core/Threads/Semaphore.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <cstdint>
#include <string>

class AsyncReadCommand;

class AsyncReadManager : public NonCopyable
{
public:
    enum { kCachedFileCount = 5 };

    // Starts the reader thread.
    AsyncReadManager();
    // Stops the reader thread, closes the cached files and fails what is still queued.
    ~AsyncReadManager();

    // Queues the request (status 1) and wakes the thread. A request that is already queued is
    // reported and left alone.
    void Request(AsyncReadCommand* request);
    // Returns once the request is no longer queued (at once when it is not).
    void WaitForCompletion(AsyncReadCommand* request);
    // After it returns the reader thread no longer holds the file open.
    void CloseCachedFile(const char* path);

private:
    static constexpr uint64_t kUnknownPosition = UINT64_MAX;

    struct CachedFile
    {
        FileAccessor file;
        std::string path;
        int32_t stamp = 0;
        // The file's length when last asked, and where the last complete read left the file
        // (`kUnknownPosition` after opening and after a failed read): a read that continues
        // there needs neither a seek nor a new length query.
        uint64_t size = 0;
        uint64_t position = kUnknownPosition;
    };

    static void* ReaderThread(void* manager);
    void RunReader();
    void Process(AsyncReadCommand* request);
    int32_t Read(AsyncReadCommand* request);
    void Complete(AsyncReadCommand* request, int32_t status);
    CachedFile* OpenCachedFile(const std::string& path);
    void CloseCachedSlot(const std::string& path);
    void CloseAllCachedFiles();
    static void CloseSlot(CachedFile& slot);

    DynamicArray<AsyncReadCommand*> m_Pending;
    Mutex m_Mutex;
    Thread m_Thread;
    Semaphore m_WorkSemaphore;
    CachedFile m_Cache[kCachedFileCount];
    int32_t m_UseCounter;
};

// The process-wide instance (null when there is none). Creating it again keeps the first.
AsyncReadManager* CreateAsyncReadManager();
void DestroyAsyncReadManager();
AsyncReadManager* GetAsyncReadManager();

// The same operations on the process-wide instance. Without one, a request is reported and
// left unchanged, waiting returns at once and closing does nothing.
void AsyncReadRequest(AsyncReadCommand* request);
void AsyncReadWaitDone(AsyncReadCommand* request);
void AsyncReadCloseFile(const char* path);
