#include "engine/ui/canvas/batching/CanvasBatchJob.h"

#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/ui/canvas/batching/CanvasCellGrid.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>

namespace UI
{
namespace
{
// The records' keys in element order (the part [first, end) of them).
void CopyRecordKeys(const RecordRun* runs, int32_t runCount, int32_t first, int32_t end, BatchKey* keys)
{
    int32_t i = 0;
    for (int32_t r = 0; r < runCount && i < end; ++r)
    {
        const int32_t count = runs[r].count;
        const int32_t from = std::max(first - i, 0), to = std::min(end - i, count);
        for (int32_t k = from; k < to; ++k)
            keys[i + k] = runs[r].records[k].key;
        i += count;
    }
}
} // namespace

void CanvasBatchJob::GatherPieces()
{
    MinMaxAABB& bounds = owner->m_Result.bounds;
    bounds.Init();
    int32_t n = 0;
    for (int32_t r = 0; r < pieceCount; ++r)
    {
        const size_t place = size_t(pieces[r].startIndex) * kMaxCanvasMaterialSlots;
        runs[r] = RecordRun{records + place, spans != nullptr ? spans + place : nullptr, pieceWritten[r]};
        n += pieceWritten[r];
        bounds.Encapsulate(pieceBounds[r]);
    }
    elementCount = n;
    totals.elements = n;
    depths.resize(size_t(n));
    keys.resize(size_t(n));
}

void CanvasBatchJob::PlanBands(void* data)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    job->GatherPieces();
    uint32_t columns[kGridSide], rows[kGridSide];
    for (int32_t c = 0; c < kGridSide; ++c)
    {
        columns[c] = job->columnPairs[c].load(std::memory_order_relaxed);
        rows[c] = job->rowPairs[c].load(std::memory_order_relaxed);
    }
    job->nextKeyShare.store(0, std::memory_order_relaxed);
    if (job->search == nullptr)
        job->search = MakeDepthBandSearch();
    const JobRange& last = job->pieces[job->pieceCount - 1];
    job->search->Begin(job->runs, job->pieceCount, job->records, ClipRectsOf(job->clips),
                       PlanDepthBands(columns, rows, job->bandCount),
                       (last.startIndex + last.rangeSize) * kMaxCanvasMaterialSlots, job->ChunkCount());
}

bool CanvasBatchJob::CopyNextKeyShare(void* data)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    if (job->nextKeyShare.load(std::memory_order_relaxed) >= kKeyShares)
        return false;
    const int32_t index = job->nextKeyShare.fetch_add(1, std::memory_order_relaxed);
    if (index >= kKeyShares)
        return false;
    const int64_t n = job->elementCount;
    const int32_t first = int32_t(n * index / kKeyShares), end = int32_t(n * (index + 1) / kKeyShares);
    CopyRecordKeys(job->runs, job->pieceCount, first, end, job->keys.data());
    KeyShare share{INT32_MAX, INT32_MIN, UINT32_MAX, 0, false};
    for (int32_t i = first; i < end; ++i)
    {
        const BatchKey& key = job->keys[size_t(i)];
        share.materialLow = std::min(share.materialLow, key.material);
        share.materialHigh = std::max(share.materialHigh, key.material);
        share.textureLow = std::min(share.textureLow, uint32_t(key.texture));
        share.textureHigh = std::max(share.textureHigh, uint32_t(key.texture));
        share.barrier = share.barrier || key.grid == 0;
    }
    job->shares[index] = share;
    return true;
}

void CanvasBatchJob::SearchBands(void* data, unsigned index)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    job->search->Help(int32_t(index) % job->search->plan.bandCount, &CopyNextKeyShare, job);
    while (CopyNextKeyShare(job))
    {
    }
}

void CanvasBatchJob::RunWhole(void* data)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    for (int32_t r = 0; r < job->pieceCount; ++r)
        BuildPiece(job, unsigned(r));
    SortAndGenerate(job);
    for (int32_t r = 0; r < job->pieceCount; ++r)
        WriteDrawRange(job, unsigned(r));
    if (job->releaseInChain)
    {
        for (int32_t r = 0; r < job->rangeCount; ++r)
            ReleaseDrawRange(job, unsigned(r));
        LetGoOfDraws(job);
    }
}

void CanvasBatchJob::FreeScratch()
{
    sourceArea.Free();
    clipArea.Free();
    recordArea.Free();
    spanArea.Free();
    drawArea.Free();
    slotArea.Free();
    takenArea.Free();
    sources = nullptr;
    clips = nullptr;
    records = nullptr;
    spans = nullptr;
    search.reset();
}
} // namespace UI
