/*
 * Prepares the pieces' records for sorting, drives the depth-band search and can run the whole job
 * chain on one thread. GatherPieces must follow the building of the pieces, since it sums their
 * counts and bounds and sizes the depth and key arrays. PlanBands calls it when bands are used,
 * and SortAndGenerate does otherwise.
 */
#include "engine/ui/canvas/batching/CanvasBatchJob.h"

#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/ui/canvas/batching/CanvasCellGrid.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

namespace UI
{

void CanvasBatchJob::GatherPieces()
{
    MinMaxAABB& bounds = owner->m_Result.bounds;
    bounds.Init();
    int32_t n = 0;
    for (int32_t r = 0; r < pieceCount; ++r)
    {
        // Each piece owns a fixed stretch of the record area, kMaxCanvasMaterialSlots places per
        // index. With 8 slots, a piece starting at index 10 would begin at record 80, however few
        // records earlier pieces wrote.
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
    uint32_t columns[kGridSide], rows[kGridSide], columnCrossings[kGridSide], rowCrossings[kGridSide];
    for (int32_t c = 0; c < kGridSide; ++c)
    {
        columns[c] = job->columnPairs[c].load(std::memory_order_relaxed);
        rows[c] = job->rowPairs[c].load(std::memory_order_relaxed);
        columnCrossings[c] = job->columnCrossings[c].load(std::memory_order_relaxed);
        rowCrossings[c] = job->rowCrossings[c].load(std::memory_order_relaxed);
    }
    if (job->search == nullptr)
        job->search = MakeDepthBandSearch();
    const JobRange& last = job->pieces[job->pieceCount - 1];
    job->search->Begin(job->runs, job->pieceCount, job->records, ClipRectsOf(job->clips),
                       PlanDepthBands(columns, rows, columnCrossings, rowCrossings, job->bandCount),
                       (last.startIndex + last.rangeSize) * kMaxCanvasMaterialSlots, job->ChunkCount());
}

void CanvasBatchJob::SearchBands(void* data, unsigned index)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    // The remainder lets more workers than bands run: with 4 bands, index 5 helps band 1.
    job->search->Help(int32_t(index) % job->search->plan.bandCount);
}

void CanvasBatchJob::RunWhole(void* data)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    for (int32_t r = 0; r < job->pieceCount; ++r)
        BuildPiece(job, unsigned(r));
    // PlanBands is not called on this path, so bandCount must be 0 for the pieces to be gathered.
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
