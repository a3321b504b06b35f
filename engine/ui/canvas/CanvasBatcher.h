// Canvas batching: a canvas's instructions become material batches and sub-batches (one draw call
// each) over one vertex and one 16-bit index buffer.
//
// Stages, each a pure function over plain records (the job chain of `CanvasBatchData::Schedule`
// gives their result: it keeps each element as the smaller records that each stage reads, and
// writes the draw elements after stage C in ranges that run side by side):
//   A. `BuildBatchElements`: one element per instruction and material slot, invalid ones dropped
//      (in parallel over ranges of at least 1024 instructions, at most 16 of them, each built in
//      pieces that the threads share out);
//   B. `SortBatchElements`: depths from a 120-unit overlap grid (overlap is strict), then the
//      sort by depth, material, texture and element index (on large canvases the jobs search the
//      grid in bands of cells side by side, `ComputeBatchDepthsInBands`, for the same depths, and
//      on such a canvas without barriers count the draw order in chunks side by side too);
//   C. `GenerateBatches`: material batches, sub-batches of at most 65535 vertices with their
//      property blocks, and one draw element per drawn element;
//   D. `WriteCanvasGeometry`: the transformed vertices and sub-batch-relative indices (the
//      geometry job through the graphics device).
// The result does not depend on the number of workers, nor on the way a chain goes: side by side,
// or one job a stage where that measured cheaper (`CanvasBatchData::Schedule`).
//
// Threads: `CanvasBatchData` is used on the main thread; the jobs it schedules read the
// instructions (which the caller leaves untouched until `Wait`) and write only the batch data's
// job state. Mesh data is kept alive across the jobs by one reference per valid element.
//
// The sources are in batching/: the element build of stage A (CanvasElementBuild), the overlap
// grid's search (CanvasCellGrid) and its search in bands (DepthBandSearch), the draw order
// (CanvasDrawOrder), stages C and D (CanvasBatchGeneration), the chain's state and jobs
// (CanvasBatchJob), its scheduling (CanvasBatchData) and its way (CanvasChainWay); the records
// the stages share are in BatchRecords.h.
#pragma once

#include "engine/core/Jobs/JobFence.h"
#include "engine/ui/canvas/CanvasBatchTypes.h"

#include <cstdint>
#include <vector>

class IndexBuffer;
class VertexBuffer;
class VertexDeclaration;

namespace TextRendering
{
struct UIVertex;
}

namespace UI
{
// The vertex of the canvas's vertex buffer: the UI vertex the text generator writes too.
using TextRendering::UIVertex;

// Registers "_MainTex", "_TextureSampleAdd", "_UseClipRect", "_ClipRect"; main thread, before the
// first batching (later calls do nothing).
void InitializeCanvasBatchProperties();

// Whether an instance ID names a live object; any thread.
using LiveObjectQuery = bool (*)(int32_t instanceID);
// The object table's answer (under its lock off the main thread).
bool IsLiveObjectInstance(int32_t instanceID);

struct CanvasBatchTotals
{
    int32_t elements = 0;
    int32_t vertices = 0;
    int32_t indices = 0;
};

// Stage A over instructions [first, first + count): valid elements are written to `out` (room
// for count * 5), in order; each valid non-marker element takes a reference on its mesh data.
// An element is dropped when its canvas bounds are not finite or empty, it has no mesh or an empty
// or out-of-range submesh, its alpha or inherited alpha is not above 0, it is culled or its
// material is not live. Answers the number written and adds to `totals`.
int32_t BuildBatchElements(const CanvasInstruction* instructions, int32_t first, int32_t count, BatchElement* out,
                           CanvasBatchTotals& totals, LiveObjectQuery isLive);

// Stage B: `sorted` receives the `count` elements (whose element indices are 0 .. count - 1) in
// draw order.
void SortBatchElements(const BatchElement* elements, int32_t count, BatchElement* sorted);
// Stage B's key depth of each element, from the overlap grid filled one element after another.
// A cell's search walks down from its deepest entry and stops at the first depth that overlaps,
// so an element costs about the entries of its cells that lie deeper than it and do not overlap
// it, not the number of elements that it overlaps.
void ComputeBatchDepths(const BatchElement* elements, int32_t count, int32_t* depths);
// The same depths as the batching jobs find them on a large canvas: the grid's cells split into
// `bandCount` bands (1 .. 16) of whole columns or rows, each band the grid's search over its own
// cells, an element that crosses bands taking the deepest of its bands' values once each of them
// has reached it (the jobs run the bands side by side; here the calling thread runs them in
// turn). False, with the grid's search's depths, for more elements than the bands take (2^24 - 1).
bool ComputeBatchDepthsInBands(const BatchElement* elements, int32_t count, int32_t bandCount, int32_t* depths);

// The batches of a canvas after stage C.
struct CanvasBatchResult
{
    std::vector<MaterialBatch> materialBatches;
    // Records beyond `usedSubBatches` keep their property blocks for reuse.
    std::vector<SubBatch> subBatches;
    int32_t usedSubBatches = 0;
    MinMaxAABB bounds;
    // Frees every sub-batch's property block.
    void FreePropertyBlocks();
};

// Stage C over the sorted elements: appends to `result` (reset first, blocks kept) and writes one
// draw element per element taken (a disabled one per marker) to `draws`; answers how many. An
// element of more than 65535 vertices fits no sub-batch: it is skipped and its mesh reference
// released. `batchColor` is (1, 1, 1, canvas alpha); `linear` converts colours gamma to linear.
int32_t GenerateBatches(const BatchElement* sorted, int32_t count, const ColorRGBAf& batchColor, bool linear,
                        CanvasBatchResult& result, DrawElement* draws);

// Stage D: writes the enabled draw elements' vertices and indices, at most the capacities (the
// rest is left out); answers vertices and indices written through the two out arguments.
void WriteCanvasGeometry(const DrawElement* draws, int32_t count, bool linear, UIVertex* vertices,
                         int32_t vertexCapacity, uint16_t* indices, int32_t indexCapacity, int32_t& verticesWritten,
                         int32_t& indicesWritten);

// Drops the mesh reference of every enabled draw element.
void ReleaseDrawElementMeshes(const DrawElement* draws, int32_t count);

// Gamma to linear of one channel as the canvas converts colours.
float CanvasGammaToLinear(float c);

struct CanvasBatchJob;

// Which way a canvas's chain goes where it could go side by side: the way whose cost an
// instruction measured lower (side by side at first). The other way is tried once the preferred
// one has been measured, then every `TryEvery` chains, as costs move with the canvas and the
// machine: 16 at first, twice as many (at most 256) after each try that found it at least 1.25
// times as costly, then and lately (the middle of the last three tries), so that a way much
// costlier is not paid for every 16th chain; 16 again after a try that found it nearer, after a
// change of way and when the instructions halved or doubled since the last try.
class CanvasChainWay
{
public:
    // Whether the next chain of `instructions` goes side by side; `Take` gives its cost after.
    bool Choose(int32_t instructions);
    // The cost of an instruction of the chain chosen last. A chain of the way not preferred was
    // tried right after one of the preferred way: the two costs, taken under about the same load,
    // give one ratio; the preferred way changes when the middle of the last three ratios (or of
    // those there are) says the other way costs less.
    void Take(double cost);
    bool PrefersSideBySide() const { return m_PreferParallel; }
    uint32_t TryEvery() const { return m_TryEvery; }

private:
    static constexpr uint32_t kFirstTryEvery = 16;
    static constexpr uint32_t kMostTryEvery = 256;

    // The latest cost of an instruction one job a stage [0] and side by side [1] (0 until
    // measured), the last three ratios of the other way's cost to the preferred one's, the chains
    // since the last try and the instructions then, the way chosen last.
    double m_Latest[2] = {0.0, 0.0};
    bool m_PreferParallel = true;
    double m_Ratios[3] = {1.0, 1.0, 1.0};
    int m_RatioCount = 0;
    int m_RatioNext = 0;
    uint32_t m_TryEvery = kFirstTryEvery;
    uint32_t m_SinceTry = 0;
    int32_t m_TriedAt = 0;
    bool m_Parallel = true;
};

// One canvas's batches, buffers and the job chain that produces them. Main thread only.
class CanvasBatchData
{
public:
    CanvasBatchData();
    ~CanvasBatchData();
    CanvasBatchData(const CanvasBatchData&) = delete;
    CanvasBatchData& operator=(const CanvasBatchData&) = delete;

    // Waits for the previous chain, resets the batches, grows the buffers to `vertices` x 60 and
    // `indices` x 2 bytes and, with instructions, schedules the chain over them with canvas alpha
    // `alpha`. The instructions must stay untouched until `Wait`. `jobs` false runs every stage on
    // the calling thread. With workers, a canvas of more than one element range goes side by side
    // or one job a stage, whichever measured cheaper an instruction (the other way tried every
    // 16th batching, right after a chain of the preferred way).
    void Schedule(const CanvasInstruction* instructions, int32_t count, int32_t vertices, int32_t indices, float alpha,
                  bool jobs = true);
    // Waits for the batching jobs, then for the geometry job.
    void Wait();
    // Waits, frees the property blocks, deletes the buffers and forgets the batches.
    void Release();

    const CanvasBatchResult& GetResult() const { return m_Result; }
    VertexBuffer* GetVertexBuffer() const { return m_VertexBuffer; }
    IndexBuffer* GetIndexBuffer() const { return m_IndexBuffer; }
    VertexDeclaration* GetVertexDeclaration() const { return m_Declaration; }
    // The liveness query of stage A (the object table by default; tests give their own).
    void SetLiveObjectQuery(LiveObjectQuery query) { m_IsLive = query; }
    // Receives a copy of the geometry of every chain (diagnostics and tests); null for none.
    void SetGeometryCopy(std::vector<UIVertex>* vertices, std::vector<uint16_t>* indices);
    // From how many instructions the jobs search the depths in bands (as
    // `ComputeBatchDepthsInBands`, one band for each thread, the bands side by side); negative
    // for the default: 8192, with at least one worker. The batches do not depend on it. A minimum
    // that is set keeps every chain side by side.
    void SetDepthBandMinimum(int32_t instructions) { m_DepthBandMinimum = instructions; }
    // Whether the last chain went side by side, or one job a stage (the way that measured
    // cheaper lately). True for a chain with no other way: of one element range, without jobs.
    bool LastChainWentSideBySide() const { return m_InParallel; }

private:
    friend struct CanvasBatchJob;

    CanvasBatchResult m_Result;
    VertexBuffer* m_VertexBuffer = nullptr;
    IndexBuffer* m_IndexBuffer = nullptr;
    VertexDeclaration* m_Declaration = nullptr;
    size_t m_VertexBytes = 0;
    size_t m_IndexBytes = 0;
    JobFence m_Fence;
    uint32_t m_GeometryFence = 0;
    bool m_GeometryPending = false;
    LiveObjectQuery m_IsLive;
    int32_t m_DepthBandMinimum = -1;
    // The way of the last chain, the most instructions batched, and the last chain's
    // instructions when its cost is measured.
    CanvasChainWay m_Way;
    int32_t m_MostInstructions = 0;
    bool m_InParallel = true;
    int32_t m_Measured = 0;
    // Whether the wait for the chain leaves its jobs to the workers (see `Schedule`).
    bool m_WaitAsleep = false;
    CanvasBatchJob* m_Job = nullptr;
};
} // namespace UI
