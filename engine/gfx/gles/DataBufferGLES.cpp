/*
 * Wraps GL buffers and recycles them through a pool that counts frames. Acquire hands out a free
 * buffer of fitting size or a new one, and Release gives it back, by way of a pending list while
 * its last recorded use is too recent. NextFrame advances the counter, moves pending buffers that
 * have aged to the free lists and periodically deletes idle ones. GL storage is made by the first
 * operation that needs it.
 */
#include "engine/gfx/gles/DataBufferGLES.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/gles/GLDispatchGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"

namespace
{
DataBufferPoolGLES* g_BufferPool = nullptr;

uint32_t UsageHint(int usage)
{
    switch (usage)
    {
    case 0: case 3: case 5: return GL_STATIC_DRAW;
    case 2: return GL_STATIC_COPY;
    case 1: case 4: case 6: case 7: case 8: return GL_DYNAMIC_DRAW;
    default:
        printf_console("ERROR: Invalid DataBufferGLES usage: %d\n", usage);
        return GL_DYNAMIC_DRAW;
    }
}

GLDispatchGLES& Dispatch()
{
    // Needs a current dispatch and does not check for one, so the destructor tests before calling
    // it.
    return *GetCurrentGLDispatch();
}
} // namespace

DataBufferGLES::DataBufferGLES(DataBufferPoolGLES& pool, size_t size, int usage)
    : m_Pool(pool), m_Size(size), m_Usage(usage), m_Hint(UsageHint(usage))
{
    // Never used yet: not busy, whatever the pool's frame.
    m_UseFrame = pool.m_Frame - DataBufferPoolGLES::kBusyFrames;
}

DataBufferGLES::~DataBufferGLES()
{
    if (m_Name != 0 && GetCurrentGLDispatch() != nullptr)
        Dispatch().DeleteBuffer(m_Name);
}

int DataBufferGLES::UpdateKind() const
{
    // Index data updates under the element-array kind; the dispatch moves both kinds to the
    // copy-write target where the capabilities route updates there.
    return m_Usage == 3 || m_Usage == 4 ? 0 : 1;
}

void DataBufferGLES::AllocateStorage(size_t size, const void* data)
{
    // On an existing name BufferData replaces the storage, so earlier contents are lost, also when
    // EnsureSize grows the buffer.
    if (m_Name == 0)
        m_Name = Dispatch().CreateBuffer(UpdateKind(), size, data, m_Hint);
    else
        Dispatch().BufferData(m_Name, UpdateKind(), size, data, m_Hint);
    m_Size = size;
    m_AllocationFrame = m_Pool.m_Frame;
    m_StorageAllocated = true;
}

void DataBufferGLES::EnsureSize(size_t size)
{
    if (m_StorageAllocated && size <= m_Size)
        return;
    AllocateStorage(size, nullptr);
}

void DataBufferGLES::Upload(size_t offset, size_t size, const void* data)
{
    if (!m_StorageAllocated)
    {
        // A first write covering the whole buffer passes its data to the allocation and saves a
        // second call. A partial one allocates the full size first, so that its range exists. Null
        // data copies nothing but still stamps the write frame.
        if (offset == 0 && size == m_Size)
        {
            AllocateStorage(size, data);
            m_WriteFrame = m_Pool.m_Frame;
            return;
        }
        AllocateStorage(m_Size, nullptr);
    }
    if (data != nullptr)
        Dispatch().BufferSubData(m_Name, UpdateKind(), offset, size, data);
    m_WriteFrame = m_Pool.m_Frame;
}

void* DataBufferGLES::Map(size_t offset, size_t size, uint32_t access)
{
    if (!m_StorageAllocated)
        AllocateStorage(m_Size, nullptr);
    // Remembered for Unmap, which does not count a read-only mapping as a write.
    m_MappedReadOnly = (access & GL_MAP_READ_BIT) != 0 && (access & GL_MAP_WRITE_BIT) == 0;
    return Dispatch().MapBufferRange(m_Name, UpdateKind(), offset, size, access);
}

void DataBufferGLES::FlushMappedRange(size_t offset, size_t size)
{
    if (!GetGraphicsCapsGLES().hasMapBufferRange)
        return;
    Dispatch().FlushMappedBufferRange(m_Name, UpdateKind(), offset, size);
}

void DataBufferGLES::Unmap()
{
    Dispatch().UnmapBuffer(m_Name, UpdateKind());
    if (!m_MappedReadOnly)
        m_WriteFrame = m_Pool.m_Frame;
    m_MappedReadOnly = false;
}

void DataBufferGLES::CopyFrom(DataBufferGLES& source, size_t sourceOffset, size_t destOffset, size_t size)
{
    if (!m_StorageAllocated)
        AllocateStorage(m_Size, nullptr);
    Dispatch().CopyBufferSubData(source.m_Name, m_Name, sourceOffset, destOffset, size);
    m_WriteFrame = m_Pool.m_Frame;
}

void DataBufferGLES::RecordUse()
{
    m_UseFrame = m_Pool.m_Frame;
}

void DataBufferGLES::MarkWritten()
{
    m_WriteFrame = m_Pool.m_Frame;
}

bool DataBufferGLES::IsBusy() const
{
    // Looks at recorded uses, not writes, so a use that skips RecordUse does not delay the
    // buffer's recycling.
    return m_Pool.m_Frame - m_UseFrame < DataBufferPoolGLES::kBusyFrames;
}

void DataBufferGLES::Release()
{
    // The pool owns the buffer from here on; the caller must drop its pointer, since the buffer
    // may be deleted or handed out again.
    if (IsBusy())
        m_Pool.m_Pending.push_back(this);
    else
        m_Pool.AddFree(this);
}

DataBufferPoolGLES& DataBufferPoolGLES::Get()
{
    if (g_BufferPool == nullptr)
        g_BufferPool = new DataBufferPoolGLES();
    return *g_BufferPool;
}

bool DataBufferPoolGLES::Exists()
{
    return g_BufferPool != nullptr;
}

DataBufferPoolGLES::~DataBufferPoolGLES() = default;

void DataBufferPoolGLES::AddFree(DataBufferGLES* buffer)
{
    const int usage = buffer->GetUsage();
    if (usage < 0 || usage >= kDataBufferUsageCount)
    {
        delete buffer;
        return;
    }
    m_Free[usage].emplace(buffer->GetSize(), buffer);
}

DataBufferGLES* DataBufferPoolGLES::Acquire(size_t size, int usage)
{
    if (usage >= 0 && usage < kDataBufferUsageCount)
    {
        auto& free = m_Free[usage];
        auto found = free.lower_bound(size);
        // Takes the smallest free buffer that is large enough, unless it is twice the request or
        // more: for 1000 bytes, 1500 is accepted and 2000 is not. A reused buffer keeps its own
        // size, which may exceed the request.
        if (found != free.end() && found->first < size * 2)
        {
            DataBufferGLES* buffer = found->second;
            free.erase(found);
            return buffer;
        }
    }
    return new DataBufferGLES(*this, size, usage);
}

void DataBufferPoolGLES::NextFrame()
{
    ++m_Frame;
    for (size_t index = 0; index < m_Pending.size();)
    {
        DataBufferGLES* buffer = m_Pending[index];
        if (buffer->IsBusy())
        {
            ++index;
            continue;
        }
        AddFree(buffer);
        // The last entry fills the gap, so the index stays put to examine it next.
        m_Pending[index] = m_Pending.back();
        m_Pending.pop_back();
    }
    if (m_Frame % 10 != 0)
        return;
    for (auto& free : m_Free)
    {
        for (auto entry = free.begin(); entry != free.end();)
        {
            const DataBufferGLES* buffer = entry->second;
            // Size adds about one point per 6000 bytes, at most 50, to the idle frames, and a
            // score of 59 deletes the buffer. At 600 bytes that takes 59 idle frames, at 600000
            // bytes just 9, though the sweep runs only every tenth frame.
            const float sizeScore = static_cast<float>(buffer->GetSize()) * 0.00016666666f;
            const float score =
                static_cast<float>(m_Frame - buffer->GetUseFrame()) + (sizeScore < 50.0f ? sizeScore : 50.0f);
            if (score >= 59.0f)
            {
                delete buffer;
                entry = free.erase(entry);
            }
            else
            {
                ++entry;
            }
        }
    }
}

void DataBufferPoolGLES::ForgetAll()
{
    for (DataBufferGLES* buffer : m_Pending)
    {
        // The destructor issues a GL delete for a non-zero name, so the name is forgotten before
        // the object is deleted.
        buffer->ForgetGLName();
        delete buffer;
    }
    m_Pending.clear();
    for (auto& free : m_Free)
    {
        for (auto& entry : free)
        {
            entry.second->ForgetGLName();
            delete entry.second;
        }
        free.clear();
    }
}

void DataBufferPoolGLES::DestroyAll()
{
    if (g_BufferPool == nullptr)
        return;
    for (DataBufferGLES* buffer : g_BufferPool->m_Pending)
        delete buffer;
    g_BufferPool->m_Pending.clear();
    for (auto& free : g_BufferPool->m_Free)
    {
        for (auto& entry : free)
            delete entry.second;
        free.clear();
    }
    // The pool's destructor frees no buffers, hence the lists are emptied first. Buffers still
    // held elsewhere refer to this pool and must not be used with it after this point.
    delete g_BufferPool;
    g_BufferPool = nullptr;
}
