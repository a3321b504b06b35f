// What the batch generation passes on: where it stands in the draw order, the sub-batches and
// material batches it found over a part of it, the jobs' draw slots, and the jobs' elements in
// draw order as the generation reads them.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/ui/canvas/CanvasBatchTypes.h"
#include "engine/ui/canvas/batching/BatchRecords.h"

#include <cstdint>
#include <vector>

namespace UI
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

// What the generation found over a part of the draw order: its material batches (their first
// sub-batches counted in the part) and sub-batches, and the totals after it.
struct GeneratedPart
{
    std::vector<MaterialBatch> materialBatches;
    std::vector<SubBatchSpan> subBatches;
    GenerationTotals after;
};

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
} // namespace UI
