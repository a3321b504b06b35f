// `WebStream`: the engine side of one bundle download in the web-stream container. The web
// download creates it once the container header has arrived and hands it every newly received
// byte range; the bytes are copied into 128 KiB download buffers, the thread
// "WebStreamDecompression" takes full buffers in order and pushes them through the stream's file
// stream (which unpacks the bundle's files), and once per frame the main thread counts how many
// of the bundle's levels are available. The stream carries the outcome: finished, or an error
// text. Asset bundles made from the stream retain it: a memory-backed bundle's files live in
// the stream's file stream.
//
// Memory: a stream holds at most 9 download buffers (feeding waits for the thread beyond that);
// released buffers go back to a process-wide pool of at most 4.
//
// Ownership: reference counted (`Retain`/`Release`); the last release stops the thread, destroys
// the file stream (and with it the bundle's memory files) and returns the buffers. Live streams
// are kept in one process-wide list under a recursive lock; the runtime-static teardown stops
// every listed stream's thread.
//
// Threads: construction, feeding, `UpdateLevels`/`UpdateAll`, `IsDone`, retain and release on
// the main thread; header skip, file-stream creation, processing, the length check and the finish
// on the decompression thread (or on the feeding thread for a stored container that arrived in
// one final call). Flags are atomic, the error text, the cache URL and the file stream pointer are
// locked.
#pragma once

#include "engine/core/Threads/Mutex.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/Hash128.h"
#include "engine/serialize/assets/WebStreamHeader.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class FileStream;

class WebStream
{
public:
    static constexpr size_t kBufferSize = 0x20000;
    static constexpr int kMaxBuffersHeld = 9;
    static constexpr int kMaxPooledBuffers = 4;

    // Starts the decompression thread and links the stream into the list. The creator holds no
    // reference yet: it takes the first with `Retain`. An empty or null URL: not cached.
    WebStream(const char* cacheURL, const Hash128& versionHash, uint32_t expectedCrc);

    void Retain();
    // The release that reaches zero unlinks and destroys the stream.
    void Release();
    int GetReferenceCount() const;

    void FeedDownloadedData(const uint8_t* bytes, size_t length, bool final);
    // True in error; else, without an expected CRC or once finished, the ready flag.
    bool IsDone() const;
    // Joins the decompression thread (for a download whose last bytes were fed), then updates.
    void WaitAndUpdate();
    void UpdateLevels();
    // Stops the decompression thread (what was not processed is dropped) and waits for it.
    void StopThread();
    // Every listed stream's `UpdateLevels`: the player loop's web-stream step.
    static void UpdateAll();
    static size_t GetLiveStreamCount();
    // Buffers in the process-wide pool.
    static size_t GetPooledBufferCount();

    bool IsReady() const { return m_Ready.load(); }
    bool IsFinished() const { return m_Finished.load(); }
    bool HasError() const { return m_Error.load(); }
    std::string GetError() const;
    int GetBuffersHeld() const { return m_BuffersHeld.load(); }
    uint32_t GetLevelsAvailable() const { return m_LevelsAvailable.load(); }
    bool IsThreadRunning() const { return m_Thread.IsRunning(); }
    void SetThreadPriority(ThreadPriority priority) { m_Thread.SetPriority(priority); }
    ThreadPriority GetThreadPriority() const { return m_Thread.GetPriority(); }
    // Non-empty while the download is to be kept in the disk cache.
    std::string GetCacheURL() const;
    const Hash128& GetVersionHash() const { return m_VersionHash; }
    uint32_t GetExpectedCrc() const { return m_ExpectedCrc; }
    // The file stream once the first payload data arrived (null before).
    FileStream* GetFileStream() const;
    int32_t GetBundleInstanceID() const { return m_BundleInstanceID.load(); }
    void SetBundleInstanceID(int32_t instanceID) { m_BundleInstanceID.store(instanceID); }
    uint64_t GetBytesConsumed() const { return m_BytesConsumed.load(); }

private:
    struct QueuedBuffer
    {
        size_t filled;
        uint8_t* buffer;
    };

    ~WebStream();
    static void* DecompressionThreadMain(void* self);
    void RunDecompression();
    bool ProcessChunk(const uint8_t* bytes, size_t length);
    bool SkipHeader(const uint8_t*& bytes, size_t& length);
    FileStream* CreateFileStream();
    bool CheckLength();
    void Finish();
    // Runs the length check and the finish once, on whichever thread gets there first.
    void Complete();
    void SetErrorText(const std::string& text);
    uint8_t* AcquireBuffer();
    void ReleaseBuffer(uint8_t* buffer);

    std::atomic<int> m_BuffersHeld{0};
    std::string m_CacheURL;
    Hash128 m_VersionHash;
    std::atomic<uint32_t> m_LevelsAvailable{0};
    int m_ReferenceCount = 0;
    std::atomic<uint64_t> m_BytesConsumed{0};
    std::atomic<int32_t> m_BundleInstanceID{0};
    uint32_t m_ExpectedCrc;
    std::atomic<bool> m_Ready{false};
    std::atomic<bool> m_HeaderParsed{false};
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_DownloadComplete{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_Error{false};
    std::atomic<bool> m_CompletionClaimed{false};
    bool m_Listed = false;
    // Bytes were fed before (the feeding thread's own flag).
    bool m_Fed = false;
    mutable Mutex m_ErrorMutex;
    std::string m_ErrorText;
    WebStreamHeader m_Header;
    Thread m_Thread;
    std::unique_ptr<FileStream> m_FileStream;
    Mutex m_QueueMutex;
    std::deque<QueuedBuffer> m_Queue;
};
