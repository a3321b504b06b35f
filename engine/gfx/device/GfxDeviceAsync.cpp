// The asynchronous geometry jobs of every device: buffer ranges mapped on the main thread,
// filled by jobs on the job system, unmapped when the caller waits on the job's fence handle.
#include "engine/gfx/device/GfxDevice.h"

#include "engine/core/Containers/VersionedIdPool.h"
#include "engine/core/Jobs/JobBatchDispatcher.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/device/AsyncCommandQueue.h"
#include "engine/gfx/device/GeometryJobData.h"

#include <memory>
#include <optional>
#include <vector>

namespace
{
constexpr size_t kInitialFenceRecords = 128;
constexpr int kAsyncBatchJobs = 64;

// Maps the job's buffer ranges and fills its output record; the fence record keeps what was
// mapped.
void MapJobBuffers(GfxDevice& device, const GeometryJobData& job, AsyncFenceRecord& record)
{
    GeometryJobOutput& output = *job.output;
    output = GeometryJobOutput();
    if (job.vertexBuffer != nullptr && job.vertexSize >= 0 && job.vertexOffset >= 0)
    {
        output.vertices = device.BeginVertexBufferWrite(job.vertexBuffer, static_cast<size_t>(job.vertexOffset),
                                                        static_cast<size_t>(job.vertexSize));
        if (output.vertices != nullptr)
        {
            record.vertexBuffer = job.vertexBuffer;
            record.vertexBytes = job.vertexSize;
        }
        output.vertexBytes = job.vertexSize;
    }
    if (job.indexBuffer != nullptr && job.indexSize >= 0 && job.indexOffset >= 0)
    {
        output.indices = device.BeginIndexBufferWrite(job.indexBuffer, static_cast<size_t>(job.indexOffset),
                                                      static_cast<size_t>(job.indexSize));
        if (output.indices != nullptr)
        {
            record.indexBuffer = job.indexBuffer;
            record.indexBytes = job.indexSize;
        }
        output.indexBytes = job.indexSize;
    }
}

// Waits for the record's job and unmaps its buffers, or hands the shared chunk back.
void FinishFenceRecord(GfxDevice& device, AsyncCommandQueue& queue, AsyncFenceRecord& record)
{
    if (record.vertexBuffer != nullptr || record.indexBuffer != nullptr)
    {
        SyncFence(record.job);
        if (record.vertexBuffer != nullptr)
            device.EndVertexBufferWrite(record.vertexBuffer, static_cast<size_t>(record.vertexBytes));
        if (record.indexBuffer != nullptr)
            device.EndIndexBufferWrite(record.indexBuffer, static_cast<size_t>(record.indexBytes));
        record.vertexBuffer = nullptr;
        record.indexBuffer = nullptr;
        return;
    }
    if (record.sharedVertexCount != 0 || record.sharedIndexCount != 0)
    {
        SyncFence(record.job);
        if (queue.sharedChunk.record != nullptr)
        {
            device.GetDynamicVBO().Commit(queue.sharedChunk, static_cast<uint32_t>(record.sharedVertexCount),
                                                static_cast<uint32_t>(record.sharedIndexCount));
            queue.sharedChunk = DynamicVBOWriteHandle();
        }
        record.sharedVertexCount = 0;
        record.sharedIndexCount = 0;
        return;
    }
    // A job whose buffers could not be mapped still ran: it must be done before its record is
    // reused or its output record goes away.
    SyncFence(record.job);
}

void RunGeometryJob(void* userData)
{
    const AsyncFenceRecord& record = *static_cast<const AsyncFenceRecord*>(userData);
    record.function(record.output);
}
} // namespace

void GfxDevice::ExecuteAsync(GeometryJobFunction function, GeometryJobData* const* jobs, int count)
{
    if (function == nullptr || jobs == nullptr || count <= 0)
        return;
    std::vector<std::unique_ptr<AsyncFenceRecord>>& records = m_AsyncQueue->records;
    if (records.capacity() < kInitialFenceRecords)
        records.reserve(kInitialFenceRecords);
    // Without a job system the jobs run at once on this thread.
    std::optional<JobBatchDispatcher> batch;
    if (GetJobScheduler() != nullptr)
        batch.emplace(kJobFlagNone, kAsyncBatchJobs);
    for (int i = 0; i < count; ++i)
    {
        GeometryJobData* job = jobs[i];
        if (job == nullptr || job->output == nullptr)
            continue;
        const size_t slot = job->fence & VersionedIdPool::kIndexMask;
        while (records.size() < slot + 1)
            records.push_back(std::make_unique<AsyncFenceRecord>());
        AsyncFenceRecord& record = *records[slot];
        // The record's previous job must be done before its buffers are mapped again.
        SyncFence(record.job);
        MapJobBuffers(*this, *job, record);
        record.function = function;
        record.output = job->output;
        if (batch.has_value())
        {
            batch->ScheduleJob(record.job, &RunGeometryJob, &record, job->dependency);
        }
        else
        {
            SyncFence(job->dependency);
            RunGeometryJob(&record);
        }
    }
    if (batch.has_value())
        batch->KickJobs();
}

void GfxDevice::ExecuteAsyncSharedBuffer(GeometryJobFunction function, GeometryJobData* const* jobs, int count, int,
                                         DynamicVBOChunkHandle*)
{
    ExecuteAsync(function, jobs, count);
}

void GfxDevice::WaitOnAsyncFence(uint32_t fence)
{
    if (!m_AsyncFences->IsValid(fence))
        return;
    m_AsyncFences->Free(fence);
    const size_t slot = fence & VersionedIdPool::kIndexMask;
    if (slot < m_AsyncQueue->records.size())
        FinishFenceRecord(*this, *m_AsyncQueue, *m_AsyncQueue->records[slot]);
}

void GfxDevice::WaitOnAllAsync()
{
    if (m_AsyncQueue == nullptr)
        return;
    for (std::unique_ptr<AsyncFenceRecord>& record : m_AsyncQueue->records)
        FinishFenceRecord(*this, *m_AsyncQueue, *record);
    m_AsyncFences->FreeAll();
}
