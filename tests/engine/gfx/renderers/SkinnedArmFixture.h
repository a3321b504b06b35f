// A skinned arm made in code: a strip of quads along x from 0 to 2 (width 0.4 in y), two bones at
// x = 0 and x = 1 with their bind poses, vertices left of x = 0.8 on bone 0, right of 1.2 on bone 1
// and blended between; normals (0, 0, -1) and one texture coordinate set. Optionally one
// blend-shape channel "bulge" (its name hash the CRC-32 of the name) of one frame (full weight
// 100) that moves every vertex by (0, 0, -1).
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/gfx/mesh/Mesh.h"

#include <vector>

inline constexpr int kArmSegments = 10;

inline Mesh* MakeSkinnedArm(bool withBlendShape)
{
    auto* mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<BoneInfluence> weights;
    std::vector<uint16_t> indices;
    for (int i = 0; i <= kArmSegments; ++i)
    {
        const float x = 2.0f * float(i) / float(kArmSegments);
        const float t = x <= 0.8f ? 0.0f : x >= 1.2f ? 1.0f : (x - 0.8f) / 0.4f;
        for (int side = 0; side < 2; ++side)
        {
            positions.emplace_back(x, side == 0 ? -0.2f : 0.2f, 0.0f);
            normals.emplace_back(0.0f, 0.0f, -1.0f);
            uvs.emplace_back(x / 2.0f, float(side));
            weights.push_back(BoneInfluence{{1.0f - t, t, 0.0f, 0.0f}, {0, 1, 0, 0}});
        }
        if (i < kArmSegments)
        {
            const uint16_t v = uint16_t(i * 2);
            const uint16_t quad[] = {v, uint16_t(v + 1), uint16_t(v + 3), v, uint16_t(v + 3), uint16_t(v + 2)};
            indices.insert(indices.end(), quad, quad + 6);
        }
    }
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetBoneWeights(weights.data(), uint32_t(weights.size()));
    if (withBlendShape)
    {
        BlendShapeData& shapes = mesh->GetWritableBlendShapes();
        MeshBlendShapeChannel channel;
        channel.name = "bulge";
        channel.nameHash = CRC32Finish(CRC32Update(CRC32Init(), "bulge", 5));
        channel.frameIndex = 0;
        channel.frameCount = 1;
        shapes.channels.push_back(channel);
        shapes.fullWeights.push_back(100.0f);
        MeshBlendShape shape;
        shape.firstVertex = 0;
        shape.vertexCount = uint32_t(positions.size());
        shapes.shapes.push_back(shape);
        for (uint32_t v = 0; v < positions.size(); ++v)
            shapes.vertices.push_back(BlendShapeVertex{Vector3f(0, 0, -1), Vector3f(0, 0, 0), Vector3f(0, 0, 0), v});
    }
    // With bone weights set first, the channels added now take the skinned stream layout.
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetUv(0, uvs.data(), uint32_t(uvs.size()));
    mesh->SetSubMeshIndices16(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
    Matrix4x4f bind[2];
    bind[0].SetIdentity();
    bind[1].SetTranslate(Vector3f(-1, 0, 0));
    mesh->SetBindposes(bind, 2);
    mesh->RecalculateBounds();
    return mesh;
}
