/*
 * Ties a billboard to the shared batch manager while it is in a scene, and draws it alone or in
 * merged runs. Registering gives a manager index, and the renderer joins the group kept under that
 * index. The batch material comes from the group on joining, from RefreshGroups or from
 * UpdateRenderer; while it is null, Render draws nothing and CanBatch refuses. UpdateTransformInfo
 * reduces the transform to two scales and one angle, which the draw paths read later. The asset
 * reports its deletion and bounds changes through the embedded user node.
 */
#include "engine/gfx/renderers/BillboardRenderer.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/RenderNode.h"
#include "engine/gfx/renderers/BillboardBatchManager.h"

#include <cmath>
#include <map>

namespace
{
// Members point at the sentinel inside this object, so a group must stay at one address; a copy's
// sentinel would still point into the original's list, hence the deleted copies.
struct BillboardGroup
{
    // Circular list with a sentinel whose owner is null.
    BillboardRenderer::GroupLink renderers;
    Nuvra::Material* material = nullptr;
    // Tells "the manager was asked and has no material" from "not asked yet", as both leave the
    // pointer null.
    bool materialKnown = false;
    BillboardGroup() { renderers.previous = renderers.next = &renderers; }
    BillboardGroup(const BillboardGroup&) = delete;
    BillboardGroup& operator=(const BillboardGroup&) = delete;
    bool Empty() const { return renderers.next == &renderers; }
};

std::map<int, BillboardGroup>& Groups()
{
    // Map nodes keep their address when other groups are inserted or erased, which the links into
    // each sentinel rely on.
    static std::map<int, BillboardGroup> groups;
    return groups;
}

void UnlinkGroup(BillboardRenderer::GroupLink& link)
{
    // A null next marks a link that is in no group, so unlinking twice does nothing.
    if (link.next == nullptr)
        return;
    link.previous->next = link.next;
    link.next->previous = link.previous;
    link.previous = link.next = nullptr;
}
} // namespace

BillboardRenderer::BillboardRenderer(MemLabel label, ObjectCreationMode mode)
    : Renderer(kRendererBillboard, label, mode),
      m_Billboard(0),
      m_CachedAsset(nullptr),
      m_Registered(false),
      m_Index(-1),
      m_BatchMaterial(nullptr),
      m_WidthScale(1.0f),
      m_HeightScale(1.0f),
      m_Angle(0.0f),
      m_InstanceValue(0.0f)
{
    m_CastShadows = kShadowCastingOff;
    m_ReceiveShadows = false;
    m_LightProbeUsage = 0;
    m_ReflectionProbeUsage = 0;
    // Only wires up the callback; the node joins an asset's user list in UpdateCachedAsset.
    m_AssetUser.owner = this;
    m_AssetUser.notify = &NotifyFromAsset;
    m_GroupLink.owner = this;
}

// Both nodes are embedded in this object, so they must leave their lists before its memory goes,
// or the neighbours would point at freed memory.
BillboardRenderer::~BillboardRenderer()
{
    BillboardAsset::RemoveUser(m_AssetUser);
    UnlinkGroup(m_GroupLink);
}

void BillboardRenderer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Renderer::kClassID, &Renderer::RegisterClassRecord, "BillboardRenderer",
                          int32_t(sizeof(BillboardRenderer)), &ProduceObjectOfClass<BillboardRenderer>, false);
}

void BillboardRenderer::CleanupClass()
{
    // Groups with members stay, because those members still link to the sentinel stored in the
    // map.
    for (auto it = Groups().begin(); it != Groups().end();)
        it = it->second.Empty() ? Groups().erase(it) : std::next(it);
}

void BillboardRenderer::NotifyFromAsset(void* owner, const MessageIdentifier& message)
{
    auto* renderer = static_cast<BillboardRenderer*>(owner);
    // Messages are told apart by address, not by content. After a deletion the cached pointer must
    // not be read again, and UpdateLocalAABB falls back to a zero box.
    if (&message == &kOnDidDeleteBillboard)
        renderer->m_CachedAsset = nullptr;
    else if (&message == &kOnDidModifyBillboardBounds)
        renderer->TransformChanged();
}

void BillboardRenderer::CleanupBeforeDestroy()
{
    BillboardAsset::RemoveUser(m_AssetUser);
    Renderer::CleanupBeforeDestroy();
    if (m_Registered)
    {
        UnregisterFromBatchManager();
        m_Registered = false;
    }
}

void BillboardRenderer::UpdateCachedAsset()
{
    BillboardAsset* asset = PPtr<BillboardAsset>(m_Billboard).Get();
    if (asset != m_CachedAsset)
    {
        // The single user node has to leave the old asset's list before it can join the new one.
        // When the asset is unchanged, the node stays where it is.
        BillboardAsset::RemoveUser(m_AssetUser);
        m_CachedAsset = asset;
        if (asset != nullptr)
            asset->AddUser(m_AssetUser);
    }
}

void BillboardRenderer::OnAfterLoad(int mode)
{
    Renderer::OnAfterLoad(mode);
    UpdateCachedAsset();
    if (m_Registered)
    {
        // Removal goes by the stored m_Index, so it still releases the old entry although
        // m_Billboard may already name another asset. Registering then picks up the new index and
        // group.
        UnregisterFromBatchManager();
        RegisterWithBatchManager();
        BoundsChanged();
    }
}

void BillboardRenderer::SetBillboard(int32_t assetID)
{
    m_Billboard = assetID;
    OnAfterLoad(1);
    TransformChanged();
}

void BillboardRenderer::TransferFields(Transfer& transfer)
{
    Renderer::TransferFields(transfer);
    TransferPPtr(transfer, "m_Billboard", "PPtr<BillboardAsset>", m_Billboard, 1);
}

int32_t BillboardRenderer::GetMaterial(int) const
{
    return m_BatchMaterial != nullptr ? m_BatchMaterial->GetInstanceID() : 0;
}

void BillboardRenderer::RegisterWithBatchManager()
{
    // An index of -1 means the manager gave no entry; the renderer then stays outside any group
    // and has no material.
    m_Index = GetBillboardBatchManager().AddBillboard(m_Billboard);
    if (m_Index == -1)
        return;
    BillboardGroup& group = Groups()[m_Index];
    // A group that was already refreshed supplies its material at once, since RefreshGroups skips
    // it while the material is unchanged. In a new group the member waits for the next refresh.
    m_BatchMaterial = group.materialKnown ? group.material : nullptr;
    UnlinkGroup(m_GroupLink);
    // Inserts at the tail, between the last member and the sentinel. In an empty group both
    // neighbours are the sentinel itself, so no special case is needed.
    m_GroupLink.previous = group.renderers.previous;
    m_GroupLink.next = &group.renderers;
    group.renderers.previous->next = &m_GroupLink;
    group.renderers.previous = &m_GroupLink;
}

void BillboardRenderer::UnregisterFromBatchManager()
{
    if (m_Index == -1)
        return;
    // Leaving the group first keeps RefreshGroups from handing a material to a renderer without an
    // index. A non-null m_BatchMaterial thus implies a valid m_Index.
    UnlinkGroup(m_GroupLink);
    GetBillboardBatchManager().RemoveBillboard(m_Index);
    m_Index = -1;
    m_BatchMaterial = nullptr;
}

void BillboardRenderer::RefreshGroups()
{
    std::map<int, BillboardGroup>& groups = Groups();
    // Empty groups go first, so the manager is not asked about indices that no renderer here uses.
    for (auto it = groups.begin(); it != groups.end();)
        it = it->second.Empty() ? groups.erase(it) : std::next(it);
    for (auto& [index, group] : groups)
    {
        Nuvra::Material* material = GetBillboardBatchManager().GetBatchMaterial(index);
        // Members are walked only when the material changed or was never fetched, so an unchanged
        // group costs one query.
        if (group.materialKnown && material == group.material)
            continue;
        group.material = material;
        group.materialKnown = true;
        for (GroupLink* link = group.renderers.next; link != &group.renderers; link = link->next)
            link->owner->m_BatchMaterial = material;
    }
}

int BillboardRenderer::GetGroupCount()
{
    return int(Groups().size());
}

void BillboardRenderer::AddToScene()
{
    Renderer::AddToScene();
    // Tested after the base call, which decides the scene handle. m_Registered becomes true even
    // when the manager returned -1, so a later OnAfterLoad tries again with the new asset.
    if (m_SceneHandle != kInvalidSceneHandle && !m_Registered)
    {
        RegisterWithBatchManager();
        m_Registered = true;
    }
}

void BillboardRenderer::RemoveFromScene()
{
    Renderer::RemoveFromScene();
    if (m_SceneHandle == kInvalidSceneHandle && m_Registered)
    {
        UnregisterFromBatchManager();
        m_Registered = false;
    }
}

void BillboardRenderer::UpdateRenderer()
{
    Renderer::UpdateRenderer();
    // Asks the manager directly, without waiting for the next group refresh.
    m_BatchMaterial = m_Registered && m_Index != -1 ? GetBillboardBatchManager().GetBatchMaterial(m_Index) : nullptr;
}

void BillboardRenderer::UpdateLocalAABB()
{
    if (m_CachedAsset == nullptr)
    {
        m_TransformInfo.localAABB = AABB::zero;
        return;
    }
    const float w = m_CachedAsset->width;
    const float h = m_CachedAsset->height;
    // The depth extent equals the width extent, so a centred quad of that width fits at any
    // heading. With width 2, height 4 and bottom -1, the centre is y = 1 and the extent (1, 2, 1),
    // spanning y from -1 to 3.
    m_TransformInfo.localAABB =
        AABB(Vector3f(0.0f, m_CachedAsset->bottom + h * 0.5f, 0.0f), Vector3f(w * 0.5f, h * 0.5f, w * 0.5f));
}

void BillboardRenderer::UpdateTransformInfo()
{
    // Copied before the base call, so the test below sees the state on entry whatever that call
    // does to the flag.
    const bool transformDirty = m_TransformDirty;
    Renderer::UpdateTransformInfo();
    if (!transformDirty)
        return;
    const Nuvra::Transform* transform = GetTransformPtr();
    if (transform == nullptr)
        return;
    const Quaternionf rotation = transform->GetRotation();
    const Vector3f scale = transform->GetWorldScaleLossy();
    const Vector3f position = transform->GetPosition();
    m_WidthScale = scale.x;
    m_HeightScale = scale.y;
    const float twoPi = 6.2831855f;
    const float angle = QuaternionToEuler(rotation).y;
    // Wraps the angle into one turn, negative values included: -1.5708 / twoPi floors to -1,
    // giving 4.7124, and 7.0 gives about 0.7168.
    m_Angle = angle - std::floor(angle / twoPi) * twoPi;
    Matrix4x4f matrix;
    // Replaces the full world matrix with one that has no rotation, as the heading travels
    // separately in m_Angle. The x scale serves for z too, keeping the box's footprint square; the
    // transform's z scale is ignored.
    matrix.SetScale(Vector3f(m_WidthScale, m_HeightScale, m_WidthScale));
    matrix.SetPosition(position);
    m_TransformInfo.worldMatrix = matrix;
    m_TransformInfo.worldAABB = TransformAABB(m_TransformInfo.localAABB, matrix);
}

void BillboardRenderer::Render(int, const ChannelMap& channels)
{
    if (m_BatchMaterial == nullptr)
        return;
    BillboardBatchManager& manager = GetBillboardBatchManager();
    manager.ApplyProperties(m_CustomProperties);
    manager.DrawSingle(channels, m_Index, 1.0f, 1.0f, m_Angle, m_InstanceValue);
}

void BillboardRenderer::RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels)
{
    if (count <= 0)
        return;
    DynamicArray<BillboardBatchEntry> entries(kMemRenderer);
    entries.Reserve(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        BillboardBatchEntry& entry = entries.EmplaceBack();
        // The casts are unchecked, so every node must hold a BillboardRenderer. The const_cast
        // only satisfies the entry type; RenderBatched does not modify the renderer.
        entry.renderer = const_cast<BillboardRenderer*>(
            static_cast<const BillboardRenderer*>(static_cast<const Renderer*>(nodes[i].renderer)));
        entry.position = nodes[i].worldMatrix.GetPosition();
    }
    RenderBatched(entries.data(), count, channels, true);
}

void BillboardRenderer::RenderBatched(const BillboardBatchEntry* entries, int count, const ChannelMap& channels,
                                      bool merge)
{
    if (count <= 0)
        return;
    BillboardBatchManager& manager = GetBillboardBatchManager();
    // Applied once for the whole call, from the first entry, so the entries should share their
    // custom properties.
    manager.ApplyProperties(entries[0].renderer->GetCustomProperties());
    int first = 0;
    while (first < count)
    {
        int end = first;
        int indices = 0;
        int vertices = 0;
        while (end < count)
        {
            const BillboardData data = manager.GetEntryData(entries[end].renderer->m_Index);
            indices += data.indexCount;
            vertices += data.vertexCount;
            ++end;
            // The limits are tested after adding, so a run takes at least one entry and the loop
            // advances. With 6 indices and 4 vertices each, the run ends after 5334 entries, at
            // 32004 indices. Without merge it ends after one.
            if (!merge || indices > kMaxRunIndices || vertices > kMaxRunVertices)
                break;
        }
        if (end - first == 1)
        {
            const BillboardRenderer& one = *entries[first].renderer;
            manager.DrawSingle(channels, one.m_Index, 1.0f, 1.0f, one.m_Angle, one.m_InstanceValue);
        }
        else if (manager.BeginBatch(entries[first].renderer->m_BatchMaterial, channels))
        {
            for (int i = first; i < end; ++i)
            {
                const BillboardRenderer& r = *entries[i].renderer;
                const Vector3f& p = entries[i].position;
                manager.AddInstance(r.m_Index, p.x, p.y, p.z, r.m_WidthScale, r.m_HeightScale, r.m_Angle,
                                    r.m_InstanceValue);
            }
            manager.FlushBatch();
        }
        first = end;
    }
}
