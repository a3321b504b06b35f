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
