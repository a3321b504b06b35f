// The batches of a canvas: its buffers, the chain scheduled over its instructions, the wait for
// it and what it measured (CanvasBatcher.h).
#include "engine/core/Containers/VersionedIdPool.h"
#include "engine/core/Jobs/JobRanges.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/gfx/device/GeometryJobData.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/mesh/VertexData.h"
#include "engine/ui/canvas/CanvasBatcher.h"
#include "engine/ui/canvas/batching/BatchRecords.h"
#include "engine/ui/canvas/batching/CanvasBatchJob.h"
#include "engine/ui/canvas/batching/DepthBandSearch.h"
#include "engine/ui/text/UIVertex.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace UI
{
namespace
{
constexpr int kMinInstructionsPerJob = 1024;

// Job A's element ranges (the job split's) are built in pieces, each range in equal parts of at
// least `kMinInstructionsPerPiece` instructions, up to `kPiecesPerThread` pieces for each thread
// that takes part: the threads take the pieces as they come free, so that the last round leaves
// few processors idle, where ten ranges on four processors take three rounds. A piece writes its
// range's area from its own first place on (its first instruction's, as a range does): its
// elements are one run of records. A piece costs its run in each band's scan and a hand-over.
// Answers the number of pieces (at most kMaxRecordRuns), in range order.
constexpr int32_t kPiecesPerThread = 8;
constexpr int32_t kMinInstructionsPerPiece = 256;

int32_t SplitRangesIntoPieces(const JobRange* ranges, int32_t rangeCount, int32_t threads, JobRange* pieces)
{
    const int32_t perRange =
        std::clamp((kPiecesPerThread * threads + rangeCount - 1) / rangeCount, 1, kMaxRecordRuns / rangeCount);
    int32_t n = 0;
    for (int32_t r = 0; r < rangeCount; ++r)
    {
        const JobRange& range = ranges[r];
        const int32_t parts = std::clamp(range.rangeSize / kMinInstructionsPerPiece, 1, perRange);
        for (int32_t k = 0; k < parts; ++k)
        {
            const int32_t from = int32_t(int64_t(range.rangeSize) * k / parts);
            const int32_t to = int32_t(int64_t(range.rangeSize) * (k + 1) / parts);
            pieces[n++] = JobRange{range.startIndex + from, to - from, 0};
        }
    }
    for (int32_t k = 0; k < n; ++k)
        pieces[k].jobCount = n;
    return n;
}
} // namespace

CanvasBatchData::CanvasBatchData() : m_IsLive(&IsLiveObjectInstance), m_Job(new CanvasBatchJob()) {}

CanvasBatchData::~CanvasBatchData()
{
    Release();
    delete m_Job;
}

void CanvasBatchData::SetGeometryCopy(std::vector<UIVertex>* vertices, std::vector<uint16_t>* indices)
{
    Wait();
    m_Job->copyVertices = vertices;
    m_Job->copyIndices = indices;
}

void CanvasBatchData::Wait()
{
    if (m_WaitAsleep)
    {
        m_WaitAsleep = false;
        SyncFenceAsleep(m_Fence);
    }
    SyncFence(m_Fence);
    SyncFence(m_Job->batched);
    SyncFence(m_Job->placed);
    SyncFence(m_Job->counted);
    SyncFence(m_Job->searched);
    SyncFence(m_Job->built);
    if (m_GeometryPending)
    {
        m_GeometryPending = false;
        if (IsGfxDeviceCreated())
            GetGfxDevice().WaitOnAsyncFence(m_GeometryFence);
        m_GeometryFence = 0;
    }
    // A chain without a geometry stage lets go of its draw elements here.
    m_Job->FreeDraws();
    if (m_Measured > 0 && m_Job->ticks != 0)
        m_Way.Take(double(m_Job->ticks) / double(m_Measured));
    m_Measured = 0;
}

void CanvasBatchData::Release()
{
    Wait();
    m_Result.FreePropertyBlocks();
    m_Result.subBatches.clear();
    m_Result.materialBatches.clear();
    m_Result.usedSubBatches = 0;
    m_Result.bounds.Init();
    if (IsGfxDeviceCreated())
    {
        GfxDevice& device = GetGfxDevice();
        if (m_VertexBuffer != nullptr)
            device.DeleteVertexBuffer(m_VertexBuffer);
        if (m_IndexBuffer != nullptr)
            device.DeleteIndexBuffer(m_IndexBuffer);
    }
    m_VertexBuffer = nullptr;
    m_IndexBuffer = nullptr;
    m_Declaration = nullptr;
    m_VertexBytes = 0;
    m_IndexBytes = 0;
    m_Job->FreeScratch();
}

void CanvasBatchData::Schedule(const CanvasInstruction* instructions, int32_t count, int32_t vertices, int32_t indices,
                               float alpha, bool jobs)
{
    Wait();
    InitializeCanvasBatchProperties();
    m_Result.materialBatches.clear();
    m_Result.usedSubBatches = 0;
    m_Result.bounds.Init();
    vertices = std::max(vertices, 0);
    indices = std::max(indices, 0);

    GfxDevice* device = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    if (device != nullptr)
    {
        if (m_Declaration == nullptr)
            m_Declaration = device->GetVertexDeclaration(FullInterleavedVertexLayout());
        const size_t vertexBytes = size_t(vertices) * sizeof(UIVertex);
        const size_t indexBytes = size_t(indices) * sizeof(uint16_t);
        if (m_VertexBuffer == nullptr)
            m_VertexBuffer = device->CreateVertexBuffer();
        if (m_VertexBuffer != nullptr && vertexBytes > m_VertexBytes)
        {
            device->UpdateVertexBuffer(m_VertexBuffer, 1, 0, vertexBytes, nullptr, 0);
            m_VertexBytes = vertexBytes;
        }
        if (m_IndexBuffer == nullptr)
            m_IndexBuffer = device->CreateIndexBuffer();
        if (m_IndexBuffer != nullptr && indexBytes > m_IndexBytes)
        {
            device->UpdateIndexBuffer(m_IndexBuffer, 1, 0, indexBytes, nullptr, 0);
            m_IndexBytes = indexBytes;
        }
    }

    const float a = std::isnan(alpha) ? 0.0f : alpha;
    const uint8_t alphaByte = ToByte(a);
    // A canvas whose alpha is 0 (or NaN) builds nothing.
    if (count <= 0 || instructions == nullptr || !(a > 0.0f))
        return;

    CanvasBatchJob& job = *m_Job;
    job.owner = this;
    job.instructions = instructions;
    job.count = count;
    job.vertexCapacity = vertices;
    job.indexCapacity = indices;
    job.batchColor = ColorRGBAf(1.0f, 1.0f, 1.0f, float(alphaByte) / 255.0f);
    job.linear = GetActiveColorSpace() == 1;
    job.isLive = m_IsLive;
    job.totals = CanvasBatchTotals();
    job.sources = job.sourceArea.Reserve<BatchDrawSource>(size_t(count) * kMaxCanvasMaterialSlots);
    job.clips = job.clipArea.Reserve<BatchClipRect>(size_t(count) * kMaxCanvasMaterialSlots);
    job.records = job.recordArea.Reserve<BatchSortRecord>(size_t(count) * kMaxCanvasMaterialSlots);
    const bool useJobs = jobs && GetJobScheduler() != nullptr;
    job.rangeCount = useJobs ? CalculateJobCountAndSplitRange(job.ranges, count, kMinInstructionsPerJob)
                             : SplitRangeIntoJobs(job.ranges, count, 1);
    job.bandCount = useJobs ? DepthBandCount(count, GetJobScheduler()->GetWorkerCount(), m_DepthBandMinimum) : 0;
    // Where the chain could go side by side, it goes the way that measured cheaper: side by side
    // (preferred at first), or as one job a stage (the same stages, one thread at a time, which
    // is what a small canvas or a busy machine may do best), the other way tried now and then
    // (`CanvasChainWay`). A band minimum that is set keeps the chain side by side.
    m_InParallel = true;
    m_Measured = 0;
    if (useJobs && job.rangeCount > 1 && m_DepthBandMinimum < 0)
    {
        m_InParallel = m_Way.Choose(count);
        // A chain over more instructions than any before grows its memory: not a fair measure.
        m_Measured = count > m_MostInstructions ? 0 : count;
        m_MostInstructions = std::max(m_MostInstructions, count);
        if (!m_InParallel)
        {
            job.rangeCount = SplitRangeIntoJobs(job.ranges, count, 1);
            job.bandCount = 0;
        }
    }
    // A chain of several ranges side by side builds them in pieces; else a range is one piece.
    if (useJobs && job.rangeCount > 1)
    {
        job.pieceCount = SplitRangesIntoPieces(job.ranges, job.rangeCount, GetJobScheduler()->GetWorkerCount() + 1,
                                               job.pieces);
    }
    else
    {
        std::copy_n(job.ranges, job.rangeCount, job.pieces);
        job.pieceCount = job.rangeCount;
    }
    if (job.bandCount > 0)
        for (int32_t c = 0; c < kGridSide; ++c)
        {
            job.columnPairs[c].store(0, std::memory_order_relaxed);
            job.rowPairs[c].store(0, std::memory_order_relaxed);
            job.columnCrossings[c].store(0, std::memory_order_relaxed);
            job.rowCrossings[c].store(0, std::memory_order_relaxed);
        }
    // With as many workers as processors, a waiting thread that took jobs of a chain side by side
    // would be the one thread too many: it would take turns with a worker at a processor, and the
    // chain's stages (its bands above all, which wait for each other's elements) stall whenever
    // one of their threads waits for one. The wait then sleeps and the workers run the chain.
    // (With more workers than processors there are too many threads either way, and waking the
    // sleeper among them costs more than its help.)
    m_WaitAsleep = useJobs && job.rangeCount > 1 && GetJobScheduler()->GetWorkerCount() == GetProcessorCount();
    job.subBatchesLeft = 0;
    job.started.store(0, std::memory_order_relaxed);
    job.drawRangesLeft.store(job.pieceCount, std::memory_order_relaxed);
    job.ticks = 0;
    job.spans = job.bandCount > 0 ? job.spanArea.Reserve<CellSpan>(size_t(count) * kMaxCanvasMaterialSlots) : nullptr;
    const bool geometry = vertices > 0 && indices > 0;
    if (!useJobs)
    {
        for (int32_t r = 0; r < job.pieceCount; ++r)
            CanvasBatchJob::BuildPiece(&job, unsigned(r));
        CanvasBatchJob::SortAndGenerate(&job);
        for (int32_t r = 0; r < job.pieceCount; ++r)
            CanvasBatchJob::WriteDrawRange(&job, unsigned(r));
        if (geometry && device != nullptr && m_VertexBuffer != nullptr && m_IndexBuffer != nullptr)
        {
            void* mappedVertices = device->BeginVertexBufferWrite(m_VertexBuffer, 0, size_t(vertices) * sizeof(UIVertex));
            void* mappedIndices = device->BeginIndexBufferWrite(m_IndexBuffer, 0, size_t(indices) * sizeof(uint16_t));
            job.WriteGeometry(mappedVertices, mappedIndices);
            if (mappedVertices != nullptr)
                device->EndVertexBufferWrite(m_VertexBuffer, size_t(vertices) * sizeof(UIVertex));
            if (mappedIndices != nullptr)
                device->EndIndexBufferWrite(m_IndexBuffer, size_t(indices) * sizeof(uint16_t));
        }
        else if (geometry)
        {
            job.WriteGeometry(nullptr, nullptr);
        }
        return;
    }
    job.releaseInChain = false;
    if (job.bandCount == 0 && job.pieceCount == 1)
    {
        // Nothing of the chain goes side by side: one job runs it whole.
        job.releaseInChain = geometry && (device == nullptr || m_VertexBuffer == nullptr || m_IndexBuffer == nullptr) &&
                             (job.copyVertices == nullptr || job.copyIndices == nullptr);
        ScheduleJob(m_Fence, &CanvasBatchJob::RunWhole, &job);
        if (!geometry || job.releaseInChain)
            return;
    }
    else if (job.bandCount > 0)
    {
        ScheduleJobForEach(job.built, &CanvasBatchJob::BuildPiece, &job, job.pieceCount, &CanvasBatchJob::PlanBands);
        ScheduleJobForEach(job.searched, &CanvasBatchJob::SearchBands, &job, job.bandCount, job.built,
                           &CanvasBatchJob::OrderInChunks);
        ScheduleJobForEach(job.counted, &CanvasBatchJob::CountChunk, &job, job.ChunkCount(), job.searched,
                           &CanvasBatchJob::PlaceChunks);
        ScheduleJobForEach(job.placed, &CanvasBatchJob::PlaceChunkKeys, &job, job.ChunkCount(), job.counted);
        ScheduleJobForEach(job.batched, &CanvasBatchJob::GenerateParts, &job, job.bandCount, job.placed,
                           &CanvasBatchJob::FinishGeneration);
    }
    if (job.bandCount > 0 || job.pieceCount > 1)
    {
        if (job.bandCount == 0)
            ScheduleJobForEach(job.batched, &CanvasBatchJob::BuildPiece, &job, job.pieceCount,
                               &CanvasBatchJob::SortAndGenerate);
        ScheduleJobForEach(m_Fence, &CanvasBatchJob::WriteDrawRange, &job, job.pieceCount, job.batched);
        if (!geometry)
            return;
    }
    if (device != nullptr && m_VertexBuffer != nullptr && m_IndexBuffer != nullptr)
    {
        job.geometry = GeometryJobData();
        job.geometry.fence = device->GetAsyncFencePool().Allocate();
        job.geometry.output = &job.output;
        job.geometry.dependency = m_Fence;
        job.geometry.vertexBuffer = m_VertexBuffer;
        job.geometry.vertexSize = int32_t(size_t(vertices) * sizeof(UIVertex));
        job.geometry.indexBuffer = m_IndexBuffer;
        job.geometry.indexSize = int32_t(size_t(indices) * sizeof(uint16_t));
        GeometryJobData* records[1] = {&job.geometry};
        device->ExecuteAsync(&CanvasBatchJob::Geometry, records, 1);
        m_GeometryFence = job.geometry.fence;
        m_GeometryPending = true;
    }
    else
    {
        JobFence generated = m_Fence;
        m_Fence.Clear();
        if (job.copyVertices != nullptr && job.copyIndices != nullptr)
            ScheduleJob(m_Fence, &CanvasBatchJob::GeometryWithoutDevice, &job, generated);
        else
            ScheduleJobForEach(m_Fence, &CanvasBatchJob::ReleaseDrawRange, &job, job.rangeCount, generated,
                               &CanvasBatchJob::LetGoOfDraws);
    }
}
} // namespace UI
