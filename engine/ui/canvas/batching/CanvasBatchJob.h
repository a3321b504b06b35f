// The state of a canvas's batching chain and its jobs: the stages' memory, the pieces job A
// builds, the depth search in bands, the draw order counted in chunks and the parts of the batch
// generation. Its members are defined with the stage they run: the element build, the draw order,
// the batch generation (with the draw elements and the geometry), and here the pieces, the bands'
// jobs and the memory.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Jobs/JobRanges.h"
#include "engine/gfx/device/GeometryJobData.h"
#include "engine/ui/canvas/CanvasBatcher.h"
#include "engine/ui/canvas/batching/BatchRecords.h"
#include "engine/ui/canvas/batching/CanvasBatchGeneration.h"
#include "engine/ui/canvas/batching/DepthBandSearch.h"
#include "engine/ui/text/UIVertex.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sys/mman.h>
#include <vector>

namespace UI
{
// Memory a canvas's chain keeps from one batching to the next; it only grows.
struct ScratchArea
{
    void* data = nullptr;
    size_t bytes = 0;

    template <typename T>
    T* Reserve(size_t count)
    {
        const size_t want = sizeof(T) * std::max<size_t>(count, 1);
        if (want > bytes || (reinterpret_cast<uintptr_t>(data) & (alignof(T) - 1)) != 0)
        {
            Free();
            data = AllocateMemory(want, int(std::max<size_t>(alignof(T), 16)), kMemDefault);
            bytes = want;
            AskForLargePages();
        }
        return static_cast<T*>(data);
    }
    // The draw elements are written from draw sources all over their area: past a few megabytes,
    // 4 KB pages cost a page walk for most of those reads. The whole 2 MB pages inside a new area
    // are offered to the kernel as large pages (a hint only) and given back, so that they come
    // back as large pages when first written: memory the heap had used before keeps its small
    // pages otherwise. What they held is not needed: nothing is read before it is written.
    void AskForLargePages()
    {
        constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
        if (data == nullptr || bytes < 2 * kLargePage)
            return;
        const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
        const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kLargePage - 1);
        if (end > begin && madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) == 0)
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }
    void Free()
    {
        if (data != nullptr)
            FreeMemory(data, kMemDefault);
        data = nullptr;
        bytes = 0;
    }
};

// The state of one chain of a canvas, reused by every batching of that canvas. The geometry
// output comes first: the device hands the geometry job only its address.
struct CanvasBatchJob
{
    GeometryJobOutput output;
    GeometryJobData geometry;
    CanvasBatchData* owner = nullptr;
    const CanvasInstruction* instructions = nullptr;
    int32_t count = 0;
    int32_t vertexCapacity = 0;
    int32_t indexCapacity = 0;
    ColorRGBAf batchColor;
    bool linear = false;
    LiveObjectQuery isLive = nullptr;
    JobRange ranges[kMaxJobsForRange];
    int32_t rangeCount = 0;
    // The ranges' pieces that job A builds, what each wrote and the bounds of its elements; the
    // draw elements are written in as many parts.
    JobRange pieces[kMaxRecordRuns];
    int32_t pieceCount = 0;
    int32_t pieceWritten[kMaxRecordRuns] = {};
    MinMaxAABB pieceBounds[kMaxRecordRuns];
    CanvasBatchTotals totals;
    BatchDrawSource* sources = nullptr;
    BatchClipRect* clips = nullptr;
    BatchSortRecord* records = nullptr;
    CellSpan* spans = nullptr;
    DrawElement* draws = nullptr;
    DrawSlot* slots = nullptr;
    // The mesh of each draw element (null for a placeholder).
    SharedMeshData** taken = nullptr;
    ScratchArea sourceArea;
    ScratchArea clipArea;
    ScratchArea recordArea;
    ScratchArea spanArea;
    ScratchArea drawArea;
    ScratchArea slotArea;
    ScratchArea takenArea;
    std::vector<int32_t> depths;
    std::vector<BatchKey> keys;
    std::vector<uint32_t> order;
    int32_t drawCount = 0;
    // The pieces' records in piece order and their number (from the depth pass on).
    RecordRun runs[kMaxRecordRuns];
    int32_t elementCount = 0;
    // The depth search in bands (large canvases with workers): the elements' pairs in the grid's
    // columns and rows and the elements that cross each border between them (each piece adds
    // its own once built: a sum over the pieces after job A would fetch every piece's counts from
    // the processor that built it), and the search (made on first use).
    int32_t bandCount = 0;
    std::atomic<uint32_t> columnPairs[kGridSide] = {};
    std::atomic<uint32_t> rowPairs[kGridSide] = {};
    std::atomic<uint32_t> columnCrossings[kGridSide] = {};
    std::atomic<uint32_t> rowCrossings[kGridSide] = {};
    DepthBandSearchPtr search;
    // With bands: what each piece's build found in its keys (the bounds of materials and
    // textures, whether a barrier is there); whether the draw order is counted in chunks
    // side by side (`OrderInChunks`), and then its one word a key (as `OrderRecordsByOneWord`
    // makes it, from depth 0), each chunk's count of each word and the keys in draw order.
    struct KeyShare
    {
        int32_t materialLow, materialHigh;
        uint32_t textureLow, textureHigh;
        bool barrier;
    };
    KeyShare pieceShares[kMaxRecordRuns];
    bool orderInChunks = false;
    int32_t materialLow = 0;
    uint32_t textureLow = 0;
    uint32_t materialTimes = 0, textureTimes = 0, words = 0;
    std::vector<uint32_t> chunkWords;
    std::vector<BatchKey> sortedKeys;
    // With the draw order counted in chunks: each chunk's vertices and indices of each word and
    // whether it holds an element too large for any sub-batch; then the parts of the draw order
    // whose batches are generated side by side (none when one job generates them all): part k
    // is [partStart[k], partStart[k + 1]), begins at a change of material or texture with the
    // totals before it, and goes on the material batch before it when `partContinues`.
    std::vector<int64_t> chunkVertices;
    std::vector<int64_t> chunkIndices;
    // Each word's keys (then its first place), vertices and indices over the chunks.
    std::vector<uint32_t> wordAt;
    std::vector<int64_t> wordVertices;
    std::vector<int64_t> wordIndices;
    bool chunkHuge[kMaxDepthBands] = {};
    int32_t partCount = 0;
    int32_t partStart[kMaxDepthBands + 1] = {};
    GenerationTotals partTotals[kMaxDepthBands];
    bool partContinues[kMaxDepthBands] = {};
    std::vector<GeneratedPart> parts;
    GeneratedPart wholePart;
    // The sub-batches of the parts, whose draw ranges and property blocks the draw-element jobs
    // write (0 when the generation wrote them): part k's are numbered from partFirstSub[k].
    int32_t subBatchesLeft = 0;
    int32_t partFirstSub[kMaxDepthBands + 1] = {};
    // Job A (and, with bands, the band plan after it).
    JobFence built;
    // With bands: the bands (and the choice of the draw order's way after them), then the
    // chunks' counts of the words (and their places after them).
    JobFence searched;
    JobFence counted;
    JobFence placed;
    // The batch generation after job A (with bands: after the bands); the draw-element ranges
    // wait for it.
    JobFence batched;
    std::vector<UIVertex>* copyVertices = nullptr;
    std::vector<uint16_t>* copyIndices = nullptr;
    // The chain's time from the first element range begun to the last draw-element range ended,
    // in platform ticks (0 until then).
    std::atomic<uint64_t> started{0};
    std::atomic<int32_t> drawRangesLeft{0};
    uint64_t ticks = 0;

    // Job A: piece `index`'s elements, their records, draw sources and clip rectangles, and
    // (with bands) their pairs in the grid's columns and rows.
    static void BuildPiece(void* data, unsigned index);
    // After job A: the pieces' elements in piece order, numbered 0, 1, 2 ... (their sort records
    // and draw sources stay where their piece built them), the batch bounds from the pieces'
    // bounds in piece order.
    void GatherPieces();
    // After job A, before the bands: the bands cut from the elements' pairs.
    static void PlanBands(void* data);
    // The chunks the draw order is counted in, side by side: a few for each band, so that the
    // threads share them out evenly.
    int32_t ChunkCount() const { return std::min(kChunksPerBand * bandCount, kMaxDepthBands); }
    static constexpr int32_t kChunksPerBand = 3;
    // Job `index` of the bands: any band that can go on until every band has ended.
    static void SearchBands(void* data, unsigned index);
    // After the bands: the draw order is counted in chunks side by side when the canvas has no
    // barrier (an element's key depth is then its grid depth) and a key's one word, from depth
    // 0, takes at most 2048 values (one counting pass, as `OrderRecordsByOneWord` takes for
    // them); else `SortAndGenerate` orders the keys on one thread.
    static void OrderInChunks(void* data);
    uint32_t WordOf(int32_t i) const
    {
        const BatchKey& key = keys[size_t(i)];
        return uint32_t(depths[size_t(i)]) * materialTimes +
               uint32_t(int64_t(key.material) - materialLow) * textureTimes + (uint32_t(key.texture) - textureLow);
    }
    // Chunk c's keys copied out of their records in element order, then (with the draw order
    // counted in chunks) its key depths and how many of its keys have each word, with their
    // vertices and indices. The keys are copied here, where they are read next, not by the band
    // jobs: a pass of theirs over every record (from the processors that built them) held up the
    // bands' start.
    static void CountChunk(void* data, unsigned c);
    // Each chunk's first place of each word in draw order: by word, then by chunk (the chunks
    // are in element order, so equal words keep element order).
    static void PlaceChunks(void* data);
    // Chunk c's keys to their places in draw order.
    static void PlaceChunkKeys(void* data, unsigned c);
    // The keys in draw order as the counting jobs placed them, and where their draw slots go.
    DrawOrderView<false> SortedView() const
    {
        return DrawOrderView<false>{sortedKeys.data(), nullptr, sources, ClipRectsOf(clips), slots};
    }
    // Room for the draw elements of `n` elements and their meshes, once the generation is done.
    void ReadyDraws(int32_t n)
    {
        draws = drawArea.Reserve<DrawElement>(size_t(n));
        taken = takenArea.Reserve<SharedMeshData*>(size_t(n));
    }
    // The depths and keys (from the bands, or by the grid's search), the draw order, and the
    // batches and draw slots over the keys in that order.
    static void SortAndGenerate(void* data);
    // Job `index` of the batch generation after the bands: its part of the draw order, or, when
    // the order has no parts, the whole generation in job 0.
    static void GenerateParts(void* data, unsigned index);
    // After the parts: their batches in order; their sub-batches are written by the draw-element
    // jobs, a share each.
    static void FinishGeneration(void* data);
    // The sub-batches of one of `pieceCount` equal shares of the parts' sub-batches.
    void WriteSubBatches(unsigned index);
    // The draw elements of one of `pieceCount` equal parts of the slots, from their draw sources
    // (fetched a few slots ahead: they lie all over their area).
    static void WriteDrawRange(void* data, unsigned index);
    // A chain of one element range, or one job a stage: its stages one after the other in one
    // job (the pieces, the sort and generation, the draw elements, and without a device or a copy
    // the meshes let go), so that the chain is one hand-over, not one a stage, and the waiting
    // thread runs it whole when no worker has taken it yet.
    static void RunWhole(void* data);
    // Writes the geometry into the mapped buffers (and the copy), then lets go of the meshes.
    static void Geometry(GeometryJobOutput* output);
    static void GeometryWithoutDevice(void* data);
    // Without a device or a copy nothing reads the draw elements again: the meshes of one of
    // `rangeCount` equal parts of them are let go side by side, and `LetGoOfDraws` forgets them.
    static void ReleaseDrawRange(void* data, unsigned index);
    static void LetGoOfDraws(void* data);
    // Whether the chain's last job lets go of the meshes (no device and no copy reads them).
    bool releaseInChain = false;
    void WriteGeometry(void* mappedVertices, void* mappedIndices);
    // Lets go of the meshes of the draw elements, from their list.
    void FreeDraws();
    void ForgetDraws()
    {
        draws = nullptr;
        drawCount = 0;
        taken = nullptr;
    }
    void FreeScratch();
};
} // namespace UI
