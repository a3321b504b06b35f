/*
 * Makes a matching pair for skinning: an avatar whose nodes carry name hashes, and a mesh whose
 * bones carry the same hashes. Both sides hash "n<i>" with PathID, and that shared spelling is
 * what ties mesh bone b to avatar node b + 1. A mesh of B bones therefore needs an avatar of at
 * least B + 1 nodes for each bone to find its node.
 */
#include "tools/animation/SkinnedFixtures.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/mesh/Mesh.h"
#include "tools/animation/AnimationFixtures.h"

#include <algorithm>
#include <string>
#include <vector>

namespace animationfixtures
{

quorvin::AvatarConstant* BuildNamedChainAvatar(uint32_t nodes, quorvin::memory::Allocator& allocator)
{
    quorvin::AvatarConstant* avatar = BuildGenericAvatar(nodes, allocator);
    uint32_t* names = quorvin::memory::NewArray<uint32_t>(allocator, nodes);
    for (uint32_t i = 0; names != nullptr && i < nodes; ++i)
        names[i] = PathID(i == 0 ? "" : ("n" + std::to_string(i)).c_str());
    avatar->m_SkeletonNameIDArray.m_Data.Set(names);
    // The count follows the allocation: without a name array it is 0, so a reader bounded by it
    // never touches the null data.
    avatar->m_SkeletonNameIDArray.m_Count = names != nullptr ? nodes : 0;
    return avatar;
}

// Expects at least one bone, since bone indices are clamped to bones - 1. Indices are 16-bit, so
// at most 32768 rings of two vertices fit.
Mesh* BuildSkinnedColumnMesh(uint32_t bones, uint32_t rings)
{
    auto* mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<BoneInfluence> weights;
    std::vector<uint16_t> indices;
    const float height = float(bones);
    for (uint32_t r = 0; r < rings; ++r)
    {
        // Rings are spread evenly, both ends included: 2 bones and 5 rings give y = 0, 0.5, 1,
        // 1.5, 2. A single ring sits at 0, which avoids dividing by zero.
        const float y = rings > 1 ? height * float(r) / float(rings - 1) : 0.0f;
        // Between bone b (at y = b) and bone b + 1.
        const int32_t below = std::min(int32_t(y), int32_t(bones) - 1);
        const int32_t above = std::min(below + 1, int32_t(bones) - 1);
        // With 2 bones, y = 0.5 weights bones 0 and 1 by half each. At y = 1.5 both indices clamp
        // to bone 1, so t is 0 and that bone takes the full weight.
        const float t = above == below ? 0.0f : y - float(below);
        for (int side = 0; side < 2; ++side)
        {
            positions.emplace_back(side == 0 ? -0.1f : 0.1f, y, 0.0f);
            normals.emplace_back(0.0f, 0.0f, -1.0f);
            weights.push_back(BoneInfluence{{1.0f - t, t, 0.0f, 0.0f}, {below, above, 0, 0}});
        }
        if (r + 1 < rings)
        {
            // v and v + 1 are this ring's left and right vertices, v + 2 and v + 3 those of the
            // ring above; the last ring has none above and starts no quad.
            const uint16_t v = uint16_t(r * 2);
            const uint16_t quad[] = {v, uint16_t(v + 2), uint16_t(v + 3), v, uint16_t(v + 3), uint16_t(v + 1)};
            indices.insert(indices.end(), quad, quad + 6);
        }
    }
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetBoneWeights(weights.data(), uint32_t(weights.size()));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetSubMeshIndices16(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
    std::vector<Matrix4x4f> bind(bones);
    for (uint32_t b = 0; b < bones; ++b)
        bind[b].SetTranslate(Vector3f(0.0f, -float(b), 0.0f));
    mesh->SetBindposes(bind.data(), bones);
    mesh->GetBoneNameHashes().clear();
    for (uint32_t b = 0; b < bones; ++b)
        mesh->GetBoneNameHashes().push_back(PathID(("n" + std::to_string(b + 1)).c_str()));
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace animationfixtures
