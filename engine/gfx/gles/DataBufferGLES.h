// `DataBufferGLES`: one GL buffer object of the OpenGL ES device, and `DataBufferPoolGLES`, the
// process-wide pool every buffer comes from and returns to. A buffer the GPU may still read
// (used in the last 4 pool frames) is never handed out again: released busy buffers wait in a
// pending list. Free buffers are recycled by usage and size (a request takes a free buffer of
// at least its size and below twice it) and trimmed every 10 frames by idle time and size.
// GL thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class DataBufferPoolGLES;

// Usages: 0 static vertex, 1 dynamic vertex, 2 stream-output vertex, 3 static index, 4 dynamic
// index, 5 skinning, 6 constant, 7 compute, 8 atomic counter.
constexpr int kDataBufferUsageCount = 9;

class DataBufferGLES
{
public:
    DataBufferGLES(DataBufferPoolGLES& pool, size_t size, int usage);
    ~DataBufferGLES();
    DataBufferGLES(const DataBufferGLES&) = delete;
    DataBufferGLES& operator=(const DataBufferGLES&) = delete;

    void AllocateStorage(size_t size, const void* data);
    void EnsureSize(size_t size);
    void Upload(size_t offset, size_t size, const void* data);
    void* Map(size_t offset, size_t size, uint32_t access);
    void FlushMappedRange(size_t offset, size_t size);
    void Unmap();
    void CopyFrom(DataBufferGLES& source, size_t sourceOffset, size_t destOffset, size_t size);
    void RecordUse();
    void MarkWritten();
    bool IsBusy() const;
    // Back to the pool: busy buffers wait in the pending list.
    void Release();
    // Drops the GL name without a GL call (the context that owned it is gone).
    void ForgetGLName() { m_Name = 0; }

    uint32_t GetGLName() const { return m_Name; }
    size_t GetSize() const { return m_Size; }
    int GetUsage() const { return m_Usage; }
    bool IsStorageAllocated() const { return m_StorageAllocated; }
    uint32_t GetUseFrame() const { return m_UseFrame; }

private:
    int UpdateKind() const;

    DataBufferPoolGLES& m_Pool;
    uint32_t m_Name = 0;
    size_t m_Size;
    int m_Usage;
    uint32_t m_Hint;
    bool m_StorageAllocated = false;
    bool m_MappedReadOnly = false;
    uint32_t m_AllocationFrame = 0;
    uint32_t m_WriteFrame = 0;
    uint32_t m_UseFrame = 0;
};

class DataBufferPoolGLES
{
public:
    static constexpr uint32_t kBusyFrames = 4;

    // The pool, created on first use.
    static DataBufferPoolGLES& Get();
    static bool Exists();

    DataBufferGLES* Acquire(size_t size, int usage);
    void NextFrame();
    // Drops every pending and free buffer without GL calls.
    void ForgetAll();
    // Deletes every pending and free buffer, then the pool itself.
    static void DestroyAll();

    uint32_t GetFrame() const { return m_Frame; }
    size_t PendingCount() const { return m_Pending.size(); }
    size_t FreeCount(int usage) const { return m_Free[usage].size(); }

private:
    friend class DataBufferGLES;
    DataBufferPoolGLES() = default;
    ~DataBufferPoolGLES();
    void AddFree(DataBufferGLES* buffer);

    uint32_t m_Frame = 0;
    std::vector<DataBufferGLES*> m_Pending;
    std::multimap<size_t, DataBufferGLES*> m_Free[kDataBufferUsageCount];
};
