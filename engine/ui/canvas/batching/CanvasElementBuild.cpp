// Stage A: the elements of a canvas's instructions, into whole elements or into the batching
// jobs' records and draw sources.
#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/mesh/VertexData.h"
#include "engine/ui/canvas/CanvasBatcher.h"
#include "engine/ui/canvas/batching/BatchRecords.h"
#include "engine/ui/canvas/batching/CanvasBatchJob.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace UI
{
namespace
{
constexpr float kFlatEpsilon = 0.001f;

bool IsFiniteBox(const MinMaxAABB& box)
{
    return std::isfinite(box.m_Min.x) && std::isfinite(box.m_Min.y) && std::isfinite(box.m_Min.z) &&
           std::isfinite(box.m_Max.x) && std::isfinite(box.m_Max.y) && std::isfinite(box.m_Max.z);
}

// The submesh lies inside the mesh's vertices and index bytes.
bool SubmeshInRange(const SharedMeshData& mesh, const CanvasSubmesh& submesh)
{
    const uint64_t vertexEnd = uint64_t(submesh.firstVertex) + submesh.vertexCount;
    const uint64_t indexEnd = uint64_t(submesh.firstByte) + uint64_t(submesh.indexCount) * 2;
    return vertexEnd <= mesh.vertexData.GetVertexCount() && indexEnd <= mesh.indexBuffer.size() &&
           (submesh.firstByte & 1) == 0;
}

} // namespace

void CanvasInstruction::UpdateCanvasBounds()
{
    canvasBounds = TransformMinMaxAABB(localBounds, matrix);
    rectA = {{canvasBounds.m_Min.x, canvasBounds.m_Min.y, -canvasBounds.m_Max.x, -canvasBounds.m_Max.y}};
    rectB = {{canvasBounds.m_Max.x, canvasBounds.m_Max.y, -canvasBounds.m_Min.x, -canvasBounds.m_Min.y}};
    flat = std::fabs(canvasBounds.m_Min.z) <= kFlatEpsilon && std::fabs(canvasBounds.m_Max.z) <= kFlatEpsilon ? 1 : 0;
}

bool IsLiveObjectInstance(int32_t instanceID)
{
    return instanceID != 0 && Nuvra::Object::IDToPointerThreadSafe(instanceID, true) != nullptr;
}

// The lines of a mesh's shared data that the element build reads: the reference count (taken
// for writing) and the vertex count beside the index bytes.
static void FetchMeshAhead(const SharedMeshData* mesh)
{
    if (mesh == nullptr)
        return;
    __builtin_prefetch(mesh, 1);
    const char* indexBytes = reinterpret_cast<const char*>(&mesh->indexBuffer);
    __builtin_prefetch(indexBytes - sizeof(uint32_t));
    __builtin_prefetch(indexBytes + sizeof(mesh->indexBuffer) - 1);
}

// The references of a run of elements of one mesh (the material slots of one renderer, or
// renderers sharing a mesh), taken in one change of its count: jobs building side by side then
// do not take turns at one count's cache line, nor at the line of the mesh's sizes beside it
// that every element reads.
struct HeldMesh
{
    SharedMeshData* mesh;
    int32_t count;
};

// The references of `count` runs (meshes not null), one change of the count a run.
static void TakeMeshReferences(const HeldMesh* runs, int32_t count)
{
    for (int32_t n = 0; n < count; ++n)
    {
        if (runs[n].count == 1)
            runs[n].mesh->AddRef();
        else
            runs[n].mesh->AddRefs(runs[n].count);
    }
}

namespace
{
// The answers of a liveness query for the last few material IDs asked, within one build range:
// a canvas uses few materials, and elements one after another mostly share one, so a range asks
// the object table (a lock a question) about as often as its material changes. The answer is a
// snapshot either way: the object may go right after the table's lock is let go.
class LiveMaterials
{
public:
    explicit LiveMaterials(LiveObjectQuery query) : m_Query(query) {}

    bool IsLive(int32_t material)
    {
        for (int32_t k = 0; k < m_Count; ++k)
            if (m_IDs[k] == material)
                return m_Live[k];
        const bool live = m_Query != nullptr && m_Query(material);
        const int32_t at = m_Count < kKept ? m_Count++ : int32_t(m_Next++ % kKept);
        m_IDs[at] = material;
        m_Live[at] = live;
        return live;
    }

private:
    static constexpr int32_t kKept = 4;
    LiveObjectQuery m_Query;
    int32_t m_IDs[kKept] = {};
    bool m_Live[kKept] = {};
    int32_t m_Count = 0;
    uint32_t m_Next = 0;
};
} // namespace

// Fetches a line for writing: a store to a line that other processors hold waits until their
// copies are dropped, and the batching jobs write into areas that other jobs' processors read
// last. On x86-64 PREFETCHW, which processors without it take as a no-op (the compiler's write
// hint is a plain read fetch there unless the build targets such processors); elsewhere the
// compiler's write hint.
static inline void FetchForWriting(const void* line)
{
#if defined(__x86_64__)
    asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(line)));
#else
    __builtin_prefetch(line, 1);
#endif
}

// Where the batching jobs' stage A puts an element: its draw source and clip rectangle at its place
// (`place` + its index), its sort record beside them; and the bounds of the elements that the
// batch generation will take (the non-marker ones of at most 65535 vertices), in element order.
struct JobElementOutput
{
    BatchDrawSource* sources;
    BatchClipRect* clips;
    BatchSortRecord* records;
    uint32_t place;
    MinMaxAABB bounds;
    // For the search in bands (null otherwise): the packed cells beside the records, and the
    // range's (element, cell) pairs a grid column and a grid row.
    CellSpan* spans = nullptr;
    uint32_t* columns = nullptr;
    uint32_t* rows = nullptr;
    uint32_t* columnCrossings = nullptr;
    uint32_t* rowCrossings = nullptr;

    // Readies the lines of the element written at `at` for writing.
    void FetchPlace(int32_t at) const
    {
        FetchForWriting(records + at);
        FetchForWriting(sources + at);
        FetchForWriting(reinterpret_cast<const char*>(sources + at) + 64);
        // Four clip rectangles a line, eight spans.
        if ((at & 3) == 0)
            FetchForWriting(clips + at);
        if (spans != nullptr && (at & 7) == 0)
            FetchForWriting(spans + at);
    }
};

// Stage A, into whole elements at `out`, or with `job` into the jobs' arrays. The instructions and
// their meshes a few places ahead are fetched (a mesh once for a run of elements), the jobs'
// places a few elements ahead taken for writing, and the references are taken for 32 runs of one
// mesh at a time once those are written: an atomic add waits for every store before it, so one
// after each element would wait for that element's stores.
static int32_t BuildElementsAndRecords(const CanvasInstruction* instructions, int32_t first, int32_t count,
                                       BatchElement* out, CanvasBatchTotals& totals, LiveObjectQuery isLive,
                                       JobElementOutput* job)
{
    constexpr int32_t kMeshAhead = 6;
    constexpr int32_t kInstructionsAhead = 12;
    constexpr int32_t kHeldAtOnce = 32;
    constexpr int32_t kWriteAhead = 8;
    HeldMesh held[kHeldAtOnce];
    int32_t heldCount = 0;
    LiveMaterials live(isLive);
    int32_t written = 0;
    const int32_t end = first + count;
    for (int32_t i = first; i < end && i < first + kMeshAhead; ++i)
        if (i == first || instructions[i].mesh != instructions[i - 1].mesh)
            FetchMeshAhead(instructions[i].mesh);
    for (int32_t i = first; i < end; ++i)
    {
        // A mesh shared by the elements before is in cache already: fetching its reference
        // count for writing again would take the line from the other jobs' processors.
        if (i + kMeshAhead < end && instructions[i + kMeshAhead].mesh != instructions[i + kMeshAhead - 1].mesh)
            FetchMeshAhead(instructions[i + kMeshAhead].mesh);
        if (i + kInstructionsAhead < end)
        {
            const char* ahead = reinterpret_cast<const char*>(instructions + i + kInstructionsAhead);
            for (size_t line = 0; line < sizeof(CanvasInstruction); line += 64)
                __builtin_prefetch(ahead + line);
        }
        // The area an element goes to is the chain's from one batching to the next, and the
        // jobs that read it last (the bands, the draw ranges) ran on other processors: the lines
        // of the element some places ahead are taken for writing early.
        if (job != nullptr && written + kWriteAhead < count * kMaxCanvasMaterialSlots)
            job->FetchPlace(written + kWriteAhead);
        const CanvasInstruction& in = instructions[i];
        const int32_t slots = std::max<int32_t>(std::min<int32_t>(in.slotCount, kMaxCanvasMaterialSlots), 1);
        for (int32_t k = 0; k < slots; ++k)
        {
            BatchElement e;
            const bool inSlot = k < in.slotCount;
            e.material = inSlot ? in.materials[k] : 0;
            e.texture = in.texture;
            e.deviceTexture = in.deviceTexture;
            e.mesh = in.mesh;
            e.submesh = inSlot ? in.submeshes[k] : CanvasSubmesh();
            e.elementIndex = written;
            e.matrix = in.matrix;
            e.rectA = in.rectA;
            e.rectB = in.rectB;
            e.canvasBounds = in.canvasBounds;
            e.color = in.color;
            e.inheritedAlpha = in.inheritedAlpha;
            std::memcpy(e.clipRect, in.clipRect, sizeof(e.clipRect));
            e.alphaTexture = in.alphaTexture;
            e.clip = in.clip;
            e.marker = in.marker;
            e.flat = in.flat;
            e.culled = in.culled;
            bool valid;
            if (e.marker != 0)
            {
                e.mesh = nullptr;
                valid = true;
            }
            else
            {
                const MinMaxAABB& b = e.canvasBounds;
                valid = IsFiniteBox(b) && !(b.m_Min.x >= b.m_Max.x && b.m_Min.y >= b.m_Max.y) && e.mesh != nullptr &&
                        e.submesh.vertexCount != 0 && e.submesh.indexCount != 0 && e.inheritedAlpha > 0.0f &&
                        e.color.a > 0.0f && e.culled == 0 && SubmeshInRange(*e.mesh, e.submesh) &&
                        live.IsLive(e.material);
                if (valid)
                {
                    if (heldCount > 0 && held[heldCount - 1].mesh == e.mesh)
                    {
                        ++held[heldCount - 1].count;
                    }
                    else
                    {
                        if (heldCount == kHeldAtOnce)
                        {
                            TakeMeshReferences(held, heldCount);
                            heldCount = 0;
                        }
                        held[heldCount++] = HeldMesh{e.mesh, 1};
                    }
                    totals.vertices += int32_t(e.submesh.vertexCount);
                    totals.indices += int32_t(e.submesh.indexCount);
                }
            }
            e.valid = valid ? 1 : 0;
            if (!valid)
                continue;
            if (out != nullptr)
                out[written] = e;
            if (job != nullptr)
            {
                job->sources[written] = DrawSourceOf(e);
                std::memcpy(job->clips[written].v, e.clipRect, sizeof(e.clipRect));
                job->records[written] = MakeSortRecord(e, job->place + uint32_t(written));
                if (job->spans != nullptr)
                {
                    const BatchSortRecord& record = job->records[written];
                    job->spans[written] = PackedSpanOf(record);
                    if (record.key.grid != 0)
                        AddCellWeights(record.span, job->columns, job->rows, job->columnCrossings, job->rowCrossings);
                }
                if (e.marker == 0 && int64_t(e.submesh.vertexCount) <= kMaxSubBatchVertices)
                    job->bounds.Encapsulate(e.canvasBounds);
            }
            ++written;
        }
    }
    TakeMeshReferences(held, heldCount);
    totals.elements += written;
    return written;
}

int32_t BuildBatchElements(const CanvasInstruction* instructions, int32_t first, int32_t count, BatchElement* out,
                           CanvasBatchTotals& totals, LiveObjectQuery isLive)
{
    return BuildElementsAndRecords(instructions, first, count, out, totals, isLive, nullptr);
}

void CanvasBatchJob::BuildPiece(void* data, unsigned index)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    uint64_t none = 0;
    job->started.compare_exchange_strong(none, GetPlatformTicks(), std::memory_order_relaxed);
    const JobRange& piece = job->pieces[index];
    CanvasBatchTotals totals;
    const size_t place = size_t(piece.startIndex) * kMaxCanvasMaterialSlots;
    JobElementOutput out{job->sources + place, job->clips + place, job->records + place, uint32_t(place),
                         MinMaxAABB()};
    uint32_t columns[kGridSide] = {}, rows[kGridSide] = {};
    uint32_t columnCrossings[kGridSide] = {}, rowCrossings[kGridSide] = {};
    if (job->bandCount > 0)
    {
        out.spans = job->spans + place;
        out.columns = columns;
        out.rows = rows;
        out.columnCrossings = columnCrossings;
        out.rowCrossings = rowCrossings;
    }
    job->pieceWritten[index] = BuildElementsAndRecords(job->instructions, piece.startIndex, piece.rangeSize,
                                                       nullptr, totals, job->isLive, &out);
    job->pieceBounds[index] = out.bounds;
    if (job->bandCount > 0)
    {
        // The bounds of the piece's keys, from its records while they are in this processor's
        // caches.
        KeyShare share{INT32_MAX, INT32_MIN, UINT32_MAX, 0, false};
        const BatchSortRecord* records = job->records + place;
        for (int32_t k = 0; k < job->pieceWritten[index]; ++k)
        {
            const BatchKey& key = records[k].key;
            share.materialLow = std::min(share.materialLow, key.material);
            share.materialHigh = std::max(share.materialHigh, key.material);
            share.textureLow = std::min(share.textureLow, uint32_t(key.texture));
            share.textureHigh = std::max(share.textureHigh, uint32_t(key.texture));
            share.barrier = share.barrier || key.grid == 0;
        }
        job->pieceShares[index] = share;
        for (int32_t c = 0; c < kGridSide; ++c)
        {
            if (columns[c] != 0)
                job->columnPairs[c].fetch_add(columns[c], std::memory_order_relaxed);
            if (rows[c] != 0)
                job->rowPairs[c].fetch_add(rows[c], std::memory_order_relaxed);
            if (columnCrossings[c] != 0)
                job->columnCrossings[c].fetch_add(columnCrossings[c], std::memory_order_relaxed);
            if (rowCrossings[c] != 0)
                job->rowCrossings[c].fetch_add(rowCrossings[c], std::memory_order_relaxed);
        }
    }
}
} // namespace UI
