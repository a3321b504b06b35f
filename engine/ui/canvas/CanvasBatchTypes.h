// The records of canvas batching: a canvas's instructions (one per renderer slot or nested-canvas
// marker, written on the main thread), the elements the batching jobs build from them, the draw
// elements of the geometry job, and the resulting material batches and sub-batches (one draw call
// each). Plain data; who may touch what when is told in CanvasBatcher.h.
#pragma once

#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/GfxDeviceTypes.h"

#include <cstdint>

class PropertyBlock;
class SharedMeshData;

namespace UI
{
constexpr int kMaxCanvasMaterialSlots = 5;
// Vertices a sub-batch may hold: its indices are 16-bit, relative to its base vertex.
constexpr int kMaxSubBatchVertices = 0xFFFF;

// The fields of a mesh's submesh record that the batcher reads.
struct CanvasSubmesh
{
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

inline Matrix4x4f CanvasIdentityMatrix()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// Rectangles as (min x, min y, -max x, -max y) ("A") and (max x, max y, -min x, -min y) ("B"):
// two rectangles overlap strictly when every lane of one's B exceeds the other's A.
struct CanvasRect4
{
    float v[4];
};

struct CanvasInstruction
{
    int32_t materials[kMaxCanvasMaterialSlots] = {};
    CanvasSubmesh submeshes[kMaxCanvasMaterialSlots] = {};
    int32_t slotCount = 0;
    // Texture instance ID (sorting and batching) and the device texture bound as "_MainTex".
    int32_t texture = 0;
    uint32_t deviceTexture = 0;
    // One reference held by the instruction; null for none.
    SharedMeshData* mesh = nullptr;
    int32_t instructionIndex = 0;
    Matrix4x4f matrix = CanvasIdentityMatrix();
    MinMaxAABB localBounds;
    MinMaxAABB canvasBounds;
    CanvasRect4 rectA = {};
    CanvasRect4 rectB = {};
    ColorRGBAf color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    float inheritedAlpha = 1.0f;
    // x, y, width, height in canvas space.
    float clipRect[4] = {};
    uint8_t alphaTexture = 0;
    uint8_t clip = 0;
    uint8_t marker = 0;
    uint8_t flat = 1;
    uint8_t culled = 0;

    // Canvas bounds from the local bounds and the matrix; rects A and B and the flat flag from them.
    void UpdateCanvasBounds();
};

struct BatchElement
{
    int32_t material;
    int32_t texture;
    uint32_t deviceTexture;
    int32_t elementIndex;
    SharedMeshData* mesh;
    CanvasSubmesh submesh;
    Matrix4x4f matrix;
    MinMaxAABB canvasBounds;
    ColorRGBAf color;
    float inheritedAlpha;
    float clipRect[4];
    uint8_t alphaTexture;
    uint8_t clip;
    uint8_t marker;
    uint8_t flat;
    uint8_t culled;
    uint8_t valid;
    CanvasRect4 rectA;
    CanvasRect4 rectB;
};

struct DrawElement
{
    SharedMeshData* mesh;
    int32_t firstVertex;
    int32_t vertexCount;
    int32_t firstIndexByte;
    int32_t indexCount;
    Matrix4x4f matrix;
    ColorRGBAf color;
    int32_t baseVertex;
    // 0 for a nested-canvas placeholder.
    uint8_t enabled;
};

struct SubBatch
{
    // Created on first use, kept and reused by later batchings of the canvas.
    PropertyBlock* properties = nullptr;
    DrawBuffersRange range = {-1, 0, 0, 0, 0, 0, 0};
};

struct MaterialBatch
{
    // 1: draw the next child canvas here.
    int32_t marker = 0;
    int32_t material = 0;
    int32_t firstSubBatch = 0;
    int32_t subBatchCount = 0;
};
} // namespace UI
