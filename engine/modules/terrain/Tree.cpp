/*
 * Handles the "OnWillRenderObject" message by refreshing wind values in property blocks.
 * OnWillRenderObject picks between two paths: SetupSpeedTreeWind when the wind asset resolves,
 * otherwise a single "_Wind" vector. Trees of one LOD group that name the same asset share the
 * state of one master tree: its phases, its local wind and its update time, with its renderer's
 * block as the source for the others. The three teardown overrides all go through WillBeDestroyed,
 * which must run before the base class's own step.
 */
#include "engine/modules/terrain/Tree.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/BillboardRenderer.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/modules/terrain/TreeInstanceRenderers.h"
#include "engine/modules/terrain/wind/SpeedTreeWindAsset.h"
#include "engine/modules/terrain/wind/WindZone.h"

#include <algorithm>

namespace Nuvra
{
namespace
{
// Accepts a renderer of any class derived from Renderer, and gives null for a null game object, so
// callers test only the result.
Renderer* RendererOf(const GameObject* gameObject)
{
    return gameObject != nullptr ? static_cast<Renderer*>(gameObject->QueryComponentDerivedFrom(Renderer::kClassID))
                                 : nullptr;
}

// The game object's `Tree` (class 193 exactly) when it names `asset`.
Tree* TreeWithAsset(const Renderer& renderer, int32_t asset)
{
    const GameObject* gameObject = renderer.GetGameObjectPtr();
    Tree* tree = gameObject != nullptr ? gameObject->QueryComponentExact<Tree>() : nullptr;
    return tree != nullptr && tree->GetWindAssetID() == asset ? tree : nullptr;
}

// Every renderer of the group's LODs, in order (a renderer listed by two LODs comes twice).
template <class Visit>
void ForEachGroupRenderer(const LODGroup& group, Visit visit)
{
    // Empty (0) and unresolved IDs are skipped. A visitor returning false ends the whole walk, not
    // just the current LOD.
    for (const LOD& lod : group.GetLODs())
        for (const int32_t id : lod.renderers)
            if (Renderer* renderer = id != 0 ? PPtr<Renderer>(id).Get() : nullptr)
                if (!visit(*renderer))
                    return;
}
} // namespace

Tree::Tree(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}

Tree::~Tree() = default;

void Tree::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Component::kClassID, &Component::RegisterClassRecord, "Tree",
                          int32_t(sizeof(Tree)), &ProduceObjectOfClass<Tree>, false);
}

void Tree::InitializeClass()
{
    // The handler's cast to Tree relies on the registration being made under Tree's own class ID.
    RegisterMessage(
        kClassID, kOnWillRenderObject,
        [](Object* receiver, int32_t, MessageData&) { static_cast<Tree*>(receiver)->OnWillRenderObject(); },
        kOnWillRenderObject.parameterType);
}

void Tree::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    TransferPPtr(transfer, "m_SpeedTreeWindAsset", "PPtr<SpeedTreeWindAsset>", m_SpeedTreeWindAsset, 0);
}

void Tree::OnWillRenderObject()
{
    Renderer* renderer = RendererOf(GetGameObjectPtr());
    if (renderer == nullptr)
        return;
    bool enabled = false;
    // An ID of 0 and an ID that no longer resolves both end in the "_Wind" path.
    auto* asset = m_SpeedTreeWindAsset != 0 ? PPtr<SpeedTreeWindAsset>(m_SpeedTreeWindAsset).Get() : nullptr;
    if (asset != nullptr)
        enabled = SetupSpeedTreeWind(*asset);
    else
    {
        Vector4f wind = ComputeWindAtBounds(renderer->GetTransformInfo().worldAABB);
        PropertyBlock& block = renderer->GetOrCreatePropertyBlock();
        // Clearing first drops values an earlier call left, such as full tree wind from before the
        // asset was removed, so "_Wind" is the sole entry.
        block.Clear();
        if ((wind.x != 0 || wind.y != 0 || wind.z != 0 || wind.w != 0) && GetTransformPtr() != nullptr)
        {
            // Only the direction is turned into the tree's space; w passes through unchanged. Calm
            // wind skips the transform, since a zero vector is the same in both spaces.
            const Vector3f local = GetTransform().InverseTransformDirection(Vector3f(wind.x, wind.y, wind.z));
            wind = Vector4f(local.x, local.y, local.z, wind.w);
        }
        static int32_t windID = ShaderPropertyName::NameToID("_Wind");
        const float values[4] = {wind.x, wind.y, wind.z, wind.w};
        block.AddVector(windID, values);
        // The hash is taken after the vector is added, so that it covers the new value.
        block.ComputeHash();
    }
    // Batching is turned off while tree wind is enabled and back on once it isn't, including after
    // the asset is gone.
    if (IsObjectDerivedFrom(renderer, MeshRenderer::kClassID))
        static_cast<MeshRenderer*>(renderer)->SetBatchingDisabled(enabled);
}

bool Tree::SetupSpeedTreeWind(SpeedTreeWindAsset& asset)
{
    Renderer* renderer = RendererOf(GetGameObjectPtr());
    if (renderer == nullptr)
        return false;
    const int32_t firstMaterial = renderer->GetMaterialCount() > 0 ? renderer->GetMaterial(0) : 0;
    const Material* material = firstMaterial != 0 ? PPtr<Material>(firstMaterial).Get() : nullptr;
    // Only the first material decides. Resetting the time to -1 makes the next call with a wind
    // material update again, even at frame time 0.
    if (!MaterialHasTreeWind(material))
    {
        m_LastWindUpdate = -1.0f;
        renderer->ClearPropertyBlock();
        return false;
    }
    const int32_t assetID = asset.GetInstanceID();
    LODGroup* group = renderer->GetLODGroup();
    Tree* master = this;
    if (group != nullptr)
    {
        Tree* found = nullptr;
        // Only plain mesh renderers can supply the master, and the first match in LOD order wins,
        // so each tree of the group arrives at the same one. With no match, as in a group of
        // billboards, this tree serves as its own master.
        ForEachGroupRenderer(*group, [&](Renderer& member) {
            if (member.GetClassID() == MeshRenderer::kClassID)
                found = TreeWithAsset(member, assetID);
            return found == nullptr;
        });
        if (found != nullptr)
            master = found;
    }
    Renderer* masterRenderer = RendererOf(master->GetGameObjectPtr());
    if (masterRenderer == nullptr)
        masterRenderer = renderer;
    PropertyBlock& block = masterRenderer->GetOrCreatePropertyBlock();
    const TimeManager* time = GetTimeManagerPtr();
    const float now = time != nullptr ? float(time->GetCurTime()) : 0.0f;
    const bool billboard = renderer->GetClassID() == BillboardRenderer::kClassID;
    // Further calls at the same frame time, from other cameras or other LODs, reuse the block. If
    // LOD 1's tree runs first at time 2.5, it updates and stamps LOD 0's tree; LOD 0's own call
    // then finds 2.5 and skips.
    if (now != master->m_LastWindUpdate)
    {
        AABB bounds = renderer->GetTransformInfo().worldAABB;
        if (group != nullptr)
        {
            bool any = false;
            Vector3f lo(0, 0, 0), hi(0, 0, 0);
            // Joins the boxes of the group's trees that share the asset, so the wind is sampled
            // for the whole tree whichever LOD draws. On one axis, centres 0 and 3 with extent 1
            // give -1 to 4, hence centre 1.5 and extent 2.5.
            ForEachGroupRenderer(*group, [&](Renderer& member) {
                if (TreeWithAsset(member, assetID) == nullptr)
                    return true;
                const AABB& box = member.GetTransformInfo().worldAABB;
                const Vector3f a = box.m_Center - box.m_Extent, b = box.m_Center + box.m_Extent;
                lo = any ? Vector3f(std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)) : a;
                hi = any ? Vector3f(std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)) : b;
                any = true;
                return true;
            });
            if (any)
                bounds = AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
        }
        const SpeedTreeWind* wind =
            SpeedTreeWindManager::Get().UpdateTreeWind(master->m_WindPhases, master->m_LocalWind, bounds, &asset);
        SetWindProperties(block, false, billboard && master == this, wind, master->m_WindPhases);
        master->m_LastWindUpdate = now;
    }
    // Stays outside the update test, because a tree that skipped the update still needs the
    // master's current values.
    if (master != this)
    {
        // Values and hash as they are (a calm block keeps its empty hash).
        if (renderer->GetClassID() == MeshRenderer::kClassID)
            renderer->GetOrCreatePropertyBlock() = block;
        else if (billboard)
            CopyBillboardWindProperties(renderer->GetOrCreatePropertyBlock(), block);
    }
    if (billboard)
        static_cast<BillboardRenderer*>(renderer)->SetWindPhase(master->m_WindPhases.phases[0]);
    const float* enabled = block.GetFloat(GetWindEnabledPropertyID());
    return enabled != nullptr && *enabled == 1.0f;
}

void Tree::WillBeDestroyed()
{
    // Several teardown hooks can reach this for one tree; the flag keeps the local wind from being
    // released twice.
    if (m_Destroyed)
        return;
    m_Destroyed = true;
    if (const GameObject* gameObject = GetGameObjectPtr())
        if (auto* renderer = gameObject->QueryComponentExact<MeshRenderer>())
        {
            renderer->ClearPropertyBlock();
            renderer->SetBatchingDisabled(false);
        }
    // GetIfExists avoids creating the manager during teardown; without one, the pointer is simply
    // dropped.
    if (m_LocalWind != nullptr)
        if (SpeedTreeWindManager* manager = SpeedTreeWindManager::GetIfExists())
            manager->ReleaseLocalWind(m_LocalWind);
    m_LocalWind = nullptr;
}

void Tree::WillDestroyComponent()
{
    WillBeDestroyed();
    Component::WillDestroyComponent();
}

void Tree::Deactivate(int operation)
{
    // Other kinds of deactivation keep the wind state.
    if (operation == kDeactivateWillDestroyComponent)
        WillBeDestroyed();
    Component::Deactivate(operation);
}

void Tree::CleanupBeforeDestroy()
{
    WillBeDestroyed();
    Component::CleanupBeforeDestroy();
}
} // namespace Nuvra
