// The records the canvas batching passes between its stages: the overlap grid's cells and an
// element's span over them, the sort record and key the depth search reads, the draw source a draw
// element is written from and the clip rectangles, with the small helpers every stage shares
// (inline: the stages' loops take them in).
#pragma once

#include "engine/ui/canvas/CanvasBatchTypes.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

namespace UI
{
constexpr float kCellSize = 120.0f;
// Cell coordinates are clamped to [-kGridLimit, kGridLimit]: elements beyond share the border
// cells (still compared exactly), so an element costs at most (2 * kGridLimit + 1)^2 cells.
constexpr int32_t kGridLimit = 64;
constexpr float kClipEpsilon = 1e-6f;

inline bool SameClipRect(const float* a, const float* b)
{
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(a[i] - b[i]) <= kClipEpsilon))
            return false;
    return true;
}

constexpr int32_t kGridSide = 2 * kGridLimit + 1;

inline int32_t CellIndex(int32_t cx, int32_t cy)
{
    return (cx + kGridLimit) * kGridSide + (cy + kGridLimit);
}

// Every lane of the element's rect B (loaded once an element) exceeds the entry's rect A, in one
// comparison of four lanes (a NaN lane compares false, as the scalar comparisons do).
inline bool StrictlyOverlaps(__m128 elementB, const CanvasRect4& entryA)
{
    return _mm_movemask_ps(_mm_cmpgt_ps(elementB, _mm_loadu_ps(entryA.v))) == 0xF;
}

constexpr int32_t kGridCells = kGridSide * kGridSide;

// Flat non-marker elements take depths from the grid; the others are barriers.
inline bool IsGridElement(const BatchElement& e)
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
inline CellSpan SpanOf(const BatchElement& e)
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

// The clip rectangle of the element at a place: in whole elements, or in the jobs' own array.
struct ClipRects
{
    const char* first;
    size_t stride;

    const float* At(uint32_t place) const { return reinterpret_cast<const float*>(first + place * stride); }
};

inline ClipRects ClipRectsOf(const BatchElement* elements)
{
    const char* first =
        elements != nullptr ? reinterpret_cast<const char*>(elements) + offsetof(BatchElement, clipRect) : nullptr;
    return ClipRects{first, sizeof(BatchElement)};
}

inline ClipRects ClipRectsOf(const BatchClipRect* clips)
{
    return ClipRects{reinterpret_cast<const char*>(clips), sizeof(BatchClipRect)};
}

inline BatchDrawSource DrawSourceOf(const BatchElement& e)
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

inline BatchSortRecord MakeSortRecord(const BatchElement& e, uint32_t place)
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
inline CellSpan PackedSpanOf(const BatchSortRecord& r)
{
    return r.key.grid != 0 ? r.span : CellSpan{1, 0, 0, 0};
}

inline bool IsBarrierSpan(const CellSpan& s)
{
    return s.x0 > s.x1;
}

// How many of an element's cells lie in each column and each row of the grid, and the borders
// between columns (rows) it crosses (`columnCrossings[c + kGridLimit]`: it holds cells of columns
// c and c + 1): the bands are cut to hold about equal numbers of (element, cell) pairs, along the
// axis where the heaviest band, with the elements that cross its borders, costs less.
inline void AddCellWeights(const CellSpan& s, uint32_t* columns, uint32_t* rows, uint32_t* columnCrossings,
                           uint32_t* rowCrossings)
{
    for (int32_t cx = s.x0; cx < s.x1; ++cx)
        columns[cx + kGridLimit] += uint32_t(s.y1 - s.y0);
    for (int32_t cy = s.y0; cy < s.y1; ++cy)
        rows[cy + kGridLimit] += uint32_t(s.x1 - s.x0);
    if (s.y0 >= s.y1 || s.x0 >= s.x1)
        return;
    for (int32_t cx = s.x0; cx + 1 < s.x1; ++cx)
        ++columnCrossings[cx + kGridLimit];
    for (int32_t cy = s.y0; cy + 1 < s.y1; ++cy)
        ++rowCrossings[cy + kGridLimit];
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

inline uint8_t ToByte(float v)
{
    const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return uint8_t(c * 255.0f + 0.5f);
}
} // namespace UI
