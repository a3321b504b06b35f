// The vertex layout of a dynamic batch and the copy of mesh vertices into it. A batch vertex
// holds, in stream 0 and in this order, the channels of the batch's mask that the meshes have:
// position (3 floats), normal (3 floats), colour and texture coordinates 0 to 3 (each in the
// meshes' own format and dimension), tangent (4 floats). Plain functions; any thread.
#pragma once

#include <cstdint>

class Matrix4x4f;
struct MeshChannelData;
struct VertexChannelsLayout;

// Fills `out` (cleared first) for the channels of `channelMask` present in `meshChannels`;
// answers the stride in bytes.
int BuildBatchVertexLayout(uint32_t channelMask, const VertexChannelsLayout& meshChannels, VertexChannelsLayout& out);

// Writes `count` vertices from `firstVertex` of the mesh in the batch layout of `channelMask`,
// positions transformed by `matrix`, normals and tangents (when in the mask) by its 3x3 part
// (normals by the inverse transpose when the flags carry that bit). The caller has checked the
// range against the mesh's vertex count. Answers the bytes written.
int CopyBatchMeshVertices(void* destination, const Matrix4x4f& matrix, const MeshChannelData& mesh, int firstVertex,
                          int count, uint32_t channelMask, uint32_t transformFlags);

// Shape instances. A template is a shape's vertices (position and texture coordinates, the
// sprite layout) and its 16-bit indices, which count from the template's first vertex; the memory
// it names is the shape's own and outlives the frames that draw it. 80 bytes.
struct SpriteVertex;
struct ShapeInstanceTemplate
{
    const SpriteVertex* vertices;
    const uint16_t* indices;
    int32_t vertexCount;
    int32_t indexCount;
    uint32_t reserved[14];
};
static_assert(sizeof(ShapeInstanceTemplate) == 80);

// One instance takes 8 words: the template's index, the 32-bit colour, and the 2x3 placement
// (a, b, c, d, tx, ty as floats): x' = a x + c y + tx, y' = b x + d y + ty, z unchanged.
constexpr int kShapeInstanceWords = 8;
struct ShapeInstance
{
    uint32_t templateIndex;
    uint32_t color;
    float placement[6];
};
static_assert(sizeof(ShapeInstance) == kShapeInstanceWords * 4);

// The vertices and indices the instances of `instanceWords` words write (words past the last
// whole instance are not an instance). False when an instance names a template outside the
// `templateCount` given, or a template lacks the memory of its counts or has an index outside
// its own vertices: then none of the instances can be written.
bool CountShapeInstances(const ShapeInstanceTemplate* templates, int templateCount, const uint32_t* instances,
                         int instanceWords, int64_t& vertexCount, int64_t& indexCount);

// Writes the instances that `CountShapeInstances` accepted: each its template's vertices in the
// sprite vertex layout of the flags (24, 36 or 52 bytes, written `stride` bytes apart), its
// position placed and its colour set, and its indices offset by `baseVertex` plus the vertices
// of the instances before it. Answers the number of instances written.
int WriteShapeInstances(void* vertices, int stride, uint16_t* indices, int baseVertex,
                        const ShapeInstanceTemplate* templates, const uint32_t* instances, int instanceWords,
                        bool withNormal, bool withTangent);
