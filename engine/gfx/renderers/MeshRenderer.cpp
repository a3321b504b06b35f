/*
 * Keeps a mesh ID together with the live mesh it resolves to, and draws that mesh. Setting an ID
 * and finishing a load both lead to `CacheMesh`, which swaps the cached pointer, marks the bounds
 * stale and moves the link in the mesh's user list. Through that link the mesh reports changes and
 * its own deletion. Bounds and single draws work from the cached pointer, while batches go to
 * `RenderMeshNodeBatch`.
 */
#include "engine/gfx/renderers/MeshRenderer.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/renderers/RenderNode.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/renderers/RenderMeshNodeBatch.h"
#include "engine/gfx/mesh/DrawUtil.h"

#include <algorithm>
#include <limits>

MeshRenderer::MeshRenderer(MemLabel label, ObjectCreationMode mode)
    : Renderer(kRendererMesh, label, mode),
      m_Mesh(nullptr),
      m_MeshID(0),
      m_AdditionalVertexStreams(0),
      m_BatchingDisabled(false),
      m_StaticBatchIndex(0),
      m_StaticBatchFirst(0)
{
    // Stored as a `MeshRenderer*`, the same type `NotifyFromMesh` casts back to; the two must
    // change together.
    m_MeshUser.owner = this;
    m_MeshUser.notify = &NotifyFromMesh;
}

MeshRenderer::~MeshRenderer()
{
    // Repeats the unlinking of `CleanupBeforeDestroy`, so destruction without that call leaves no
    // dangling node either.
    Mesh::RemoveObjectUser(m_MeshUser);
}

void MeshRenderer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Renderer::kClassID, &Renderer::RegisterClassRecord, "MeshRenderer",
                          int32_t(sizeof(MeshRenderer)), &ProduceObjectOfClass<MeshRenderer>, false);
}

void MeshRenderer::CleanupBeforeDestroy()
{
    // Unlinking first keeps mesh notifications from reaching a renderer whose base part is already
    // cleaned up.
    Mesh::RemoveObjectUser(m_MeshUser);
    Renderer::CleanupBeforeDestroy();
}

void MeshRenderer::OnAfterLoad(int mode)
{
    Renderer::OnAfterLoad(mode);
    UpdateCachedMesh();
}

void MeshRenderer::TransferFields(Transfer& transfer)
{
    Renderer::TransferFields(transfer);
    TransferPPtr(transfer, "m_AdditionalVertexStreams", "PPtr<Mesh>", m_AdditionalVertexStreams, 1);
}

void MeshRenderer::NotifyFromMesh(void* owner, const MessageIdentifier& message, Mesh&)
{
    MeshRenderer* renderer = static_cast<MeshRenderer*>(owner);
    if (&message == &kOnDidModifyMeshDelete)
    {
        // The mesh ID stays: a later `UpdateCachedMesh` finds whatever then answers it.
        renderer->m_Mesh = nullptr;
        return;
    }
    if (&message == &kOnDidModifyMeshBounds || &message == &kOnDidModifyMesh)
    {
        // The local box lives in `m_TransformInfo`, so new mesh bounds make that data stale even
        // when the object has not moved.
        renderer->m_TransformDirty = true;
        renderer->BoundsChanged();
    }
}

void MeshRenderer::SetSharedMesh(int32_t meshID)
{
    m_MeshID = meshID;
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh()
{
    CacheMesh(PPtr<Mesh>(m_MeshID).Get());
}

void MeshRenderer::CacheMesh(Mesh* mesh)
{
    // Setting the same mesh again keeps the subset indices, the user link and the bounds as they
    // are.
    if (mesh == m_Mesh)
        return;
    // Subset indices number the submeshes of the former mesh. With no mesh cached, as on the first
    // resolve after loading, indices already present are kept.
    if (m_Mesh != nullptr)
        ClearSubsetIndices();
    m_Mesh = mesh;
    m_TransformDirty = true;
    BoundsChanged();
    // One node serves one user list at a time, so it leaves the old list before joining the new
    // one. On the first call it is not linked yet.
    Mesh::RemoveObjectUser(m_MeshUser);
    if (mesh != nullptr)
        mesh->AddObjectUser(m_MeshUser);
}

Mesh* MeshRenderer::GetAdditionalVertexStreams() const
{
    return PPtr<Mesh>(m_AdditionalVertexStreams).Get();
}

int32_t MeshRenderer::GetMeshSortKey() const
{
    return m_Mesh != nullptr ? int32_t(m_Mesh->GetMeshHandle()) : 0;
}

void MeshRenderer::UpdateLocalAABB()
{
    AABB& local = m_TransformInfo.localAABB;
    if (m_Mesh == nullptr)
    {
        local = AABB::zero;
        return;
    }
    local = m_Mesh->GetBounds();
    if (m_SubsetIndices.size() == 0)
        return;
    // The statically batched case apart, so that the common one above stays a few instructions.
    const auto unionOfSubsets = [this, &local]() __attribute__((noinline)) {
        const int submeshCount = m_Mesh->GetSubMeshCount();
        const int slots = GetMaterialCount();
        // An inverted infinite box: the first real box replaces both corners through min and max.
        Vector3f low(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::infinity());
        Vector3f high = -low;
        bool any = false;
        for (int slot = 0; slot < slots; ++slot)
        {
            // The unsigned cast turns a negative index into a huge one, so a single comparison
            // rejects both ends.
            const uint32_t subset = uint32_t(GetSubsetIndex(slot));
            if (subset >= uint32_t(submeshCount))
                continue;
            const AABB& box = m_Mesh->GetSubMesh(int(subset)).localAABB;
            const Vector3f boxLow = box.GetMin();
            const Vector3f boxHigh = box.GetMax();
            low = Vector3f(std::min(low.x, boxLow.x), std::min(low.y, boxLow.y), std::min(low.z, boxLow.z));
            high = Vector3f(std::max(high.x, boxHigh.x), std::max(high.y, boxHigh.y), std::max(high.z, boxHigh.z));
            any = true;
        }
        // Centre and half size: boxes spanning x 0 to 2 and 4 to 6 give low 0 and high 6, so
        // centre 3 and extent 3. If no slot counted, the whole-mesh bounds assigned earlier
        // remain.
        if (any)
            local = AABB((high + low) * 0.5f, (high - low) * 0.5f);
    };
    unionOfSubsets();
}

void MeshRenderer::Render(int subsetIndex, const ChannelMap& channels)
{
    if (m_Mesh == nullptr)
        return;
    if (m_CustomProperties != nullptr)
        ApplyPropertyBlock(GetGfxDevice(), m_CustomProperties);
    // The additional streams are resolved from their ID at each draw, so no pointer to that mesh
    // is kept that could dangle.
    DrawUtil::DrawMesh(channels, *m_Mesh, subsetIndex, GetAdditionalVertexStreams());
}

void MeshRenderer::RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels)
{
    RenderMeshNodeBatch(RenderNodeBatch{nodes, count, true}, channels);
}
