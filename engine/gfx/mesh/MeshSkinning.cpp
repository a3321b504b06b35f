// The skinning data of `Mesh`: influences in the forms the skinning paths want, their device
// buffers, the bone index check and the per-bone bind-space bounds.
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/device/MeshBuffers.h"

#include <algorithm>

namespace
{
// The skin buffer slot and the bytes per vertex of a bones-per-vertex count, or -1.
int SkinKindSlot(int bonesPerVertex)
{
    return bonesPerVertex == 4 ? 0 : bonesPerVertex == 2 ? 1 : bonesPerVertex == 1 ? 2 : -1;
}

// Indexed by the slot from `SkinKindSlot`: a whole `BoneInfluence`, a `BoneInfluence2`, or a
// single int32 bone index.
constexpr size_t kSkinVertexBytes[3] = {32, 16, 4};
} // namespace

// The four-bone form is the stored skin itself; the other two are built from it once and kept in
// the shared data. The pointer aims into those vectors, so it holds only until they are resized or
// released.
const void* Mesh::GetSkinData(int bonesPerVertex)
{
    if (m_Shared->skin.empty())
        return nullptr;
    if (bonesPerVertex == 4)
        return m_Shared->skin.data();
    if (bonesPerVertex == 2)
    {
        // `skin` is not empty here, so an empty `skin2` means the form has not been built yet.
        if (m_Shared->skin2.empty())
        {
            // Filling the cache writes to the shared data, so it must be private first. That may
            // replace `m_Shared`, which is why the result is read through `m_Shared` again below.
            SharedMeshData& shared = GetWritableSharedData();
            shared.skin2.resize(shared.skin.size());
            for (size_t v = 0; v < shared.skin.size(); ++v)
            {
                const BoneInfluence& in = shared.skin[v];
                BoneInfluence2& out = shared.skin2[v];
                // The third and fourth weights are dropped and the first two scaled: 0.5, 0.25,
                // 0.15, 0.1 gives the sum 0.75 and weights of about 0.667 and 0.333.
                const float sum = in.weight[0] + in.weight[1];
                // Both first weights 0: the whole vertex follows the first bone.
                out.weight[0] = sum != 0.0f ? in.weight[0] / sum : 1.0f;
                out.weight[1] = sum != 0.0f ? in.weight[1] / sum : 0.0f;
                out.boneIndex[0] = in.boneIndex[0];
                out.boneIndex[1] = in.boneIndex[1];
            }
        }
        return m_Shared->skin2.data();
    }
    if (bonesPerVertex == 1)
    {
        if (m_Shared->skin1.empty())
        {
            SharedMeshData& shared = GetWritableSharedData();
            shared.skin1.resize(shared.skin.size());
            for (size_t v = 0; v < shared.skin.size(); ++v)
                shared.skin1[v] = shared.skin[v].boneIndex[0];
        }
        return m_Shared->skin1.data();
    }
    return nullptr;
}

VertexBuffer* Mesh::GetSkinBuffer(int bonesPerVertex)
{
    const int slot = SkinKindSlot(bonesPerVertex);
    const void* data = GetSkinData(bonesPerVertex);
    if (slot < 0 || data == nullptr || !IsGfxDeviceCreated())
        return nullptr;
    MeshBuffers buffers;
    // A mesh that yields no index buffer gets no skin buffer either, even if one is cached,
    // because the cache is looked at only after this call.
    if (!GetDrawBuffers(buffers, GetAvailableChannels(), nullptr, 0) || buffers.indexBuffer == nullptr)
        return nullptr;
    VertexBuffer*& cached = m_SkinBuffers[slot];
    if (cached != nullptr)
        return cached;
    GfxDevice& device = GetGfxDevice();
    VertexBuffer* buffer = device.CreateVertexBuffer();
    // The slot stays null on failure, so the next call tries again.
    if (buffer == nullptr)
        return nullptr;
    const size_t bytes = static_cast<size_t>(GetVertexCount()) * kSkinVertexBytes[slot];
    // The influences cover every vertex (a load refuses any other count); never read past them.
    const size_t available = m_Shared->skin.size() * kSkinVertexBytes[slot];
    device.UpdateVertexBuffer(buffer, 0, 0, std::min(bytes, available), data, 0);
    cached = buffer;
    return cached;
}

bool Mesh::CheckBoneIndices(int boneCount)
{
    if (m_LargestBoneIndex == -2)
        return false;
    if (m_LargestBoneIndex >= 0)
        return m_LargestBoneIndex < boneCount;
    // Marked as failed before the scan, so the early return on a negative index leaves -2 behind
    // and later calls fail without scanning. A full scan replaces it with the largest index: 5
    // passes for a `boneCount` of 6 and fails for 5. All four indices count, even those with
    // weight 0.
    m_LargestBoneIndex = -2;
    int32_t largest = 0;
    for (const BoneInfluence& influence : m_Shared->skin)
        for (int32_t index : influence.boneIndex)
        {
            if (index < 0)
                return false;
            largest = std::max(largest, index);
        }
    m_LargestBoneIndex = largest;
    return largest < boneCount;
}

const std::vector<MinMaxAABB>& Mesh::GetBoneBounds()
{
    const std::vector<Matrix4x4f>& bindPoses = m_Shared->bindPose;
    const size_t boneCount = bindPoses.size();
    // The number of boxes doubles as the cache check. Without bind poses both sizes are 0 and the
    // empty list returns with no error.
    if (m_BoneBounds.size() == boneCount)
        return m_BoneBounds;
    if (!CheckBoneIndices(static_cast<int>(boneCount)))
    {
        NUVRA_ERROR_OBJ("Bone influences index is not within the number of bones.", GetInstanceID());
        m_BoneBounds.clear();
        return m_BoneBounds;
    }
    m_BoneBounds.assign(boneCount, MinMaxAABB());
    const std::vector<BoneInfluence>& skin = m_Shared->skin;
    const size_t vertexCount = std::min<size_t>(GetVertexCount(), skin.size());
    if (vertexCount == 0)
        return m_BoneBounds;
    // `CopyPositionsOut` takes no count, so the array covers every vertex of the mesh, even when
    // fewer have influences.
    std::vector<Vector3f> positions(GetVertexCount());
    CopyPositionsOut(positions.data());

    const std::vector<BlendShapeVertex>& shapeVertices = GetBlendShapes().vertices;
    std::vector<Vector3f> lows;
    std::vector<Vector3f> highs;
    if (!shapeVertices.empty())
    {
        lows.assign(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(vertexCount));
        highs = lows;
        // Each offset is added alone to the base position, and the range grows per axis: base x 1
        // with offsets 0.5 and -0.25 gives low 0.75 and high 1.5.
        for (const BlendShapeVertex& shape : shapeVertices)
        {
            if (shape.index >= vertexCount)
                continue;
            const Vector3f moved = positions[shape.index] + shape.vertex;
            Vector3f& low = lows[shape.index];
            Vector3f& high = highs[shape.index];
            low = Vector3f(std::min(low.x, moved.x), std::min(low.y, moved.y), std::min(low.z, moved.z));
            high = Vector3f(std::max(high.x, moved.x), std::max(high.y, moved.y), std::max(high.z, moved.z));
        }
    }
    for (size_t v = 0; v < vertexCount; ++v)
        for (int k = 0; k < 4; ++k)
        {
            // The negated test skips a NaN weight as well as zero and negative ones.
            if (!(skin[v].weight[k] > 0.0f))
                continue;
            // Relies on `CheckBoneIndices` above having accepted every index for `boneCount`.
            const auto bone = static_cast<size_t>(skin[v].boneIndex[k]);
            const Matrix4x4f& pose = bindPoses[bone];
            MinMaxAABB& box = m_BoneBounds[bone];
            if (shapeVertices.empty())
                box.Encapsulate(pose.MultiplyPoint3(positions[v]));
            else
            {
                box.Encapsulate(pose.MultiplyPoint3(lows[v]));
                box.Encapsulate(pose.MultiplyPoint3(highs[v]));
            }
        }
    return m_BoneBounds;
}
