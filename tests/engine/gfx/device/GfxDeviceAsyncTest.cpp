// The device's asynchronous geometry jobs, over CPU buffers and the engine's job system.
#include "engine/core/Containers/VersionedIdPool.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/device/GeometryJobData.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace
{
// Scheduler workers may bump both counters at the same time, hence the atomics. The fixture
// constructor zeroes them, so every test counts from nothing.
std::atomic<int> g_JobsRun{0};
std::atomic<int> g_NullVertexPointers{0};

// Fills the mapped vertices with their byte index and the indices with 7.
void FillGeometry(GeometryJobOutput* output)
{
    g_JobsRun.fetch_add(1);
    // A range that could not be mapped arrives as a null pointer. It is counted here instead of
    // written, and the job still counts as run.
    if (output->vertices == nullptr)
        g_NullVertexPointers.fetch_add(1);
    else
        for (int i = 0; i < output->vertexBytes; ++i)
            static_cast<uint8_t*>(output->vertices)[i] = static_cast<uint8_t>(i);
    // Indices are 16 bits wide, so the byte count is halved: 8 bytes hold 4 indices. A job without
    // an index range skips this.
    if (output->indices != nullptr)
        for (int i = 0; i < output->indexBytes / 2; ++i)
            static_cast<uint16_t*>(output->indices)[i] = 7;
}

class GfxDeviceAsyncTest : public testing::Test
{
protected:
    GfxDeviceAsyncTest() : device(CpuBufferDevice::CreateGlobal())
    {
        // The scheduler is process-wide and may already exist. Only a scheduler made here is
        // marked as owned, so the destructor leaves one that was there before alone.
        if (GetJobScheduler() == nullptr)
        {
            CreateJobScheduler(3);
            m_OwnScheduler = true;
        }
        g_JobsRun = 0;
        g_NullVertexPointers = 0;
    }
    ~GfxDeviceAsyncTest() override
    {
        // The device is destroyed first, while the scheduler its jobs ran on still exists.
        DestroyGfxDevice();
        if (m_OwnScheduler)
            DestroyJobScheduler();
    }
    // Passing null data gives the buffer a size but no contents. The first test relies on bytes
    // that no job touched reading as zero.
    VertexBuffer* Vertices(size_t bytes)
    {
        VertexBuffer* buffer = device->CreateVertexBuffer();
        device->UpdateVertexBuffer(buffer, 1, 1, bytes, nullptr, 0);
        return buffer;
    }
    IndexBuffer* Indices(size_t bytes)
    {
        IndexBuffer* buffer = device->CreateIndexBuffer();
        device->UpdateIndexBuffer(buffer, 1, 1, bytes, nullptr, 0);
        return buffer;
    }

    // Points at the global device from CreateGlobal. The fixture releases it through
    // DestroyGfxDevice and not with delete.
    CpuBufferDevice* device;

private:
    bool m_OwnScheduler = false;
};

TEST_F(GfxDeviceAsyncTest, JobsWriteTheMappedRangesAndTheWaitUnmapsOnce)
{
    constexpr int kJobs = 100;
    // Both vectors get their full size up front, because the jobs hold pointers to their elements
    // and a later reallocation would leave those dangling.
    std::vector<GeometryJobOutput> outputs(kJobs);
    std::vector<GeometryJobData> jobs(kJobs);
    std::vector<GeometryJobData*> pointers;
    std::vector<VertexBuffer*> vertexBuffers;
    // All jobs share this one index buffer but write disjoint slices: job i owns bytes i * 8 to i
    // * 8 + 7, so no two workers touch the same byte.
    IndexBuffer* indices = Indices(kJobs * 8);
    for (int i = 0; i < kJobs; ++i)
    {
        vertexBuffers.push_back(Vertices(64));
        jobs[i].fence = device->GetAsyncFencePool().Allocate();
        jobs[i].output = &outputs[i];
        jobs[i].vertexBuffer = vertexBuffers[i];
        // The range covers bytes 16 to 47 of 64. The fill restarts at 0 for each range, so byte 17
        // holds 1 and byte 47 holds 31, while bytes 15 and 48 lie just outside and stay 0.
        jobs[i].vertexOffset = 16;
        jobs[i].vertexSize = 32;
        jobs[i].indexBuffer = indices;
        jobs[i].indexOffset = i * 8;
        jobs[i].indexSize = 8;
        pointers.push_back(&jobs[i]);
    }
    device->ExecuteAsync(&FillGeometry, pointers.data(), kJobs);
    for (int i = 0; i < kJobs; ++i)
        device->WaitOnAsyncFence(jobs[i].fence);
    EXPECT_EQ(g_JobsRun.load(), kJobs);
    // Each first wait ends two mappings, the vertex range and then the index range, which makes
    // 200 entries. The waits run in job order, so entries 0 and 1 belong to job 0.
    ASSERT_EQ(device->ends.size(), 2u * kJobs);
    EXPECT_EQ(device->ends[0].buffer, vertexBuffers[0]);
    EXPECT_EQ(device->ends[0].bytes, 32u);
    EXPECT_EQ(device->ends[1].buffer, indices);
    const auto& bytes = static_cast<CpuBufferDevice::CpuVertexBuffer*>(vertexBuffers[kJobs - 1])->bytes;
    EXPECT_EQ(bytes[15], 0);
    EXPECT_EQ(bytes[16], 0);
    EXPECT_EQ(bytes[17], 1);
    EXPECT_EQ(bytes[47], 31);
    EXPECT_EQ(bytes[48], 0);
    uint16_t last = 0;
    // Reads the last 16-bit index, at bytes 798 and 799 of 800, through memcpy because the storage
    // is an array of bytes.
    std::memcpy(&last, static_cast<CpuBufferDevice::CpuIndexBuffer*>(indices)->bytes.data() + kJobs * 8 - 2, 2);
    EXPECT_EQ(last, 7);

    // The second wait on a handle does nothing.
    device->WaitOnAsyncFence(jobs[0].fence);
    EXPECT_EQ(device->ends.size(), 2u * kJobs);
}

TEST_F(GfxDeviceAsyncTest, AnUnmappableBufferGivesANullPointerAndNothingToUnmap)
{
    VertexBuffer* buffer = Vertices(64);
    // Makes mapping fail for this buffer alone. The job must still run and its fence must still
    // complete.
    static_cast<CpuBufferDevice::CpuVertexBuffer*>(buffer)->unmappable = true;
    GeometryJobOutput output;
    GeometryJobData job;
    job.fence = device->GetAsyncFencePool().Allocate();
    job.output = &output;
    job.vertexBuffer = buffer;
    job.vertexSize = 64;
    GeometryJobData* pointer = &job;
    device->ExecuteAsync(&FillGeometry, &pointer, 1);
    device->WaitOnAsyncFence(job.fence);
    EXPECT_EQ(g_JobsRun.load(), 1);
    EXPECT_EQ(g_NullVertexPointers.load(), 1);
    // The output reports the requested 64 bytes even though the pointer is null, so a job has to
    // test the pointer and not the size.
    EXPECT_EQ(output.vertexBytes, 64);
    EXPECT_TRUE(device->ends.empty());
}

TEST_F(GfxDeviceAsyncTest, WaitOnAllFinishesEverythingAndFreesEveryHandle)
{
    VersionedIdPool& pool = device->GetAsyncFencePool();
    // Waiting with no job scheduled must be harmless. The first handle allocated after it carries
    // index 1 in its low bits.
    device->WaitOnAllAsync();
    const uint32_t first = pool.Allocate();
    EXPECT_EQ(first & VersionedIdPool::kIndexMask, 1u);

    GeometryJobOutput output;
    GeometryJobData job;
    job.fence = first;
    job.output = &output;
    job.vertexBuffer = Vertices(16);
    job.vertexSize = 16;
    GeometryJobData* pointer = &job;
    device->ExecuteAsync(&FillGeometry, &pointer, 1);
    device->WaitOnAllAsync();
    EXPECT_EQ(device->ends.size(), 1u);
    // WaitOnAllAsync frees the handles as well as finishing the jobs, so the caller need not wait
    // on each fence afterwards.
    EXPECT_FALSE(pool.IsValid(first));

    // The slot comes back with a new generation; the old handle stays invalid.
    const uint32_t again = pool.Allocate();
    EXPECT_EQ(again & VersionedIdPool::kIndexMask, first & VersionedIdPool::kIndexMask);
    EXPECT_NE(again, first);
    EXPECT_TRUE(pool.IsValid(again));
    EXPECT_FALSE(pool.IsValid(first));
    // A wait on the stale handle must not release the slot's new holder, which has the same index
    // but another generation.
    device->WaitOnAsyncFence(first);
    EXPECT_TRUE(pool.IsValid(again));
    // A handle that was never given a job is also freed by waiting on it.
    device->WaitOnAsyncFence(again);
    EXPECT_FALSE(pool.IsValid(again));
}

TEST_F(GfxDeviceAsyncTest, ReusingAFenceSlotWaitsForItsPreviousJob)
{
    VertexBuffer* buffer = Vertices(256);
    GeometryJobOutput outputs[2];
    GeometryJobData jobs[2];
    // One fence serves both jobs, so scheduling the second has to finish the first before its
    // record in the slot is replaced.
    const uint32_t fence = device->GetAsyncFencePool().Allocate();
    for (int i = 0; i < 2; ++i)
    {
        jobs[i].fence = fence;
        jobs[i].output = &outputs[i];
        jobs[i].vertexBuffer = buffer;
        jobs[i].vertexOffset = i * 128;
        jobs[i].vertexSize = 128;
    }
    GeometryJobData* pointers[2] = {&jobs[0], &jobs[1]};
    device->ExecuteAsync(&FillGeometry, pointers, 2);
    device->WaitOnAsyncFence(fence);
    EXPECT_EQ(g_JobsRun.load(), 2);
    const auto& bytes = static_cast<CpuBufferDevice::CpuVertexBuffer*>(buffer)->bytes;
    EXPECT_EQ(bytes[1], 1);
    // The second job's range starts at byte 128 and its fill restarts at 0, so byte 129 holds 1,
    // as byte 1 does in the first half.
    EXPECT_EQ(bytes[129], 1);
}
} // namespace
