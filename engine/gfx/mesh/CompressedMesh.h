// `CompressedMesh`: the quantized, bit-packed form of a mesh's vertices, bone weights and
// indices that a mesh stored with a compression level above 0 keeps in its record
// ("m_CompressedMesh"). `Encode` fills it from a mesh with the bit sizes of a level;
// `Decode` rebuilds the mesh's vertex channels, bone weights and 16-bit indices, and refuses a
// record whose streams are shorter than their counts imply ("Corrupt compressed mesh", the mesh
// unchanged).
#pragma once

#include "engine/gfx/mesh/PackedBitVector.h"

#include <cstdint>

class Mesh;
class Transfer;

// Bit sizes of one compression level; -1 everywhere for level 0 and unknown levels.
struct MeshCompressionSettings
{
    int positions;
    int normals;
    int uvs;
    int colors;
};
MeshCompressionSettings GetMeshCompressionSettings(int level);

struct CompressedMesh
{
    PackedBitVector vertices;
    PackedBitVector uv;
    PackedBitVector normals;
    PackedBitVector tangents;
    PackedBitVector weights;
    PackedBitVector normalSigns;
    PackedBitVector tangentSigns;
    PackedBitVector floatColors;
    PackedBitVector boneIndices;
    PackedBitVector triangles;
    uint32_t uvInfo = 0;

    void Encode(const Mesh& mesh, const MeshCompressionSettings& settings);
    // False (reported, mesh unchanged) for a corrupt record.
    bool Decode(Mesh& mesh) const;
    // The item counts of the streams agree with the vertex count.
    bool IsConsistent() const;
    void TransferFields(Transfer& transfer);
};
