#include "engine/ui/canvas/CanvasBatcher.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Containers/VersionedIdPool.h"
#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Jobs/JobRanges.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GeometryJobData.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/mesh/VertexData.h"
#include "engine/ui/text/UIVertex.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <emmintrin.h>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <thread>

namespace UI
{
namespace
{
constexpr float kCellSize = 120.0f;
// Cell coordinates are clamped to [-kGridLimit, kGridLimit]: elements beyond share the border
// cells (still compared exactly), so an element costs at most (2 * kGridLimit + 1)^2 cells.
constexpr int32_t kGridLimit = 64;
constexpr float kFlatEpsilon = 0.001f;
constexpr float kClipEpsilon = 1e-6f;
constexpr int kMinInstructionsPerJob = 1024;

int32_t gMainTexID = -1;
int32_t gTextureSampleAddID = -1;
int32_t gUseClipRectID = -1;
int32_t gClipRectID = -1;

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

bool SameClipRect(const float* a, const float* b)
{
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(a[i] - b[i]) <= kClipEpsilon))
            return false;
    return true;
}

constexpr int32_t kGridSide = 2 * kGridLimit + 1;

int32_t CellIndex(int32_t cx, int32_t cy)
{
    return (cx + kGridLimit) * kGridSide + (cy + kGridLimit);
}

// A grid entry: its element's rect A, depth and record position (what decides whether a later
// element batches with it is read from the element's key when the entry is the one that decides).
struct CellEntry
{
    CanvasRect4 rectA;
    int32_t depth;
    int32_t element;
};

// Every lane of the element's rect B (loaded once an element) exceeds the entry's rect A, in one
// comparison of four lanes (a NaN lane compares false, as the scalar comparisons do).
bool StrictlyOverlaps(__m128 elementB, const CanvasRect4& entryA)
{
    return _mm_movemask_ps(_mm_cmpgt_ps(elementB, _mm_loadu_ps(entryA.v))) == 0xF;
}

constexpr int32_t kGridCells = kGridSide * kGridSide;

// Flat non-marker elements take depths from the grid; the others are barriers.
bool IsGridElement(const BatchElement& e)
{
    return e.flat != 0 && e.marker == 0;
}

// The cells of an element: [x0, x1) x [y0, y1), clamped.
struct CellSpan
{
    int16_t x0, x1, y0, y1;
};

// Four lanes at once (min x, min y, max x, max y), q = v / 120: a minimum's first cell is the
// truncation of q less one when the truncation is greater, a maximum's end cell the truncation
// plus one when it is smaller; a q that is not above -64 gives -64 (an end cell -63), else one
// that is not below 64 gives 64 (an end cell 65), so a coordinate that is not a number takes the
// lowest cell.
CellSpan SpanOf(const BatchElement& e)
{
    const MinMaxAABB& b = e.canvasBounds;
    const __m128 q = _mm_div_ps(_mm_setr_ps(b.m_Min.x, b.m_Min.y, b.m_Max.x, b.m_Max.y), _mm_set1_ps(kCellSize));
    const __m128i truncated = _mm_cvttps_epi32(q);
    const __m128 back = _mm_cvtepi32_ps(truncated);
    const __m128i isMax = _mm_setr_epi32(0, 0, -1, -1);
    // All-ones lanes are -1: added to step a minimum down, subtracted to step a maximum up.
    const __m128i down = _mm_andnot_si128(isMax, _mm_castps_si128(_mm_cmpgt_ps(back, q)));
    const __m128i up = _mm_and_si128(isMax, _mm_castps_si128(_mm_cmplt_ps(back, q)));
    __m128i cell = _mm_sub_epi32(_mm_add_epi32(truncated, down), up);
    auto choose = [](__m128i mask, __m128i when, __m128i otherwise) {
        return _mm_or_si128(_mm_and_si128(mask, when), _mm_andnot_si128(mask, otherwise));
    };
    const __m128i high = _mm_castps_si128(_mm_cmpnlt_ps(q, _mm_set1_ps(float(kGridLimit))));
    const __m128i low = _mm_castps_si128(_mm_cmpngt_ps(q, _mm_set1_ps(float(-kGridLimit))));
    cell = choose(high, _mm_setr_epi32(kGridLimit, kGridLimit, kGridLimit + 1, kGridLimit + 1), cell);
    cell = choose(low, _mm_setr_epi32(-kGridLimit, -kGridLimit, -kGridLimit + 1, -kGridLimit + 1), cell);
    // x0, x1, y0, y1 packed to 16 bits (every value lies within -64 .. 65).
    const __m128i ordered = _mm_shuffle_epi32(cell, _MM_SHUFFLE(3, 1, 2, 0));
    const int64_t packed = _mm_cvtsi128_si64(_mm_packs_epi32(ordered, ordered));
    CellSpan span;
    static_assert(sizeof(span) == sizeof(packed), "four 16-bit cells");
    std::memcpy(&span, &packed, sizeof(span));
    return span;
}
} // namespace

// What the rest of the sort and the batch generation read of an element: the depth pass copies it
// out of the element's sort record, in element order, to where its batch test of a deciding entry
// (an earlier element anywhere), the ordering and, in draw order, the generation read it.
// `element` is the element's place in its range's area.
struct BatchKey
{
    int32_t material;
    int32_t texture;
    uint32_t element;
    uint32_t vertexCount;
    uint32_t indexCount;
    uint8_t clip;
    uint8_t alphaTexture;
    uint8_t marker;
    uint8_t grid;
};

// What the depth pass reads of an element, one cache line each, in element order.
struct alignas(64) BatchSortRecord
{
    CanvasRect4 rectA;
    CanvasRect4 rectB;
    // The grid cells (grid elements only).
    CellSpan span;
    BatchKey key;
};
static_assert(sizeof(BatchSortRecord) == 64, "one cache line");

// What an element's draw element is written from, in two cache lines. The batching jobs keep each
// element as this, its clip rectangle, its sort record and (from the depth pass on) its key, in
// place of the whole element: the draw elements are written in draw order, which reads these all
// over their area; the batch generation reads only the keys. The canvas bounds are gathered as
// the elements are built.
struct alignas(64) BatchDrawSource
{
    SharedMeshData* mesh;
    CanvasSubmesh submesh;
    uint32_t deviceTexture;
    float inheritedAlpha;
    ColorRGBAf color;
    Matrix4x4f matrix;
};
static_assert(sizeof(BatchDrawSource) == 128, "two cache lines");

struct BatchClipRect
{
    float v[4];
};

namespace
{
// The clip rectangle of the element at a place: in whole elements, or in the jobs' own array.
struct ClipRects
{
    const char* first;
    size_t stride;

    const float* At(uint32_t place) const { return reinterpret_cast<const float*>(first + place * stride); }
};

ClipRects ClipRectsOf(const BatchElement* elements)
{
    const char* first =
        elements != nullptr ? reinterpret_cast<const char*>(elements) + offsetof(BatchElement, clipRect) : nullptr;
    return ClipRects{first, sizeof(BatchElement)};
}

ClipRects ClipRectsOf(const BatchClipRect* clips)
{
    return ClipRects{reinterpret_cast<const char*>(clips), sizeof(BatchClipRect)};
}

BatchDrawSource DrawSourceOf(const BatchElement& e)
{
    BatchDrawSource d;
    d.mesh = e.mesh;
    d.submesh = e.submesh;
    d.deviceTexture = e.deviceTexture;
    d.inheritedAlpha = e.inheritedAlpha;
    d.color = e.color;
    d.matrix = e.matrix;
    return d;
}

BatchSortRecord MakeSortRecord(const BatchElement& e, uint32_t place)
{
    BatchSortRecord r;
    r.rectA = e.rectA;
    r.rectB = e.rectB;
    const uint8_t grid = IsGridElement(e) ? 1 : 0;
    r.span = grid != 0 ? SpanOf(e) : CellSpan{0, 0, 0, 0};
    r.key = BatchKey{e.material, e.texture, place, e.submesh.vertexCount, e.submesh.indexCount,
                     e.clip, e.alphaTexture, e.marker, grid};
    return r;
}

// The packed cells of a record: its span, or for a barrier a span that is not one (a grid
// element's span may be empty: a line on a cell border covers no cell).
CellSpan PackedSpanOf(const BatchSortRecord& r)
{
    return r.key.grid != 0 ? r.span : CellSpan{1, 0, 0, 0};
}

bool IsBarrierSpan(const CellSpan& s)
{
    return s.x0 > s.x1;
}

// How many of an element's cells lie in each column and each row of the grid: the bands are cut
// to hold about equal numbers of (element, cell) pairs.
void AddCellWeights(const CellSpan& s, uint32_t* columns, uint32_t* rows)
{
    for (int32_t cx = s.x0; cx < s.x1; ++cx)
        columns[cx + kGridLimit] += uint32_t(s.y1 - s.y0);
    for (int32_t cy = s.y0; cy < s.y1; ++cy)
        rows[cy + kGridLimit] += uint32_t(s.x1 - s.x0);
}

// Sort records that follow each other in element order, and their cells beside them (a copy of
// the records' spans, packed, for the passes that read only those).
struct RecordRun
{
    const BatchSortRecord* records;
    const CellSpan* spans;
    int32_t count;
};

// The most runs of records a batching has: one for each piece of the element ranges that the jobs
// build (`SplitRangesIntoPieces`).
constexpr int32_t kMaxRecordRuns = 64;

// One cell's value for an element of rect B `rectB` when its depth is `floor` so far: over the
// cell's entries that strictly overlap it, the deepest depth g (the earliest entry of g deciding),
// plus one when that entry does not batch with it (`batches` (entry)); `floor` when no entry can
// raise it. The entries are by depth, shallowest first, equal depths in insertion order.
template <typename Entry, typename Batches>
int32_t CellValueOf(const std::vector<Entry>& cell, __m128 rectB, int32_t floor, const Batches& batches)
{
    const Entry* entries = cell.data();
    for (size_t k = cell.size(); k-- > 0;)
    {
        const int32_t g = entries[k].depth;
        // An entry of depth g gives at most g + 1.
        if (g < floor)
            break;
        if (!StrictlyOverlaps(rectB, entries[k].rectA))
            continue;
        // g is the deepest overlapping depth here; the first entry of g that overlaps decides.
        // The entries of g before k: found by steps that double, then halving (most depths have
        // a few entries in a cell, a heap of like elements has many).
        size_t high = k, step = 1, low = 0;
        while (step <= high)
        {
            if (entries[high - step].depth < g)
            {
                low = high - step + 1;
                break;
            }
            high -= step;
            step *= 2;
        }
        const Entry* first =
            std::partition_point(entries + low, entries + high, [g](const Entry& entry) { return entry.depth < g; });
        while (!StrictlyOverlaps(rectB, first->rectA))
            ++first;
        return batches(*first) ? g : g + 1;
    }
    return floor;
}

// Files an entry of depth `entry.depth` into a cell: appended, then moved down past the deeper
// entries and the later elements of its depth (an element is never shallower than an entry it
// overlaps, so the deeper ones are those its search passed; a later element of its depth is there
// only when the entry was filed late).
template <typename Entry>
void FileByDepth(std::vector<Entry>& entries, const Entry& entry)
{
    entries.push_back(entry);
    Entry* at = entries.data() + entries.size() - 1;
    while (at != entries.data() &&
           (at[-1].depth > entry.depth || (at[-1].depth == entry.depth && at[-1].element > entry.element)))
    {
        at[0] = at[-1];
        --at;
    }
    *at = entry;
}

// The key depths around barriers: a run of barrier elements takes the depths after the deepest
// so far, one each; the flat run after it starts at the next depth on an emptied grid.
struct DepthRuns
{
    int32_t base = 0;
    int32_t maxDepth = 0;
    int32_t barrierDepth = 0;
    bool inBarrier = false;

    int32_t Barrier()
    {
        if (!inBarrier)
        {
            inBarrier = true;
            barrierDepth = maxDepth;
        }
        return ++barrierDepth;
    }
    // Before a flat element; true when a barrier run just ended (the grid starts afresh).
    bool Flat()
    {
        if (!inBarrier)
            return false;
        inBarrier = false;
        base = barrierDepth + 1;
        maxDepth = std::max(maxDepth, barrierDepth);
        return true;
    }
    // The key depth of a flat element of grid depth d.
    int32_t Place(int32_t d)
    {
        maxDepth = std::max(maxDepth, d + base);
        return d + base;
    }
};

ColorRGBAf ToLinearRGB(const ColorRGBAf& c)
{
    return ColorRGBAf(CanvasGammaToLinear(c.r), CanvasGammaToLinear(c.g), CanvasGammaToLinear(c.b), c.a);
}

uint8_t ToByte(float v)
{
    const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return uint8_t(c * 255.0f + 0.5f);
}

// Reads a channel value of `dimension` floats (missing components 0), or an 8-bit colour.
void ReadFloats(const VertexData& data, int channel, uint32_t vertex, float* out, int want)
{
    const ChannelInfo& info = data.GetChannel(channel);
    const StrideIterator it = data.GetChannelIterator(channel, vertex);
    const uint8_t* p = it.data;
    for (int i = 0; i < want; ++i)
        out[i] = 0.0f;
    if (info.format == kChannelFormatFloat)
    {
        const int n = std::min<int>(info.dimension, want);
        std::memcpy(out, p, size_t(n) * sizeof(float));
    }
    else if (info.format == kChannelFormatColor || info.format == kChannelFormatByte)
    {
        const int n = std::min<int>(info.dimension, want);
        for (int i = 0; i < n; ++i)
            out[i] = float(p[i]) / 255.0f;
    }
}

bool HasChannel(const VertexData& data, int channel)
{
    return (data.GetChannelMask() & (1u << channel)) != 0 && data.GetChannel(channel).dimension != 0;
}
} // namespace

void CanvasInstruction::UpdateCanvasBounds()
{
    canvasBounds = TransformMinMaxAABB(localBounds, matrix);
    rectA = {{canvasBounds.m_Min.x, canvasBounds.m_Min.y, -canvasBounds.m_Max.x, -canvasBounds.m_Max.y}};
    rectB = {{canvasBounds.m_Max.x, canvasBounds.m_Max.y, -canvasBounds.m_Min.x, -canvasBounds.m_Min.y}};
    flat = std::fabs(canvasBounds.m_Min.z) <= kFlatEpsilon && std::fabs(canvasBounds.m_Max.z) <= kFlatEpsilon ? 1 : 0;
}

void InitializeCanvasBatchProperties()
{
    if (gMainTexID != -1)
        return;
    gMainTexID = ShaderPropertyName::NameToID("_MainTex");
    gTextureSampleAddID = ShaderPropertyName::NameToID("_TextureSampleAdd");
    gUseClipRectID = ShaderPropertyName::NameToID("_UseClipRect");
    gClipRectID = ShaderPropertyName::NameToID("_ClipRect");
}

bool IsLiveObjectInstance(int32_t instanceID)
{
    return instanceID != 0 && Nuvra::Object::IDToPointerThreadSafe(instanceID, true) != nullptr;
}

float CanvasGammaToLinear(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.2f);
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
                        AddCellWeights(record.span, job->columns, job->rows);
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

// The depths of the elements of the runs of sort records, in run order, and their keys.
static void ComputeRecordDepths(const RecordRun* recordRuns, int32_t runCount, ClipRects clips, int32_t* depths,
                                BatchKey* keys)
{
    // The grid of the calling thread, kept between calls; only the cells touched are emptied.
    // An element is never shallower than an entry it overlaps, so the entries deeper than it in
    // a cell are the ones its search passed: it goes in behind the entries of its own depth.
    thread_local std::vector<std::vector<CellEntry>> grid(static_cast<size_t>(kGridCells));
    thread_local std::vector<int32_t> touched;
    auto clearGrid = [] {
        for (int32_t cell : touched)
            grid[size_t(cell)].clear();
        touched.clear();
    };
    clearGrid();
    DepthRuns runs;
    // Element i, from its record.
    auto place = [&](const BatchSortRecord& e, int32_t i) {
        keys[i] = e.key;
        if (e.key.grid == 0)
        {
            depths[i] = runs.Barrier();
            return;
        }
        if (runs.Flat())
            clearGrid();
        const CellSpan s = e.span;
        const __m128 rectB = _mm_loadu_ps(e.rectB.v);
        const BatchKey& key = keys[i];
        // `Joins` of two different flat non-marker elements, the entry's first.
        auto batches = [keys, clips, &key](const CellEntry& entry) {
            const BatchKey& a = keys[entry.element];
            return a.material == key.material && a.clip == key.clip && a.texture == key.texture &&
                   a.alphaTexture == key.alphaTexture &&
                   (key.clip == 0 || SameClipRect(clips.At(a.element), clips.At(key.element)));
        };
        int32_t depth = 0;
        for (int32_t cx = s.x0; cx < s.x1; ++cx)
            for (int32_t cy = s.y0; cy < s.y1; ++cy)
                depth = CellValueOf(grid[size_t(CellIndex(cx, cy))], rectB, depth, batches);
        depths[i] = runs.Place(depth);
        const CellEntry entry{e.rectA, depth, i};
        for (int32_t cx = s.x0; cx < s.x1; ++cx)
        {
            for (int32_t cy = s.y0; cy < s.y1; ++cy)
            {
                const int32_t cell = CellIndex(cx, cy);
                std::vector<CellEntry>& entries = grid[size_t(cell)];
                if (entries.empty())
                    touched.push_back(cell);
                FileByDepth(entries, entry);
            }
        }
    };
    // The cells an element's search reads first are fetched ahead in two steps: their headers
    // eight elements ahead, their deepest entries four ahead (at most four cells an element).
    auto fetchAhead = [](const BatchSortRecord& e, bool deep) {
        if (e.key.grid == 0)
            return;
        const CellSpan s = e.span;
        int32_t fetched = 0;
        for (int32_t cx = s.x0; cx < s.x1 && fetched < 4; ++cx)
            for (int32_t cy = s.y0; cy < s.y1 && fetched < 4; ++cy, ++fetched)
            {
                const std::vector<CellEntry>& cell = grid[size_t(CellIndex(cx, cy))];
                if (!deep)
                    __builtin_prefetch(&cell);
                else if (!cell.empty())
                    __builtin_prefetch(cell.data() + cell.size() - 1);
            }
    };
    int32_t i = 0;
    for (int32_t r = 0; r < runCount; ++r)
    {
        const BatchSortRecord* records = recordRuns[r].records;
        const int32_t count = recordRuns[r].count;
        for (int32_t k = 0; k < count; ++k)
        {
            if (k + 8 < count)
                fetchAhead(records[k + 8], false);
            if (k + 4 < count)
                fetchAhead(records[k + 4], true);
            place(records[k], i++);
        }
    }
}

// Sort records of contiguous elements (place = index), kept by the calling thread.
static const BatchSortRecord* RecordsOf(const BatchElement* elements, int32_t count)
{
    thread_local std::vector<BatchSortRecord> records;
    records.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        records[size_t(i)] = MakeSortRecord(elements[i], uint32_t(i));
    return records.data();
}

void ComputeBatchDepths(const BatchElement* elements, int32_t count, int32_t* depths)
{
    const RecordRun run{RecordsOf(elements, count), nullptr, count};
    std::vector<BatchKey> keys(static_cast<size_t>(count));
    ComputeRecordDepths(&run, 1, ClipRectsOf(elements), depths, keys.data());
}

namespace
{
// The depth search of a large canvas in bands, in jobs. The grid's cells are split into bands of
// whole columns (or whole rows); each band is the grid's search over its own cells, so an element
// inside one band takes its depth there. An element that crosses bands takes the deepest of the
// values its bands find for their cells: each of those bands gives its value at the element and
// goes on, keeping the element aside in its cells until its depth is known (the last band to give
// its value knows it). An element that overlaps one kept aside whose depth is not known yet is
// put off, and so is every later element that overlaps one put off in a cell they share (a cell
// still keeps its entries by depth and element order); the band goes on with the other elements
// and takes the ones put off, first first, once the first one's depth can be found. A band waits
// only when its next element comes after a barrier, when it holds as many put off as it can, or
// at its end. A band is state, not a thread: the jobs take any band that can go on and run it
// until it waits or ends, so the bands finish with however many threads take part (one is
// enough, and no job needs another one to be running: a band only ever waits for an earlier
// element of other bands, and the band that holds the earliest element not taken can always go
// on).
constexpr int32_t kMaxDepthBands = 16;
// The most elements the bands take: a crossing element's meeting keeps its depth in 24 bits.
constexpr int64_t kMaxBandElements = (int64_t(1) << 24) - 1;

// An element in a band's cell: its rect A, depth and place (its sort record and clip rectangle
// are at its place, and places follow element order). As small as the grid's entry: a dense
// canvas's search is mostly the walk over its cells' entries.
struct BandEntry
{
    CanvasRect4 rectA;
    int32_t depth;
    uint32_t element;
};

// The bands of cells along one axis: band b holds the cells [start[b], start[b + 1]) (none when
// they are equal); `bandOf` gives each cell's band.
struct DepthBandPlan
{
    int32_t bandCount = 0;
    bool alongRows = false;
    int16_t start[kMaxDepthBands + 1] = {};
    int8_t bandOf[kGridSide] = {};
    // The bands before b that hold cells.
    int8_t heldBefore[kMaxDepthBands + 1] = {};
};

// `bandCount` bands along the axis whose heaviest band holds fewer (element, cell) pairs (columns
// on a tie).
DepthBandPlan PlanDepthBands(const uint32_t* columns, const uint32_t* rows, int32_t bandCount)
{
    bandCount = std::min(std::max(bandCount, 1), kMaxDepthBands);
    auto cut = [bandCount](const uint32_t* weights, DepthBandPlan& plan) {
        uint64_t total = 0;
        for (int32_t c = 0; c < kGridSide; ++c)
            total += weights[c];
        plan.bandCount = bandCount;
        plan.start[0] = int16_t(-kGridLimit);
        int32_t band = 0;
        uint64_t sum = 0, inBand = 0, heaviest = 0;
        for (int32_t c = 0; c < kGridSide; ++c)
        {
            plan.bandOf[c] = int8_t(band);
            sum += weights[c];
            inBand += weights[c];
            if (band + 1 < bandCount && sum * uint64_t(bandCount) >= total * uint64_t(band + 1))
            {
                heaviest = std::max(heaviest, inBand);
                inBand = 0;
                plan.start[++band] = int16_t(c + 1 - kGridLimit);
            }
        }
        while (band < bandCount)
            plan.start[++band] = int16_t(kGridLimit + 1);
        for (int32_t b = 0; b < bandCount; ++b)
            plan.heldBefore[b + 1] = int8_t(plan.heldBefore[b] + (plan.start[b] < plan.start[b + 1] ? 1 : 0));
        return std::max(heaviest, inBand);
    };
    DepthBandPlan byColumns, byRows;
    const uint64_t columnLoad = cut(columns, byColumns);
    const uint64_t rowLoad = cut(rows, byRows);
    byRows.alongRows = true;
    return rowLoad < columnLoad ? byRows : byColumns;
}

// One band's state, held by one thread at a time (`held`). What the threads that look for a band
// to take read is on a cache line of its own, which the holder writes only as it lets go: the
// holder's own state, written for every element, starts on the next line.
struct alignas(64) DepthBand
{
    std::atomic<bool> held{false};
    std::atomic<bool> finished{false};
    // The crossing element kept aside that the first element put off waits for, or -1 (the holder
    // writes it before it lets go).
    std::atomic<int64_t> waitingFor{-1};
    // The next element: its run and its record in the run.
    alignas(64) int32_t run = 0;
    int32_t record = 0;
    std::vector<int32_t> touched;
    // The grid depths of the elements of this band alone, in element order: kept by the band, so
    // that the bands write no cache line that another writes.
    std::vector<int32_t> alone;
    // The deepest grid depth the band has given.
    int32_t deepest = 0;
    // How many of `alone` come before each chunk of the elements (`DepthBandSearch::chunkStart`),
    // and the next chunk to note.
    std::vector<int32_t> chunkAlone;
    int32_t nextChunk = 0;
    // The elements put off, in element order (a ring from `putOffFirst`): the first waits for a
    // crossing element's depth (`waitFor`), the others (-1 until they are tried) come after it.
    // One that lies in this band alone holds its place in `alone`. `blocked` counts the elements
    // put off in each cell.
    struct PutOff
    {
        int32_t run, record;
        int32_t x0, x1, y0, y1;
        int32_t aloneSlot;
        int64_t waitFor;
        CanvasRect4 rectA;
    };
    static constexpr int32_t kMostPutOff = 64;
    static_assert(kMostPutOff < 256, "a cell's count of elements put off fits its byte");
    PutOff putOff[kMostPutOff];
    int32_t putOffFirst = 0;
    int32_t putOffCount = 0;
    std::vector<uint8_t> blocked;
    // Whether a barrier comes before the next element (the band let go there before emptying its
    // cells).
    bool barrierBefore = false;

    void Reset()
    {
        putOffFirst = 0;
        putOffCount = 0;
        barrierBefore = false;
        alone.clear();
        deepest = 0;
        nextChunk = 0;
        finished.store(false, std::memory_order_relaxed);
        run = 0;
        record = 0;
        waitingFor.store(-1, std::memory_order_relaxed);
    }
};

// A batching's search in bands. `meetings` (one a crossing element, by place: the batching's
// number in the high word, then the bands still to arrive in bits 24-31 and the deepest value
// given in bits 0-23) are kept from one batching to the next: a stale number reads as nothing
// arrived. A meeting of the batching with no band left to arrive holds the element's grid depth
// (without the base of its flat run): the bands that wait for it read that one word, which is the
// only line a crossing element's bands share.
struct DepthBandSearch
{
    const RecordRun* runs = nullptr;
    int32_t runCount = 0;
    // The sort record of each place.
    const BatchSortRecord* placed = nullptr;
    ClipRects clips{nullptr, 0};
    DepthBandPlan plan;
    // A band's cell: its entries by depth, and the crossing elements kept aside.
    struct Cell
    {
        std::vector<BandEntry> entries;
        std::vector<BandEntry> aside;
    };
    std::vector<Cell> grid;
    // Band b's elements in element order from a position on: each with its position, its cells in
    // the band and whether a barrier came since the element before it.
    struct BandElement
    {
        int32_t run;
        int32_t record;
        int32_t x0, x1, y0, y1;
        bool afterBarrier;
    };
    DepthBand bands[kMaxDepthBands];
    // An element of one band has its grid depth in that band's `alone`, a crossing element in its
    // meeting.
    std::unique_ptr<std::atomic<uint64_t>[]> meetings;
    size_t capacity = 0;
    uint32_t batching = 0;
    std::atomic<int32_t> unfinished{0};
    // The element (in element order) that starts each run, and the end.
    int32_t runFirst[kMaxRecordRuns + 1] = {};
    // The elements split in `chunkCount` chunks of element order, [chunkStart[c], chunkStart[c + 1]),
    // whose key depths `TakeChunkDepths` gives side by side.
    int32_t chunkCount = 1;
    int32_t chunkStart[kMaxDepthBands + 1] = {};

    // Readies the search over the runs' elements, of places below `count`, their records at
    // `records` + place, the elements in `chunks` (1 .. 16) chunks.
    void Begin(const RecordRun* recordRuns, int32_t recordRunCount, const BatchSortRecord* records, ClipRects clipRects,
               const DepthBandPlan& bandPlan, int32_t count, int32_t chunks = 1)
    {
        runs = recordRuns;
        runCount = recordRunCount;
        runFirst[0] = 0;
        for (int32_t r = 0; r < runCount; ++r)
            runFirst[r + 1] = runFirst[r] + runs[r].count;
        chunkCount = std::min(std::max(chunks, 1), kMaxDepthBands);
        for (int32_t c = 0; c <= chunkCount; ++c)
            chunkStart[c] = int32_t(int64_t(runFirst[runCount]) * c / chunkCount);
        placed = records;
        clips = clipRects;
        plan = bandPlan;
        if (grid.size() != size_t(kGridCells))
            grid.resize(size_t(kGridCells));
        if (size_t(count) > capacity)
        {
            capacity = std::max(size_t(count), capacity * 2);
            meetings.reset(new std::atomic<uint64_t>[capacity]());
            batching = 0;
        }
        if (++batching == 0)
        {
            for (size_t i = 0; i < capacity; ++i)
                meetings[i].store(0, std::memory_order_relaxed);
            batching = 1;
        }
        for (int32_t b = 0; b < plan.bandCount; ++b)
        {
            bands[b].Reset();
            bands[b].chunkAlone.assign(size_t(chunkCount) + 1, 0);
            if (bands[b].blocked.size() != size_t(kGridCells))
                bands[b].blocked.assign(size_t(kGridCells), 0);
        }
        unfinished.store(plan.bandCount, std::memory_order_release);
    }
    void Free()
    {
        std::vector<Cell>().swap(grid);
        for (DepthBand& band : bands)
        {
            std::vector<int32_t>().swap(band.touched);
            std::vector<int32_t>().swap(band.alone);
            std::vector<int32_t>().swap(band.chunkAlone);
            std::vector<uint8_t>().swap(band.blocked);
        }
        meetings.reset();
        capacity = 0;
        batching = 0;
    }

    // The cells of span `s` in band b along the axis: [x0, x1) x [y0, y1), empty when none.
    void CellsInBand(const CellSpan& s, int32_t b, int32_t& x0, int32_t& x1, int32_t& y0, int32_t& y1) const
    {
        x0 = s.x0;
        x1 = s.x1;
        y0 = s.y0;
        y1 = s.y1;
        int32_t& low = plan.alongRows ? y0 : x0;
        int32_t& high = plan.alongRows ? y1 : x1;
        low = std::max<int32_t>(low, plan.start[b]);
        high = std::min<int32_t>(high, plan.start[b + 1]);
    }
    // How many bands hold cells of span `s`.
    int32_t BandsOf(const CellSpan& s) const
    {
        const int32_t low = plan.alongRows ? s.y0 : s.x0, high = plan.alongRows ? s.y1 : s.x1;
        const int32_t across = plan.alongRows ? s.x1 - s.x0 : s.y1 - s.y0;
        if (low >= high || across <= 0)
            return 0;
        return plan.heldBefore[plan.bandOf[high - 1 + kGridLimit] + 1] - plan.heldBefore[plan.bandOf[low + kGridLimit]];
    }
    void EmptyCells(DepthBand& band)
    {
        for (int32_t cell : band.touched)
        {
            grid[size_t(cell)].entries.clear();
            grid[size_t(cell)].aside.clear();
        }
        band.touched.clear();
    }
    // Files element i of record `e` into its cells in the band (`at`): at grid depth `depth`, or kept
    // aside when its depth is not known yet (`depth` negative).
    void File(DepthBand& band, const BandElement& at, uint32_t i, const BatchSortRecord& e, int32_t depth)
    {
        const BandEntry entry{e.rectA, depth, i};
        for (int32_t cx = at.x0; cx < at.x1; ++cx)
        {
            for (int32_t cy = at.y0; cy < at.y1; ++cy)
            {
                const int32_t cell = CellIndex(cx, cy);
                Cell& c = grid[size_t(cell)];
                if (c.entries.empty() && c.aside.empty())
                    band.touched.push_back(cell);
                if (depth >= 0)
                    FileByDepth(c.entries, entry);
                else
                    c.aside.push_back(entry);
            }
        }
    }
    // Band b's value for the element of record `e`: the deepest of its cells' values there. The
    // elements kept aside in those cells whose depths are known now are filed first; -1, with
    // `waitFor` set, when one that overlaps the element is not known yet.
    int32_t ValueIn(const BandElement& at, const BatchSortRecord& e, int64_t& waitFor)
    {
        const __m128 rectB = _mm_loadu_ps(e.rectB.v);
        const BatchKey& key = e.key;
        const float* clipRect = clips.At(key.element);
        // `Joins` of two different flat non-marker elements, the entry's first.
        auto batches = [this, &key, clipRect](const BandEntry& entry) {
            const BatchKey& a = placed[entry.element].key;
            return a.material == key.material && a.clip == key.clip && a.texture == key.texture &&
                   a.alphaTexture == key.alphaTexture &&
                   (key.clip == 0 || SameClipRect(clips.At(entry.element), clipRect));
        };
        const int32_t x0 = at.x0, x1 = at.x1, y0 = at.y0, y1 = at.y1;
        int32_t depth = 0;
        for (int32_t cx = x0; cx < x1; ++cx)
        {
            for (int32_t cy = y0; cy < y1; ++cy)
            {
                Cell& cell = grid[size_t(CellIndex(cx, cy))];
                for (size_t k = 0; k < cell.aside.size();)
                {
                    BandEntry& kept = cell.aside[k];
                    if (MetDepth(kept.element, kept.depth))
                    {
                        FileByDepth(cell.entries, kept);
                        cell.aside[k] = cell.aside.back();
                        cell.aside.pop_back();
                        continue;
                    }
                    if (StrictlyOverlaps(rectB, kept.rectA))
                    {
                        waitFor = int64_t(kept.element);
                        return -1;
                    }
                    ++k;
                }
                depth = CellValueOf(cell.entries, rectB, depth, batches);
            }
        }
        return depth;
    }
    // Gives band b's value at crossing element i of `bandsOfIt` bands; true, with its grid depth
    // in `depth`, when that was the last one.
    bool Meet(uint32_t i, int32_t value, int32_t bandsOfIt, int32_t& depth)
    {
        std::atomic<uint64_t>& meeting = meetings[i];
        uint64_t seen = meeting.load(std::memory_order_relaxed);
        for (;;)
        {
            const bool current = uint32_t(seen >> 32) == batching;
            const uint32_t left = current ? uint32_t(seen >> 24) & 0xFFu : uint32_t(bandsOfIt);
            const uint32_t deepest = current ? std::max(uint32_t(seen) & 0xFFFFFFu, uint32_t(value)) : uint32_t(value);
            const uint64_t next = (uint64_t(batching) << 32) | (uint64_t(left - 1) << 24) | deepest;
            if (meeting.compare_exchange_weak(seen, next, std::memory_order_acq_rel, std::memory_order_relaxed))
            {
                depth = int32_t(deepest);
                return left == 1;
            }
        }
    }
    // Whether crossing element i's depth is known in this batching; then its grid depth is put in
    // `depth`.
    bool MetDepth(uint32_t i, int32_t& depth) const
    {
        const uint64_t word = meetings[i].load(std::memory_order_acquire);
        if (uint32_t(word >> 32) != batching || (word & 0xFF000000u) != 0)
            return false;
        depth = int32_t(word & 0xFFFFFFu);
        return true;
    }
    bool Met(int64_t i) const
    {
        int32_t depth;
        return MetDepth(uint32_t(i), depth);
    }
    // Band b's next elements from position (run, record) on into `out` (room for `room`, at most
    // 64; the position then lies after the last element looked at); `barrier` carries whether a
    // barrier came since the band's element before. Answers how many were found: fewer than
    // `room` only at the end. A band takes about one element in as many as there are bands, and
    // any one: the walk over the spans only notes the records of the band's elements (and
    // whether a barrier came before each), without a branch on the band, which would be guessed
    // wrong every few elements; their cells are cut to the band after it.
    int32_t ScanBand(int32_t b, int32_t& run, int32_t& record, bool& barrier, BandElement* out, int32_t room) const
    {
        constexpr int32_t kMostFound = 64;
        const int32_t low = plan.start[b], high = plan.start[b + 1];
        const bool alongRows = plan.alongRows;
        // The record of each element found, its high bit set when a barrier came before it.
        uint32_t found[kMostFound];
        room = std::min(room, kMostFound);
        int32_t n = 0;
        while (run < runCount && n < room)
        {
            const RecordRun& r = runs[run];
            const int32_t end = std::min(r.count, record + (room - n));
            const int32_t first = n;
            int32_t k = record;
            uint32_t after = barrier ? 0x80000000u : 0u;
            // In sign bits, from small differences: the span along the bands' axis meets the
            // band and is not empty across it (a barrier's span is empty both ways), and a
            // barrier's span runs backwards.
            auto walk = [&](auto rows) {
                constexpr bool kAlongRows = decltype(rows)::value;
                for (; k < end; ++k)
                {
                    const CellSpan s = r.spans[k];
                    const int32_t from = kAlongRows ? s.y0 : s.x0, to = kAlongRows ? s.y1 : s.x1;
                    const int32_t across0 = kAlongRows ? s.x0 : s.y0, across1 = kAlongRows ? s.x1 : s.y1;
                    const uint32_t in = uint32_t((std::max(from, low) - std::min(to, high)) & (across0 - across1)) >> 31;
                    after |= uint32_t(s.x1 - s.x0) & 0x80000000u;
                    found[n] = uint32_t(k) | after;
                    n += int32_t(in);
                    after &= in - 1u;
                }
            };
            if (alongRows)
                walk(std::true_type());
            else
                walk(std::false_type());
            barrier = after != 0;
            for (int32_t j = first; j < n; ++j)
            {
                const int32_t at = int32_t(found[j] & 0x7FFFFFFFu);
                const CellSpan s = r.spans[at];
                BandElement& e = out[j];
                e.run = run;
                e.record = at;
                e.x0 = s.x0;
                e.x1 = s.x1;
                e.y0 = s.y0;
                e.y1 = s.y1;
                int32_t& from = alongRows ? e.y0 : e.x0;
                int32_t& to = alongRows ? e.y1 : e.x1;
                from = std::max(from, low);
                to = std::min(to, high);
                e.afterBarrier = (found[j] & 0x80000000u) != 0;
            }
            record = k;
            if (record >= r.count)
            {
                ++run;
                record = 0;
            }
        }
        return n;
    }
    // The lines an element's search reads first after its sort record, fetched ahead: its cells'
    // headers (`deep` false), or the deepest entries of those cells (`deep`, once the headers
    // are there). At most a few cells: a large element's other cells wait their turn.
    void FetchAhead(const BandElement& e, bool deep) const
    {
        constexpr int32_t kCells = 4;
        int32_t fetched = 0;
        for (int32_t cx = e.x0; cx < e.x1 && fetched < kCells; ++cx)
            for (int32_t cy = e.y0; cy < e.y1 && fetched < kCells; ++cy, ++fetched)
            {
                const Cell& cell = grid[size_t(CellIndex(cx, cy))];
                if (!deep)
                    __builtin_prefetch(&cell);
                else if (!cell.entries.empty())
                    __builtin_prefetch(cell.entries.data() + cell.entries.size() - 1);
            }
    }
    // Notes how many of the band's elements alone come before each chunk that starts at or before
    // element `g`, the band's next element (or the end).
    void NoteChunks(DepthBand& band, int32_t g) const
    {
        while (band.nextChunk <= chunkCount && chunkStart[band.nextChunk] <= g)
            band.chunkAlone[size_t(band.nextChunk++)] = int32_t(band.alone.size());
    }
    // Adds `step` to the count of elements put off in each cell of [x0, x1) x [y0, y1).
    static void Block(DepthBand& band, int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t step)
    {
        for (int32_t cx = x0; cx < x1; ++cx)
            for (int32_t cy = y0; cy < y1; ++cy)
            {
                uint8_t& count = band.blocked[size_t(CellIndex(cx, cy))];
                count = uint8_t(count + step);
            }
    }
    // Whether the element shares a cell with one put off.
    static bool IsBlocked(const DepthBand& band, const BandElement& at)
    {
        for (int32_t cx = at.x0; cx < at.x1; ++cx)
            for (int32_t cy = at.y0; cy < at.y1; ++cy)
                if (band.blocked[size_t(CellIndex(cx, cy))] != 0)
                    return true;
        return false;
    }
    // Whether the element of record `e` overlaps one put off that shares a cell with it in the
    // band: its value may then take that one's depth, and it must be filed after it. One that
    // overlaps none put off near it goes ahead of them: its value does not depend on theirs, nor
    // theirs on it (strict overlap is symmetric), and each cell keeps its entries by depth and
    // element order however late an entry is filed.
    static bool OverlapsPutOff(const DepthBand& band, const BandElement& at, const BatchSortRecord& e)
    {
        const __m128 rectB = _mm_loadu_ps(e.rectB.v);
        for (int32_t k = 0; k < band.putOffCount; ++k)
        {
            const DepthBand::PutOff& p = band.putOff[(band.putOffFirst + k) % DepthBand::kMostPutOff];
            if (p.x0 < at.x1 && at.x0 < p.x1 && p.y0 < at.y1 && at.y0 < p.y1 && StrictlyOverlaps(rectB, p.rectA))
                return true;
        }
        return false;
    }
    // Element `at` of record `e` with its value in the band: an element of this band alone keeps
    // it in `alone` (at `aloneSlot`, or appended when negative), a crossing element gives it at
    // its meeting; then it is filed into its cells.
    void Take(DepthBand& band, const BandElement& at, const BatchSortRecord& e, int32_t value, int32_t aloneSlot)
    {
        band.deepest = std::max(band.deepest, value);
        const uint32_t i = e.key.element;
        const int32_t bandsOfIt = BandsOf(runs[at.run].spans[at.record]);
        if (bandsOfIt == 1)
        {
            if (aloneSlot < 0)
                band.alone.push_back(value);
            else
                band.alone[size_t(aloneSlot)] = value;
            File(band, at, i, e, value);
        }
        else
        {
            int32_t depth;
            File(band, at, i, e, Meet(i, value, bandsOfIt, depth) ? depth : -1);
        }
    }
    // Puts element `at` off, waiting for crossing element `waitFor` (or -1: behind the elements put
    // off before it).
    void PutOff(DepthBand& band, const BandElement& at, int64_t waitFor)
    {
        DepthBand::PutOff& p = band.putOff[(band.putOffFirst + band.putOffCount++) % DepthBand::kMostPutOff];
        p = DepthBand::PutOff{at.run, at.record, at.x0, at.x1, at.y0, at.y1, -1, waitFor,
                              runs[at.run].records[at.record].rectA};
        if (BandsOf(runs[at.run].spans[at.record]) == 1)
        {
            p.aloneSlot = int32_t(band.alone.size());
            band.alone.push_back(0);
        }
        Block(band, at.x0, at.x1, at.y0, at.y1, 1);
    }
    // Takes the elements put off, first first, while their depths can be found; the first one
    // left then waits for a crossing element whose depth is not known yet.
    void TakePutOff(DepthBand& band)
    {
        while (band.putOffCount > 0)
        {
            DepthBand::PutOff& p = band.putOff[band.putOffFirst];
            if (p.waitFor >= 0 && !Met(p.waitFor))
                return;
            const BandElement at{p.run, p.record, p.x0, p.x1, p.y0, p.y1, false};
            const BatchSortRecord& e = runs[at.run].records[at.record];
            int64_t waitFor = -1;
            const int32_t value = ValueIn(at, e, waitFor);
            if (value < 0)
            {
                p.waitFor = waitFor;
                return;
            }
            Block(band, at.x0, at.x1, at.y0, at.y1, -1);
            Take(band, at, e, value, p.aloneSlot);
            band.putOffFirst = (band.putOffFirst + 1) % DepthBand::kMostPutOff;
            --band.putOffCount;
        }
    }
    // Runs band b (held by the calling thread) until it waits or ends. The band's next elements
    // are found some at a time, the lines of the next few fetched in two steps (the grid's cells
    // are all over memory, and an element's search is mostly waiting for them otherwise), their
    // sort records further ahead: a band takes about one element in as many as there are bands,
    // so its records lie apart, mostly in the caches of the processors that built them, and come
    // slower than the cells it keeps itself.
    void Run(int32_t b)
    {
        constexpr int32_t kRecordAhead = 24;
        constexpr int32_t kAhead = 8;
        constexpr int32_t kDeepAhead = 4;
        constexpr int32_t kFound = 64;
        auto fetchRecord = [this](const BandElement& e) { __builtin_prefetch(runs[e.run].records + e.record); };
        DepthBand& band = bands[b];
        TakePutOff(band);
        BandElement next[kFound];
        int32_t run = band.run, record = band.record;
        bool barrier = band.barrierBefore;
        band.barrierBefore = false;
        int32_t held = ScanBand(b, run, record, barrier, next, kFound);
        bool more = held == kFound;
        int32_t at = 0;
        for (int32_t k = 0; k < std::min(held, kRecordAhead); ++k)
            fetchRecord(next[k]);
        for (int32_t k = 0; k < std::min(held, kAhead); ++k)
            FetchAhead(next[k], false);
        while (at < held)
        {
            // The elements not reached go to the front, and the next ones are found behind them.
            if (more && at + kRecordAhead >= held)
            {
                const int32_t left = held - at;
                std::memmove(next, next + at, sizeof(BandElement) * size_t(left));
                at = 0;
                const int32_t found = ScanBand(b, run, record, barrier, next + left, kFound - left);
                more = found == kFound - left;
                held = left + found;
                for (int32_t k = left; k < std::min(held, kRecordAhead); ++k)
                    fetchRecord(next[k]);
                for (int32_t k = left; k < std::min(held, kAhead); ++k)
                    FetchAhead(next[k], false);
            }
            if (at + kRecordAhead < held)
                fetchRecord(next[at + kRecordAhead]);
            if (at + kAhead < held)
                FetchAhead(next[at + kAhead], false);
            if (at + kDeepAhead < held)
                FetchAhead(next[at + kDeepAhead], true);
            BandElement& current = next[at];
            if (band.putOffCount > 0)
            {
                TakePutOff(band);
                // A barrier empties the cells, so the elements put off go first; and no more are
                // put off than the band holds.
                if (band.putOffCount > 0 && (current.afterBarrier || band.putOffCount == DepthBand::kMostPutOff))
                {
                    band.run = current.run;
                    band.record = current.record;
                    band.barrierBefore = current.afterBarrier;
                    band.waitingFor.store(band.putOff[band.putOffFirst].waitFor, std::memory_order_relaxed);
                    return;
                }
            }
            NoteChunks(band, runFirst[current.run] + current.record);
            // The flat run after barriers starts on an empty grid.
            if (current.afterBarrier)
            {
                EmptyCells(band);
                current.afterBarrier = false;
            }
            ++at;
            const BatchSortRecord& e = runs[current.run].records[current.record];
            if (band.putOffCount > 0 && IsBlocked(band, current) && OverlapsPutOff(band, current, e))
            {
                PutOff(band, current, -1);
                continue;
            }
            int64_t waitFor = -1;
            const int32_t value = ValueIn(current, e, waitFor);
            if (value < 0)
            {
                PutOff(band, current, waitFor);
                continue;
            }
            Take(band, current, e, value, -1);
        }
        band.run = runCount;
        band.record = 0;
        TakePutOff(band);
        if (band.putOffCount > 0)
        {
            band.waitingFor.store(band.putOff[band.putOffFirst].waitFor, std::memory_order_relaxed);
            return;
        }
        band.waitingFor.store(-1, std::memory_order_relaxed);
        NoteChunks(band, runFirst[runCount]);
        EmptyCells(band);
        band.finished.store(true, std::memory_order_release);
        unfinished.fetch_sub(1, std::memory_order_acq_rel);
    }
    // Whether band b can go on: not held, not ended, not waiting for a meeting still open.
    bool Ready(const DepthBand& band) const
    {
        if (band.held.load(std::memory_order_acquire) || band.finished.load(std::memory_order_acquire))
            return false;
        const int64_t at = band.waitingFor.load(std::memory_order_relaxed);
        return at < 0 || Met(at);
    }
    // Takes bands that can go on (band `first` looked at first) and runs each until it waits or
    // ends. Returns once every band has ended, or after a while with no band to take: a band
    // that can go on again is then taken by the thread that holds a band of the meeting it waits
    // for (that thread looks at every band again after letting go of its own), so the bands end
    // however many threads stay.
    void Help(int32_t first)
    {
        constexpr int32_t kIdleRounds = 4096;
        const int32_t count = plan.bandCount;
        int32_t idle = 0;
        while (unfinished.load(std::memory_order_acquire) > 0 && idle < kIdleRounds)
        {
            bool ran = false;
            for (int32_t k = 0; k < count; ++k)
            {
                const int32_t b = (first + k) % count;
                DepthBand& band = bands[b];
                if (!Ready(band) || band.held.exchange(true, std::memory_order_acquire))
                    continue;
                // Held now: look again, its state cannot change under us.
                if (!band.finished.load(std::memory_order_relaxed))
                {
                    const int64_t at = band.waitingFor.load(std::memory_order_relaxed);
                    if (at < 0 || Met(at))
                    {
                        Run(b);
                        ran = true;
                    }
                }
                band.held.store(false, std::memory_order_release);
            }
            if (ran)
            {
                idle = 0;
                continue;
            }
            ++idle;
            if ((idle & 15) == 0)
                std::this_thread::yield();
            else
                CpuYield();
        }
    }
    // The key depths from the grid depths, in element order, with barrier runs as the grid's
    // search places them.
    void TakeDepths(int32_t* depths) const
    {
        DepthRuns depthRuns;
        const int32_t* alone[kMaxDepthBands];
        for (int32_t b = 0; b < plan.bandCount; ++b)
            alone[b] = bands[b].alone.data();
        int32_t i = 0;
        for (int32_t r = 0; r < runCount; ++r)
        {
            const RecordRun& run = runs[r];
            for (int32_t k = 0; k < run.count; ++k, ++i)
            {
                const CellSpan s = run.spans[k];
                if (IsBarrierSpan(s))
                {
                    depths[i] = depthRuns.Barrier();
                    continue;
                }
                depthRuns.Flat();
                depths[i] = depthRuns.Place(GridDepthOf(s, run.records[k], alone));
            }
        }
    }
    // An element's grid depth in element order: the next of its band's own depths when it lies in
    // one band (`alone` holds each band's read position), else the shared one of a crossing
    // element; an element of no cells (a line on a cell border) has depth 0.
    template <class Record>
    int32_t GridDepthOf(const CellSpan& s, const Record& record, const int32_t** alone) const
    {
        if (s.x0 >= s.x1 || s.y0 >= s.y1)
            return 0;
        if (BandsOf(s) == 1)
            return *alone[plan.bandOf[(plan.alongRows ? s.y0 : s.x0) + kGridLimit]]++;
        return int32_t(meetings[record.key.element].load(std::memory_order_relaxed) & 0xFFFFFFu);
    }
    // The key depths of chunk c, once every band has ended, on a canvas without barriers (where
    // an element's key depth is its grid depth).
    void TakeChunkDepths(int32_t c, int32_t* depths) const
    {
        const int32_t* alone[kMaxDepthBands];
        for (int32_t b = 0; b < plan.bandCount; ++b)
            alone[b] = bands[b].alone.data() + bands[b].chunkAlone[size_t(c)];
        const int32_t first = chunkStart[c], end = chunkStart[c + 1];
        int32_t r = 0;
        while (r + 1 < runCount && runFirst[r + 1] <= first)
            ++r;
        for (int32_t i = first; i < end; ++r)
        {
            const RecordRun& run = runs[r];
            const int32_t to = std::min(end - runFirst[r], run.count);
            for (int32_t k = i - runFirst[r]; k < to; ++k, ++i)
            {
                depths[i] = GridDepthOf(run.spans[k], run.records[k], alone);
            }
        }
    }
};

// From how many instructions a canvas with workers searches its depths in bands: below it the
// grid's search on one thread costs less than the bands' meetings.
constexpr int32_t kDefaultDepthBandMinimum = 8192;

// The bands of a batching over `instructions` with `workers`: none below the minimum (negative:
// the default, which needs a worker) or above what the meetings hold, else one for each thread
// that takes part (the workers and the waiting thread), at most 16, and no more than the
// processors the process may run on: a band waits for the others at the elements they share,
// so two bands taking turns on one processor hold up every band near them.
int32_t DepthBandCount(int32_t instructions, int workers, int32_t minimum)
{
    if (minimum < 0 && workers == 0)
        return 0;
    if (instructions < (minimum < 0 ? kDefaultDepthBandMinimum : minimum) ||
        int64_t(instructions) * kMaxCanvasMaterialSlots > kMaxBandElements)
        return 0;
    return std::max(std::min({workers + 1, kMaxDepthBands, GetProcessorCount()}), 1);
}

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

bool ComputeBatchDepthsInBands(const BatchElement* elements, int32_t count, int32_t bandCount, int32_t* depths)
{
    if (count <= 0)
        return true;
    if (int64_t(count) > kMaxBandElements)
    {
        ComputeBatchDepths(elements, count, depths);
        return false;
    }
    const BatchSortRecord* records = RecordsOf(elements, count);
    std::vector<CellSpan> spans(static_cast<size_t>(count));
    uint32_t columns[kGridSide] = {}, rows[kGridSide] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        spans[size_t(i)] = PackedSpanOf(records[i]);
        if (records[i].key.grid != 0)
            AddCellWeights(records[i].span, columns, rows);
    }
    const RecordRun run{records, spans.data(), count};
    auto search = std::make_unique<DepthBandSearch>();
    search->Begin(&run, 1, records, ClipRectsOf(elements), PlanDepthBands(columns, rows, bandCount), count);
    search->Help(0);
    search->TakeDepths(depths);
    return true;
}

// Record positions in draw order by one number a key: ((depth - least depth) x material span +
// material - least material) x texture span + texture - least texture orders the keys as the
// three words do. False, with nothing done, when the spans multiply to more than 2^32.
static bool OrderRecordsByOneWord(const BatchKey* words, const int32_t* depths, int32_t count,
                                  std::vector<uint32_t>& order)
{
    int32_t depthLow = depths[0], depthHigh = depths[0];
    int32_t materialLow = words[0].material, materialHigh = words[0].material;
    uint32_t textureLow = uint32_t(words[0].texture), textureHigh = textureLow;
    for (int32_t i = 0; i < count; ++i)
    {
        depthLow = std::min(depthLow, depths[i]);
        depthHigh = std::max(depthHigh, depths[i]);
        materialLow = std::min(materialLow, words[i].material);
        materialHigh = std::max(materialHigh, words[i].material);
        textureLow = std::min(textureLow, uint32_t(words[i].texture));
        textureHigh = std::max(textureHigh, uint32_t(words[i].texture));
    }
    constexpr uint64_t kLimit = uint64_t(1) << 32;
    const uint64_t depthSpan = uint64_t(int64_t(depthHigh) - depthLow) + 1;
    const uint64_t materialSpan = uint64_t(int64_t(materialHigh) - materialLow) + 1;
    const uint64_t textureSpan = uint64_t(textureHigh - textureLow) + 1;
    if (materialSpan > kLimit / textureSpan || depthSpan > kLimit / (materialSpan * textureSpan))
        return false;
    const uint32_t textureTimes = uint32_t(textureSpan);
    const uint32_t materialTimes = uint32_t(materialSpan * textureSpan);
    struct Key
    {
        uint32_t value;
        uint32_t index;
    };
    thread_local std::vector<Key> keys, spare;
    keys.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const BatchKey& w = words[i];
        keys[size_t(i)] = Key{(uint32_t(depths[i]) - uint32_t(depthLow)) * materialTimes +
                                  (uint32_t(w.material) - uint32_t(materialLow)) * textureTimes +
                                  (uint32_t(w.texture) - textureLow),
                              uint32_t(i)};
    }
    order.resize(size_t(count));
    const uint64_t highest = depthSpan * materialSpan * textureSpan - 1;
    int bits = 0;
    while (bits < 64 && (highest >> bits) != 0)
        ++bits;
    // Stable counting passes of at most 11 bits from the least significant digit, over keys that
    // start in record order: the element order breaks ties. The last pass writes the order.
    const int passes = (bits + 10) / 11;
    if (passes == 0)
    {
        for (int32_t i = 0; i < count; ++i)
            order[size_t(i)] = keys[size_t(i)].index;
        return true;
    }
    const int digitBits = (bits + passes - 1) / passes;
    const uint32_t digits = uint32_t(1) << digitBits;
    thread_local std::vector<uint32_t> histogram;
    histogram.assign(size_t(digits) * size_t(passes), 0);
    for (const Key& key : keys)
        for (int p = 0; p < passes; ++p)
            ++histogram[size_t(p) * digits + ((key.value >> (p * digitBits)) & (digits - 1))];
    if (passes > 1)
        spare.resize(size_t(count));
    for (int p = 0; p < passes; ++p)
    {
        uint32_t* counts = histogram.data() + size_t(p) * digits;
        uint32_t sum = 0;
        for (uint32_t b = 0; b < digits; ++b)
        {
            const uint32_t n = counts[b];
            counts[b] = sum;
            sum += n;
        }
        const int shift = p * digitBits;
        if (p + 1 == passes)
        {
            for (const Key& key : keys)
                order[counts[(key.value >> shift) & (digits - 1)]++] = key.index;
        }
        else
        {
            for (const Key& key : keys)
                spare[counts[(key.value >> shift) & (digits - 1)]++] = key;
            keys.swap(spare);
        }
    }
    return true;
}

// Record positions in draw order: depth, material (signed), texture (unsigned), record position.
static void OrderRecords(const BatchKey* words, const int32_t* depths, int32_t count, std::vector<uint32_t>& order)
{
    if (count <= 0)
    {
        order.clear();
        return;
    }
    if (OrderRecordsByOneWord(words, depths, count, order))
        return;
    // Stable byte-wise radix passes from the least significant word (texture) to the most
    // significant (depth), over keys that start in record order: the element order breaks ties.
    struct Key
    {
        uint32_t words[3];
        uint32_t index;
    };
    thread_local std::vector<Key> keys, spare;
    keys.resize(size_t(count));
    spare.resize(size_t(count));
    // Only the bytes that differ between keys take a pass.
    uint32_t varies[3] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        Key& key = keys[size_t(i)];
        key.words[0] = uint32_t(words[i].texture);
        key.words[1] = uint32_t(words[i].material) ^ 0x80000000u;
        key.words[2] = uint32_t(depths[i]) ^ 0x80000000u;
        key.index = uint32_t(i);
        for (int w = 0; w < 3; ++w)
            varies[w] |= key.words[w] ^ keys[0].words[w];
    }
    int passes[12];
    int passCount = 0;
    for (int pass = 0; pass < 12; ++pass)
        if (((varies[pass / 4] >> (8 * (pass % 4))) & 0xFFu) != 0)
            passes[passCount++] = pass;
    uint32_t histogram[12][256];
    for (int p = 0; p < passCount; ++p)
        std::memset(histogram[p], 0, sizeof(histogram[p]));
    for (const Key& key : keys)
        for (int p = 0; p < passCount; ++p)
            ++histogram[p][(key.words[passes[p] / 4] >> (8 * (passes[p] % 4))) & 0xFFu];
    for (int p = 0; p < passCount; ++p)
    {
        const int pass = passes[p];
        uint32_t* counts = histogram[p];
        uint32_t sum = 0;
        for (int b = 0; b < 256; ++b)
        {
            const uint32_t n = counts[b];
            counts[b] = sum;
            sum += n;
        }
        for (const Key& key : keys)
            spare[counts[(key.words[pass / 4] >> (8 * (pass % 4))) & 0xFFu]++] = key;
        keys.swap(spare);
    }
    order.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        order[size_t(i)] = keys[size_t(i)].index;
}

void SortBatchElements(const BatchElement* elements, int32_t count, BatchElement* sorted)
{
    std::vector<int32_t> depths(static_cast<size_t>(count));
    const RecordRun run{RecordsOf(elements, count), nullptr, count};
    std::vector<BatchKey> keys(static_cast<size_t>(count));
    ComputeRecordDepths(&run, 1, ClipRectsOf(elements), depths.data(), keys.data());
    std::vector<uint32_t> order;
    OrderRecords(keys.data(), depths.data(), count, order);
    for (int32_t i = 0; i < count; ++i)
        sorted[i] = elements[order[size_t(i)]];
}

void CanvasBatchResult::FreePropertyBlocks()
{
    for (SubBatch& sub : subBatches)
    {
        delete sub.properties;
        sub.properties = nullptr;
    }
}

// A draw element from its element (or draw source) in the sub-batch of base vertex `baseVertex`;
// `batch` is the batch colour, converted to linear already in linear colour space.
template <typename Element>
static void WriteDrawElement(DrawElement& d, const Element& e, int32_t baseVertex, const ColorRGBAf& batch,
                             bool linear)
{
    d.mesh = e.mesh;
    d.firstVertex = int32_t(e.submesh.firstVertex);
    d.vertexCount = int32_t(e.submesh.vertexCount);
    d.firstIndexByte = int32_t(e.submesh.firstByte);
    d.indexCount = int32_t(e.submesh.indexCount);
    d.matrix = e.matrix;
    const ColorRGBAf c = linear ? ToLinearRGB(e.color) : e.color;
    d.color = ColorRGBAf(batch.r * c.r, batch.g * c.g, batch.b * c.b, batch.a * e.color.a * e.inheritedAlpha);
    d.baseVertex = baseVertex;
    d.enabled = 1;
}

namespace
{
// Where the batch generation stands in the draw order: the draw elements, vertices and indices
// placed before.
struct GenerationTotals
{
    int32_t drawCount = 0;
    int32_t verticesPlaced = 0;
    int32_t indicesPlaced = 0;
};

// A sub-batch as the generation finds it: the draw position of its first element, its base
// vertex and first index, its vertex and index counts, and what its property block takes from
// its first element (read as the generation passes it: the element's lines are in the caches
// of the thread that generates the part, not of the one that joins the parts).
struct SubBatchSpan
{
    int32_t first;
    int32_t baseVertex;
    int32_t firstIndex;
    int32_t vertexCount;
    int32_t indexCount;
    uint32_t deviceTexture;
    uint8_t alphaTexture;
    uint8_t clip;
    float clipRect[4];
};

// A sub-batch's draw range and property block from its span.
void WriteSubBatch(SubBatch& sub, const SubBatchSpan& span)
{
    PropertyBlock& block = *sub.properties;
    block.SetTexture(gMainTexID, 2, int32_t(span.deviceTexture));
    const float add = span.alphaTexture != 0 ? 1.0f : 0.0f;
    const float sampleAdd[4] = {add, add, add, 0.0f};
    block.SetVector(gTextureSampleAddID, sampleAdd);
    block.SetFloat(gUseClipRectID, span.clip != 0 ? 1.0f : 0.0f);
    const float* rect = span.clipRect;
    const float clip[4] = {rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]};
    block.SetVector(gClipRectID, clip);
    sub.range = DrawBuffersRange{0, 2 * span.firstIndex, 0, span.baseVertex, 0, 0, 0};
    sub.range.vertexCount = span.vertexCount;
    sub.range.indexCount = span.indexCount;
}

// What the generation found over a part of the draw order: its material batches (their first
// sub-batches counted in the part) and sub-batches, and the totals after it.
struct GeneratedPart
{
    std::vector<MaterialBatch> materialBatches;
    std::vector<SubBatchSpan> subBatches;
    GenerationTotals after;
};

} // namespace

// Stage C's rules over the elements at draw positions [begin, end), read through `view` (the
// fields of the element at a draw position), from `totals` on; the view makes the draw elements:
// `Take` (element, draw index, base vertex), `Placeholder` (draw index, for a marker), `Skip` (an
// element of more than 65535 vertices, whose reference it gives back). A part that begins where
// a sub-batch must begin whatever came before (a marker, or an element after one, or an element
// that joins nothing before it) finds what the whole order finds there.
template <typename View>
static void GeneratePart(View& view, int32_t begin, int32_t end, GenerationTotals totals, GeneratedPart& part)
{
    part.materialBatches.clear();
    part.subBatches.clear();
    int32_t drawCount = totals.drawCount;
    int32_t verticesPlaced = totals.verticesPlaced;
    int32_t indicesPlaced = totals.indicesPlaced;
    int32_t i = begin;
    while (i < end)
    {
        MaterialBatch materialBatch;
        if (view.Marker(i))
        {
            materialBatch.marker = 1;
            part.materialBatches.push_back(materialBatch);
            view.Placeholder(drawCount++);
            ++i;
            continue;
        }
        materialBatch.material = view.Material(i);
        materialBatch.firstSubBatch = int32_t(part.subBatches.size());
        while (i < end && !view.Marker(i) && view.Material(i) == materialBatch.material)
        {
            const int32_t f = i;
            if (int64_t(view.VertexCount(f)) > kMaxSubBatchVertices)
            {
                view.Skip(f);
                ++i;
                continue;
            }
            const int32_t baseVertex = verticesPlaced;
            const int32_t firstIndex = indicesPlaced;
            int32_t inSub = 0;
            // Element e may join the sub-batch of first element f: a flat non-marker element of
            // f's material, clipping, texture and alpha-texture flag (clip rectangles within 1e-6
            // when clipping). F's side is kept aside: the view's fields would be read again after
            // every draw element written.
            const int32_t fMaterial = view.Material(f), fTexture = view.Texture(f);
            const uint8_t fClip = view.Clip(f), fAlphaTexture = view.AlphaTexture(f);
            const float* fClipRect = view.ClipRect(f);
            auto joins = [&](int32_t e) {
                return !view.Marker(e) && view.Grid(e) && view.Material(e) == fMaterial &&
                       view.Texture(e) == fTexture && view.Clip(e) == fClip && view.AlphaTexture(e) == fAlphaTexture &&
                       (fClip == 0 || SameClipRect(fClipRect, view.ClipRect(e)));
            };
            while (i < end)
            {
                if (i != f && !joins(i))
                    break;
                const int64_t vertices = view.VertexCount(i);
                if (vertices + inSub > kMaxSubBatchVertices)
                    break;
                view.Take(i, drawCount++, baseVertex);
                inSub += int32_t(vertices);
                verticesPlaced += int32_t(vertices);
                indicesPlaced += int32_t(view.IndexCount(i));
                ++i;
            }
            SubBatchSpan span{f, baseVertex, firstIndex, verticesPlaced - baseVertex, indicesPlaced - firstIndex,
                              view.DeviceTexture(f), fAlphaTexture, fClip, {}};
            std::memcpy(span.clipRect, fClipRect, sizeof(span.clipRect));
            part.subBatches.push_back(span);
        }
        materialBatch.subBatchCount = int32_t(part.subBatches.size()) - materialBatch.firstSubBatch;
        part.materialBatches.push_back(materialBatch);
    }
    part.after = GenerationTotals{drawCount, verticesPlaced, indicesPlaced};
}

// Appends a part's material batches and sub-batches to `result`, each sub-batch with its property
// block set from its first element (or, without `write`, only made: `WriteSubBatch` fills it
// later); `continues` when the part's first material batch goes on the result's last one (the
// part begins inside a material batch).
static void AppendPart(const GeneratedPart& part, bool continues, CanvasBatchResult& result, bool write = true)
{
    const int32_t firstSubBatch = result.usedSubBatches;
    for (size_t k = 0; k < part.materialBatches.size(); ++k)
    {
        MaterialBatch batch = part.materialBatches[k];
        if (k == 0 && continues && !result.materialBatches.empty())
        {
            result.materialBatches.back().subBatchCount += batch.subBatchCount;
            continue;
        }
        if (batch.marker == 0)
            batch.firstSubBatch += firstSubBatch;
        result.materialBatches.push_back(batch);
    }
    for (const SubBatchSpan& span : part.subBatches)
    {
        if (result.usedSubBatches == int32_t(result.subBatches.size()))
            result.subBatches.emplace_back();
        SubBatch& sub = result.subBatches[size_t(result.usedSubBatches++)];
        if (sub.properties == nullptr)
            sub.properties = new PropertyBlock(kMemShader);
        if (write)
            WriteSubBatch(sub, span);
    }
}

// Stage C's rules over `count` elements in draw order, as one part; answers the number of draw
// elements.
template <typename View>
static int32_t GenerateBatchesOver(View& view, int32_t count, CanvasBatchResult& result, GeneratedPart& part)
{
    result.materialBatches.clear();
    result.usedSubBatches = 0;
    GeneratePart(view, 0, count, GenerationTotals(), part);
    AppendPart(part, false, result);
    return part.after.drawCount;
}

namespace
{
// Sorted whole elements: their draw elements are written as they are taken, and their canvas
// bounds make the batch bounds.
struct SortedElementView
{
    const BatchElement* elements;
    DrawElement* draws;
    ColorRGBAf batch;
    bool linear;
    MinMaxAABB* bounds;

    bool Marker(int32_t i) const { return elements[i].marker != 0; }
    bool Grid(int32_t i) const { return IsGridElement(elements[i]); }
    int32_t Material(int32_t i) const { return elements[i].material; }
    int32_t Texture(int32_t i) const { return elements[i].texture; }
    uint8_t Clip(int32_t i) const { return elements[i].clip; }
    uint8_t AlphaTexture(int32_t i) const { return elements[i].alphaTexture; }
    uint32_t VertexCount(int32_t i) const { return elements[i].submesh.vertexCount; }
    uint32_t IndexCount(int32_t i) const { return elements[i].submesh.indexCount; }
    uint32_t DeviceTexture(int32_t i) const { return elements[i].deviceTexture; }
    const float* ClipRect(int32_t i) const { return elements[i].clipRect; }
    void Skip(int32_t i) { elements[i].mesh->Release(kMemVertexData); }
    void Placeholder(int32_t d) { std::memset(&draws[d], 0, sizeof(DrawElement)); }
    void Take(int32_t i, int32_t d, int32_t baseVertex)
    {
        WriteDrawElement(draws[d], elements[i], baseVertex, batch, linear);
        bounds->Encapsulate(elements[i].canvasBounds);
    }
};
} // namespace

int32_t GenerateBatches(const BatchElement* sorted, int32_t count, const ColorRGBAf& batchColor, bool linear,
                        CanvasBatchResult& result, DrawElement* draws)
{
    result.bounds.Init();
    SortedElementView view{sorted, draws, linear ? ToLinearRGB(batchColor) : batchColor, linear, &result.bounds};
    GeneratedPart part;
    return GenerateBatchesOver(view, count, result, part);
}

namespace
{
// Where the jobs' batch generation puts a draw element: the place of its draw source and the
// base vertex of its sub-batch (-1 for a marker's placeholder). The draw elements are written from
// these afterwards, in ranges that run side by side.
struct DrawSlot
{
    uint32_t place;
    int32_t baseVertex;
};

// The jobs' elements in draw order: the keys the depth pass wrote (in L2-sized memory) in the
// order the sort gave (or the keys in draw order, without `order`), and the draw sources and clip
// rectangles of a sub-batch's first element.
template <bool Ordered>
struct DrawOrderView
{
    const BatchKey* keys;
    const uint32_t* order;
    const BatchDrawSource* sources;
    ClipRects clips;
    DrawSlot* slots;

    const BatchKey& Key(int32_t i) const { return keys[Ordered ? order[i] : uint32_t(i)]; }
    bool Marker(int32_t i) const { return Key(i).marker != 0; }
    bool Grid(int32_t i) const { return Key(i).grid != 0; }
    int32_t Material(int32_t i) const { return Key(i).material; }
    int32_t Texture(int32_t i) const { return Key(i).texture; }
    uint8_t Clip(int32_t i) const { return Key(i).clip; }
    uint8_t AlphaTexture(int32_t i) const { return Key(i).alphaTexture; }
    uint32_t VertexCount(int32_t i) const { return Key(i).vertexCount; }
    uint32_t IndexCount(int32_t i) const { return Key(i).indexCount; }
    uint32_t DeviceTexture(int32_t i) const { return sources[Key(i).element].deviceTexture; }
    const float* ClipRect(int32_t i) const { return clips.At(Key(i).element); }
    void Skip(int32_t i) { sources[Key(i).element].mesh->Release(kMemVertexData); }
    void Placeholder(int32_t d) { slots[d] = DrawSlot{0, -1}; }
    void Take(int32_t i, int32_t d, int32_t baseVertex) { slots[d] = DrawSlot{Key(i).element, baseVertex}; }
};
} // namespace

void WriteCanvasGeometry(const DrawElement* draws, int32_t count, bool linear, UIVertex* vertices,
                         int32_t vertexCapacity, uint16_t* indices, int32_t indexCapacity, int32_t& verticesWritten,
                         int32_t& indicesWritten)
{
    int32_t v = 0;
    int32_t idx = 0;
    for (int32_t n = 0; n < count; ++n)
    {
        const DrawElement& d = draws[n];
        if (d.enabled == 0 || d.mesh == nullptr)
            continue;
        if (v + d.vertexCount > vertexCapacity || idx + d.indexCount > indexCapacity)
            break;
        const Matrix4x4f& m = d.matrix;
        const float length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
        const float inv = length <= 1e-6f ? 1.0f : 1.0f / length;
        const VertexData& data = d.mesh->vertexData;
        const bool hasNormal = HasChannel(data, kShaderChannelNormal);
        const bool hasColor = HasChannel(data, kShaderChannelColor);
        const bool hasUv0 = HasChannel(data, kShaderChannelTexCoord0);
        const bool hasUv1 = HasChannel(data, kShaderChannelTexCoord1);
        const bool hasTangent = HasChannel(data, kShaderChannelTangent);
        const bool hasPosition = HasChannel(data, kShaderChannelVertex);
        for (int32_t k = 0; k < d.vertexCount; ++k)
        {
            const uint32_t source = uint32_t(d.firstVertex + k);
            UIVertex& out = vertices[v + k];
            float p[4] = {0, 0, 0, 0};
            if (hasPosition)
                ReadFloats(data, kShaderChannelVertex, source, p, 3);
            out.position = m.MultiplyPoint3(Vector3f(p[0], p[1], p[2]));
            if (hasNormal)
            {
                float nrm[4];
                ReadFloats(data, kShaderChannelNormal, source, nrm, 3);
                out.normal = m.MultiplyVector3(Vector3f(nrm[0], nrm[1], nrm[2])) * inv;
            }
            else
            {
                out.normal = Vector3f(0.0f, 0.0f, -1.0f);
            }
            ColorRGBAf c(1.0f, 1.0f, 1.0f, 1.0f);
            if (hasColor)
            {
                float f[4];
                ReadFloats(data, kShaderChannelColor, source, f, 4);
                c = ColorRGBAf(f[0], f[1], f[2], f[3]);
                if (linear)
                    c = ToLinearRGB(c);
            }
            out.color = ColorRGBA32(ToByte(c.r * d.color.r), ToByte(c.g * d.color.g), ToByte(c.b * d.color.b),
                                    ToByte(c.a * d.color.a));
            float uv[4] = {0, 0, 0, 0};
            if (hasUv0)
                ReadFloats(data, kShaderChannelTexCoord0, source, uv, 2);
            out.uv0 = Vector2f(uv[0], uv[1]);
            float uv1[4] = {0, 0, 0, 0};
            if (hasUv1)
                ReadFloats(data, kShaderChannelTexCoord1, source, uv1, 2);
            out.uv1 = Vector2f(uv1[0], uv1[1]);
            if (hasTangent)
            {
                float t[4];
                ReadFloats(data, kShaderChannelTangent, source, t, 4);
                const Vector3f xyz = m.MultiplyVector3(Vector3f(t[0], t[1], t[2])) * inv;
                out.tangent = Vector4f(xyz.x, xyz.y, xyz.z, t[3]);
            }
            else
            {
                out.tangent = Vector4f(1.0f, 0.0f, 0.0f, -1.0f);
            }
        }
        const uint16_t* src = reinterpret_cast<const uint16_t*>(d.mesh->indexBuffer.data() + d.firstIndexByte);
        for (int32_t k = 0; k < d.indexCount; ++k)
            indices[idx + k] = uint16_t(int32_t(src[k]) - d.firstVertex + (v - d.baseVertex));
        v += d.vertexCount;
        idx += d.indexCount;
    }
    verticesWritten = v;
    indicesWritten = idx;
}

// Drops one reference of each of `count` meshes (null for none), a run of the same mesh at once;
// the reference count a few meshes ahead is fetched for writing.
static void ReleaseMeshes(SharedMeshData* const* meshes, int32_t count)
{
    constexpr int32_t kAhead = 8;
    for (int32_t n = 0; n < count && n < kAhead; ++n)
        if (meshes[n] != nullptr)
            __builtin_prefetch(meshes[n], 1);
    for (int32_t n = 0; n < count;)
    {
        int32_t same = 1;
        while (n + same < count && meshes[n + same] == meshes[n])
            ++same;
        if (n + same + kAhead < count && meshes[n + same + kAhead] != nullptr)
            __builtin_prefetch(meshes[n + same + kAhead], 1);
        if (meshes[n] != nullptr)
            meshes[n]->Release(kMemVertexData, same);
        n += same;
    }
}

void ReleaseDrawElementMeshes(const DrawElement* draws, int32_t count)
{
    for (int32_t n = 0; n < count; ++n)
        if (draws[n].enabled != 0 && draws[n].mesh != nullptr)
            draws[n].mesh->Release(kMemVertexData);
}

namespace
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
    // columns and rows (each piece adds its own once built: a sum over the pieces after job A
    // would fetch every piece's counts from the processor that built it), and the search (made on
    // first use).
    int32_t bandCount = 0;
    std::atomic<uint32_t> columnPairs[kGridSide] = {};
    std::atomic<uint32_t> rowPairs[kGridSide] = {};
    std::unique_ptr<DepthBandSearch> search;
    // With bands: what each band job found in its share of the keys (the bounds of materials
    // and textures, whether a barrier is there); whether the draw order is counted in chunks
    // side by side (`OrderInChunks`), and then its one word a key (as `OrderRecordsByOneWord`
    // makes it, from depth 0), each chunk's count of each word and the keys in draw order.
    struct KeyShare
    {
        int32_t materialLow, materialHigh;
        uint32_t textureLow, textureHigh;
        bool barrier;
    };
    KeyShare shares[kMaxDepthBands];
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

    static void BuildPiece(void* data, unsigned index)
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
        if (job->bandCount > 0)
        {
            out.spans = job->spans + place;
            out.columns = columns;
            out.rows = rows;
        }
        job->pieceWritten[index] = BuildElementsAndRecords(job->instructions, piece.startIndex, piece.rangeSize,
                                                           nullptr, totals, job->isLive, &out);
        job->pieceBounds[index] = out.bounds;
        if (job->bandCount > 0)
            for (int32_t c = 0; c < kGridSide; ++c)
            {
                if (columns[c] != 0)
                    job->columnPairs[c].fetch_add(columns[c], std::memory_order_relaxed);
                if (rows[c] != 0)
                    job->rowPairs[c].fetch_add(rows[c], std::memory_order_relaxed);
            }
    }
    // After job A: the pieces' elements in piece order, numbered 0, 1, 2 ... (their sort records
    // and draw sources stay where their piece built them), the batch bounds from the pieces'
    // bounds in piece order.
    void GatherPieces()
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
    // After job A, before the bands: the bands cut from the elements' pairs.
    static void PlanBands(void* data)
    {
        auto* job = static_cast<CanvasBatchJob*>(data);
        job->GatherPieces();
        uint32_t columns[kGridSide], rows[kGridSide];
        for (int32_t c = 0; c < kGridSide; ++c)
        {
            columns[c] = job->columnPairs[c].load(std::memory_order_relaxed);
            rows[c] = job->rowPairs[c].load(std::memory_order_relaxed);
        }
        if (job->search == nullptr)
            job->search = std::make_unique<DepthBandSearch>();
        const JobRange& last = job->pieces[job->pieceCount - 1];
        job->search->Begin(job->runs, job->pieceCount, job->records, ClipRectsOf(job->clips),
                           PlanDepthBands(columns, rows, job->bandCount),
                           (last.startIndex + last.rangeSize) * kMaxCanvasMaterialSlots, job->ChunkCount());
    }
    // The chunks the draw order is counted in, side by side: a few for each band, so that the
    // threads share them out evenly.
    int32_t ChunkCount() const { return std::min(kChunksPerBand * bandCount, kMaxDepthBands); }
    static constexpr int32_t kChunksPerBand = 3;
    // Job `index` of the bands: its share of the keys in element order, then any band that can go
    // on until every band has ended.
    static void SearchBands(void* data, unsigned index)
    {
        auto* job = static_cast<CanvasBatchJob*>(data);
        const int64_t n = job->elementCount;
        const int32_t first = int32_t(n * index / job->bandCount), end = int32_t(n * (index + 1) / job->bandCount);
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
        job->search->Help(int32_t(index) % job->search->plan.bandCount);
    }
    // After the bands: the draw order is counted in chunks side by side when the canvas has no
    // barrier (an element's key depth is then its grid depth) and a key's one word, from depth
    // 0, takes at most 2048 values (one counting pass, as `OrderRecordsByOneWord` takes for
    // them); else `SortAndGenerate` orders the keys on one thread.
    static void OrderInChunks(void* data)
    {
        auto* job = static_cast<CanvasBatchJob*>(data);
        const DepthBandSearch& search = *job->search;
        job->orderInChunks = false;
        job->partCount = 0;
        if (job->elementCount == 0)
            return;
        int32_t deepest = 0;
        for (int32_t b = 0; b < search.plan.bandCount; ++b)
            deepest = std::max(deepest, search.bands[b].deepest);
        KeyShare all{INT32_MAX, INT32_MIN, UINT32_MAX, 0, false};
        for (int32_t k = 0; k < job->bandCount; ++k)
        {
            const KeyShare& share = job->shares[k];
            all.materialLow = std::min(all.materialLow, share.materialLow);
            all.materialHigh = std::max(all.materialHigh, share.materialHigh);
            all.textureLow = std::min(all.textureLow, share.textureLow);
            all.textureHigh = std::max(all.textureHigh, share.textureHigh);
            all.barrier = all.barrier || share.barrier;
        }
        constexpr uint64_t kMostWords = 2048;
        const uint64_t textureSpan = uint64_t(all.textureHigh - all.textureLow) + 1;
        const uint64_t materialSpan = uint64_t(int64_t(all.materialHigh) - all.materialLow) + 1;
        const uint64_t depthSpan = uint64_t(deepest) + 1;
        if (all.barrier || textureSpan > kMostWords || materialSpan > kMostWords / textureSpan ||
            depthSpan > kMostWords / (materialSpan * textureSpan))
            return;
        job->orderInChunks = true;
        job->materialLow = all.materialLow;
        job->textureLow = all.textureLow;
        job->textureTimes = uint32_t(textureSpan);
        job->materialTimes = uint32_t(materialSpan * textureSpan);
        job->words = uint32_t(depthSpan * materialSpan * textureSpan);
        job->chunkWords.resize(size_t(search.chunkCount) * job->words);
        job->chunkVertices.resize(size_t(search.chunkCount) * job->words);
        job->chunkIndices.resize(size_t(search.chunkCount) * job->words);
        job->wordAt.resize(job->words);
        job->wordVertices.resize(job->words);
        job->wordIndices.resize(job->words);
        job->sortedKeys.resize(size_t(job->elementCount));
    }
    uint32_t WordOf(int32_t i) const
    {
        const BatchKey& key = keys[size_t(i)];
        return uint32_t(depths[size_t(i)]) * materialTimes +
               uint32_t(int64_t(key.material) - materialLow) * textureTimes + (uint32_t(key.texture) - textureLow);
    }
    // Chunk c's key depths and how many of its keys have each word, with their vertices and
    // indices.
    static void CountChunk(void* data, unsigned c)
    {
        auto* job = static_cast<CanvasBatchJob*>(data);
        if (!job->orderInChunks)
            return;
        const DepthBandSearch& search = *job->search;
        search.TakeChunkDepths(int32_t(c), job->depths.data());
        const size_t first = size_t(c) * job->words;
        uint32_t* counts = job->chunkWords.data() + first;
        int64_t* vertices = job->chunkVertices.data() + first;
        int64_t* indices = job->chunkIndices.data() + first;
        std::fill_n(counts, job->words, 0u);
        std::fill_n(vertices, job->words, int64_t(0));
        std::fill_n(indices, job->words, int64_t(0));
        uint32_t most = 0;
        for (int32_t i = search.chunkStart[c]; i < search.chunkStart[c + 1]; ++i)
        {
            const uint32_t w = job->WordOf(i);
            const BatchKey& key = job->keys[size_t(i)];
            ++counts[w];
            vertices[w] += key.vertexCount;
            indices[w] += key.indexCount;
            most = std::max(most, key.vertexCount);
        }
        job->chunkHuge[c] = int64_t(most) > kMaxSubBatchVertices;
    }
    // Each chunk's first place of each word in draw order: by word, then by chunk (the chunks
    // are in element order, so equal words keep element order).
    static void PlaceChunks(void* data)
    {
        auto* job = static_cast<CanvasBatchJob*>(data);
        if (!job->orderInChunks)
            return;
        const size_t chunks = size_t(job->search->chunkCount), words = job->words;
        // The parts: with no element too large for a sub-batch (skipping one gives its mesh
        // back, which one job does), at most one a band job, each beginning at the first change
        // of material or texture from its share of the order on; a sub-batch never goes on past
        // such a change, so each part's batches are those the whole order has there.
        bool huge = false;
        for (size_t c = 0; c < chunks; ++c)
            huge = huge || job->chunkHuge[c];
        const int64_t n = job->elementCount;
        const int32_t wanted = huge ? 0 : job->bandCount;
        // Each word's keys, vertices and indices over the chunks, chunk by chunk (each chunk's
        // counts are one run of memory, written by the thread that counted it), then each word's
        // first place in draw order.
        uint32_t* wordAt = job->wordAt.data();
        int64_t* wordVertices = job->wordVertices.data();
        int64_t* wordIndices = job->wordIndices.data();
        std::fill_n(wordAt, words, 0u);
        std::fill_n(wordVertices, words, int64_t(0));
        std::fill_n(wordIndices, words, int64_t(0));
        for (size_t c = 0; c < chunks; ++c)
        {
            const uint32_t* counts = job->chunkWords.data() + c * words;
            const int64_t* vertices = job->chunkVertices.data() + c * words;
            const int64_t* indices = job->chunkIndices.data() + c * words;
            for (size_t w = 0; w < words; ++w)
            {
                wordAt[w] += counts[w];
                wordVertices[w] += vertices[w];
                wordIndices[w] += indices[w];
            }
        }
        int32_t parts = 0;
        int64_t vertices = 0, indices = 0;
        uint32_t previous = UINT32_MAX;
        uint32_t sum = 0;
        for (size_t w = 0; w < words; ++w)
        {
            const uint32_t at = sum;
            sum += wordAt[w];
            wordAt[w] = at;
            if (sum == at)
                continue;
            const uint32_t kind = uint32_t(w % job->materialTimes);
            if (parts < wanted && (parts == 0 || (kind != previous && int64_t(at) * wanted >= n * parts)))
            {
                job->partStart[parts] = int32_t(at);
                job->partTotals[parts] = GenerationTotals{int32_t(at), int32_t(vertices), int32_t(indices)};
                job->partContinues[parts] = parts > 0 && kind / job->textureTimes == previous / job->textureTimes;
                ++parts;
            }
            previous = kind;
            vertices += wordVertices[w];
            indices += wordIndices[w];
        }
        // Chunk c's first place of word w: the word's first place and the chunks' keys of it
        // before c.
        for (size_t c = 0; c < chunks; ++c)
        {
            uint32_t* counts = job->chunkWords.data() + c * words;
            for (size_t w = 0; w < words; ++w)
            {
                const uint32_t k = counts[w];
                counts[w] = wordAt[w];
                wordAt[w] += k;
            }
        }
        job->partStart[parts] = int32_t(n);
        job->partCount = parts > 1 ? parts : 0;
        if (job->partCount > 0)
        {
            if (job->parts.size() < size_t(job->partCount))
                job->parts.resize(size_t(job->partCount));
            job->slots = job->slotArea.Reserve<DrawSlot>(size_t(n));
        }
    }
    // Chunk c's keys to their places in draw order.
    static void PlaceChunkKeys(void* data, unsigned c)
    {
        auto* job = static_cast<CanvasBatchJob*>(data);
        if (!job->orderInChunks)
            return;
        const DepthBandSearch& search = *job->search;
        uint32_t* places = job->chunkWords.data() + size_t(c) * job->words;
        BatchKey* sorted = job->sortedKeys.data();
        for (int32_t i = search.chunkStart[c]; i < search.chunkStart[c + 1]; ++i)
            sorted[places[job->WordOf(i)]++] = job->keys[size_t(i)];
    }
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
    static void SortAndGenerate(void* data)
    {
        auto* job = static_cast<CanvasBatchJob*>(data);
        job->subBatchesLeft = 0;
        const ClipRects clips = ClipRectsOf(job->clips);
        if (job->bandCount == 0)
            job->GatherPieces();
        const int32_t n = job->elementCount;
        const bool ordered = job->bandCount > 0 && job->orderInChunks;
        if (!ordered)
        {
            if (job->bandCount > 0)
                job->search->TakeDepths(job->depths.data());
            else
                ComputeRecordDepths(job->runs, job->pieceCount, clips, job->depths.data(), job->keys.data());
            OrderRecords(job->keys.data(), job->depths.data(), n, job->order);
        }
        job->slots = job->slotArea.Reserve<DrawSlot>(size_t(n));
        if (ordered)
        {
            DrawOrderView<false> view = job->SortedView();
            job->drawCount = GenerateBatchesOver(view, n, job->owner->m_Result, job->wholePart);
        }
        else
        {
            DrawOrderView<true> view{job->keys.data(), job->order.data(), job->sources, clips, job->slots};
            job->drawCount = GenerateBatchesOver(view, n, job->owner->m_Result, job->wholePart);
        }
        job->ReadyDraws(n);
    }
    // Job `index` of the batch generation after the bands: its part of the draw order, or, when
    // the order has no parts, the whole generation in job 0.
    static void GenerateParts(void* data, unsigned index)
    {
        auto* job = static_cast<CanvasBatchJob*>(data);
        if (job->partCount == 0)
        {
            if (index == 0)
                SortAndGenerate(data);
            return;
        }
        if (int32_t(index) >= job->partCount)
            return;
        DrawOrderView<false> view = job->SortedView();
        GeneratePart(view, job->partStart[index], job->partStart[index + 1], job->partTotals[index],
                     job->parts[index]);
    }
    // After the parts: their batches in order; their sub-batches are written by the draw-element
    // jobs, a share each.
    static void FinishGeneration(void* data)
    {
        auto* job = static_cast<CanvasBatchJob*>(data);
        if (job->partCount == 0)
            return;
        CanvasBatchResult& result = job->owner->m_Result;
        result.materialBatches.clear();
        result.usedSubBatches = 0;
        for (int32_t k = 0; k < job->partCount; ++k)
        {
            job->partFirstSub[k] = result.usedSubBatches;
            AppendPart(job->parts[size_t(k)], job->partContinues[k], result, false);
        }
        job->partFirstSub[job->partCount] = result.usedSubBatches;
        job->subBatchesLeft = result.usedSubBatches;
        job->drawCount = job->parts[size_t(job->partCount - 1)].after.drawCount;
        job->ReadyDraws(job->elementCount);
    }
    // The sub-batches of one of `pieceCount` equal shares of the parts' sub-batches.
    void WriteSubBatches(unsigned index)
    {
        const int64_t n = subBatchesLeft;
        const int32_t first = int32_t(n * index / pieceCount), end = int32_t(n * (index + 1) / pieceCount);
        SubBatch* subs = owner->m_Result.subBatches.data();
        int32_t k = 0;
        for (int32_t s = first; s < end; ++s)
        {
            while (partFirstSub[k + 1] <= s)
                ++k;
            WriteSubBatch(subs[s], parts[size_t(k)].subBatches[size_t(s - partFirstSub[k])]);
        }
    }
    // The draw elements of one of `pieceCount` equal parts of the slots, from their draw sources
    // (fetched a few slots ahead: they lie all over their area).
    static void WriteDrawRange(void* data, unsigned index)
    {
        auto* job = static_cast<CanvasBatchJob*>(data);
        const int64_t n = job->drawCount;
        const int32_t first = int32_t(n * index / job->pieceCount);
        const int32_t end = int32_t(n * (index + 1) / job->pieceCount);
        const ColorRGBAf batch = job->linear ? ToLinearRGB(job->batchColor) : job->batchColor;
        const DrawSlot* slots = job->slots;
        const BatchDrawSource* sources = job->sources;
        constexpr int32_t kAhead = 8;
        auto fetch = [slots, sources, end](int32_t d) {
            if (d >= end || slots[d].baseVertex < 0)
                return;
            const char* source = reinterpret_cast<const char*>(sources + slots[d].place);
            __builtin_prefetch(source);
            __builtin_prefetch(source + 64);
        };
        job->WriteSubBatches(index);
        for (int32_t d = first; d < first + kAhead; ++d)
            fetch(d);
        for (int32_t d = first; d < end; ++d)
        {
            fetch(d + kAhead);
            const DrawSlot slot = slots[d];
            if (slot.baseVertex < 0)
            {
                std::memset(&job->draws[d], 0, sizeof(DrawElement));
                job->taken[d] = nullptr;
                continue;
            }
            const BatchDrawSource& source = sources[slot.place];
            WriteDrawElement(job->draws[d], source, slot.baseVertex, batch, job->linear);
            job->taken[d] = source.mesh;
        }
        if (job->drawRangesLeft.fetch_sub(1, std::memory_order_acq_rel) == 1)
            job->ticks = std::max<uint64_t>(GetPlatformTicks() - job->started.load(std::memory_order_relaxed), 1);
    }
    // Writes the geometry into the mapped buffers (and the copy), then lets go of the meshes.
    static void Geometry(GeometryJobOutput* output)
    {
        auto* job = reinterpret_cast<CanvasBatchJob*>(output);
        job->WriteGeometry(output->vertices, output->indices);
    }
    static void GeometryWithoutDevice(void* data)
    {
        static_cast<CanvasBatchJob*>(data)->WriteGeometry(nullptr, nullptr);
    }
    // Without a device or a copy nothing reads the draw elements again: the meshes of one of
    // `rangeCount` equal parts of them are let go side by side, and `LetGoOfDraws` forgets them.
    static void ReleaseDrawRange(void* data, unsigned index)
    {
        auto* job = static_cast<CanvasBatchJob*>(data);
        const int64_t n = job->drawCount;
        const int32_t first = int32_t(n * index / job->rangeCount);
        const int32_t end = int32_t(n * (index + 1) / job->rangeCount);
        ReleaseMeshes(job->taken + first, end - first);
    }
    static void LetGoOfDraws(void* data)
    {
        static_cast<CanvasBatchJob*>(data)->ForgetDraws();
    }
    void WriteGeometry(void* mappedVertices, void* mappedIndices)
    {
        int32_t v = 0;
        int32_t i = 0;
        if (copyVertices != nullptr && copyIndices != nullptr)
        {
            copyVertices->assign(size_t(vertexCapacity), UIVertex::Default());
            copyIndices->assign(size_t(indexCapacity), 0);
            WriteCanvasGeometry(draws, drawCount, linear, copyVertices->data(), vertexCapacity, copyIndices->data(),
                                indexCapacity, v, i);
            copyVertices->resize(size_t(v));
            copyIndices->resize(size_t(i));
            if (mappedVertices != nullptr && mappedIndices != nullptr)
            {
                std::memcpy(mappedVertices, copyVertices->data(), size_t(v) * sizeof(UIVertex));
                std::memcpy(mappedIndices, copyIndices->data(), size_t(i) * sizeof(uint16_t));
            }
        }
        else if (mappedVertices != nullptr && mappedIndices != nullptr)
        {
            WriteCanvasGeometry(draws, drawCount, linear, static_cast<UIVertex*>(mappedVertices), vertexCapacity,
                                static_cast<uint16_t*>(mappedIndices), indexCapacity, v, i);
        }
        FreeDraws();
    }
    // Lets go of the meshes of the draw elements, from their list.
    void FreeDraws()
    {
        if (draws == nullptr)
            return;
        ReleaseMeshes(taken, drawCount);
        ForgetDraws();
    }
    void ForgetDraws()
    {
        draws = nullptr;
        drawCount = 0;
        taken = nullptr;
    }
    void FreeScratch()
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
};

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

bool CanvasChainWay::Choose(int32_t instructions)
{
    ++m_SinceTry;
    if (instructions > 2 * int64_t(m_TriedAt) || 2 * int64_t(instructions) < m_TriedAt)
        m_TryEvery = kFirstTryEvery;
    const int preferred = m_PreferParallel ? 1 : 0;
    const bool tryOther =
        m_Latest[preferred] > 0.0 && (m_Latest[1 - preferred] == 0.0 || m_SinceTry >= m_TryEvery);
    if (tryOther)
    {
        m_SinceTry = 0;
        m_TriedAt = instructions;
    }
    m_Parallel = m_PreferParallel != tryOther;
    return m_Parallel;
}

void CanvasChainWay::Take(double cost)
{
    constexpr double kClearlyCostlier = 1.25;
    const int way = m_Parallel ? 1 : 0;
    const int preferred = m_PreferParallel ? 1 : 0;
    if (way != preferred && m_Latest[preferred] > 0.0)
    {
        m_Ratios[m_RatioNext] = cost / m_Latest[preferred];
        m_RatioNext = (m_RatioNext + 1) % 3;
        m_RatioCount = std::min(m_RatioCount + 1, 3);
        double middle = m_Ratios[0];
        if (m_RatioCount == 2)
            middle = (m_Ratios[0] + m_Ratios[1]) / 2;
        else if (m_RatioCount == 3)
            middle = std::max(std::min(m_Ratios[0], m_Ratios[1]),
                              std::min(std::max(m_Ratios[0], m_Ratios[1]), m_Ratios[2]));
        if (middle < 1.0)
        {
            m_PreferParallel = !m_PreferParallel;
            for (int k = 0; k < m_RatioCount; ++k)
                m_Ratios[k] = 1.0 / m_Ratios[k];
            m_TryEvery = kFirstTryEvery;
        }
        else if (middle >= kClearlyCostlier && m_Ratios[(m_RatioNext + 2) % 3] >= kClearlyCostlier)
        {
            m_TryEvery = std::min(m_TryEvery * 2, kMostTryEvery);
        }
        else
        {
            m_TryEvery = kFirstTryEvery;
        }
    }
    m_Latest[way] = cost;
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
    if (job.bandCount > 0)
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
    else
    {
        ScheduleJobForEach(job.batched, &CanvasBatchJob::BuildPiece, &job, job.pieceCount,
                           &CanvasBatchJob::SortAndGenerate);
    }
    ScheduleJobForEach(m_Fence, &CanvasBatchJob::WriteDrawRange, &job, job.pieceCount, job.batched);
    if (!geometry)
        return;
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
