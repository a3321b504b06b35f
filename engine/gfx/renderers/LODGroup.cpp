/*
 * Connects an object's levels of detail to the LOD manager and to the scene nodes of the renderers
 * that draw them. Register works out a world point and size, obtains a record index and lets
 * BindRenderers write that index and the level bits into the nodes; Unregister reverses this.
 * m_ManagerIndex holds the state: -1 is unregistered, 0 is registered but disabled, and above 0 is
 * a record of its own. Changing the levels or the enabled flag goes through the same pair, and the
 * manager calls back when it moves a record.
 */
#include "engine/gfx/renderers/LODGroup.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/mesh/MeshTransferUtility.h"
#include "engine/gfx/renderers/LODGroupManager.h"
#include "engine/gfx/renderers/Renderer.h"

#include <algorithm>
#include <cmath>

namespace
{
// A stored PPtr: int32 file ID and int64 path ID.
constexpr size_t kStoredRendererPPtrBytes = 12;
// Height, width and the renderer count of a stored LOD (the old element adds its fade mode).
constexpr size_t kStoredLODBytes = 12;
constexpr uint32_t kTransformChangedScale = 8;

void HandleLODGroupTransformChanged(Nuvra::Object* receiver, int32_t, MessageData& data)
{
    static_cast<LODGroup*>(static_cast<Nuvra::Component*>(receiver))->TransformChanged(data.intValue);
}

void TransferLODRenderers(Transfer& transfer, std::vector<int32_t>& renderers)
{
    TransferVectorField(transfer, "renderers", renderers, 0, 0, kStoredRendererPPtrBytes, false,
                        [](Transfer& t, int32_t& id) {
                            if (!t.BeginField("data", "LODRenderer", 0))
                                return;
                            TransferPPtr(t, "renderer", "PPtr<Renderer>", id);
                            t.EndField();
                        });
}

// Gives null while no scene exists, for a negative handle and for one past the node count, so
// callers skip the node update. The pointer leads into the scene's node array and is meant for
// immediate use, not for keeping.
SceneNode* FindSceneNode(Renderer& renderer)
{
    RendererScene* scene = GetRendererScenePtr();
    const SceneHandle handle = renderer.GetSceneHandle();
    if (scene == nullptr || handle < 0 || handle >= scene->GetNodeCount())
        return nullptr;
    return &scene->GetNodes()[size_t(handle)];
}

const char* GameObjectName(const Nuvra::Component& component)
{
    const Nuvra::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetName() : "";
}
} // namespace

LODGroup::LODGroup(MemLabel label, ObjectCreationMode mode)
    : Component(label, mode),
      m_LocalReferencePoint(0.0f, 0.0f, 0.0f),
      m_Size(1.0f),
      m_FadeMode(kFadeModeNone),
      m_AnimateCrossFading(false),
      m_ManagerIndex(-1),
      m_Enabled(true),
      m_Renderers(label)
{
}

LODGroup::~LODGroup()
{
    // Destroyed while registered (without deactivation): the manager must not keep the group.
    Unregister();
    m_Renderers.ClearDealloc();
}

void LODGroup::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Component::kClassID, &Component::RegisterClassRecord, "LODGroup",
                          int32_t(sizeof(LODGroup)), &ProduceObjectOfClass<LODGroup>, false);
}

void LODGroup::InitializeClass()
{
    RegisterMessage(kClassID, kOnTransformChanged, &HandleLODGroupTransformChanged, kMessageArgumentInt);
}

void LODGroup::OnAfterLoad(int mode)
{
    Component::OnAfterLoad(mode);
    // Taken out first so that nodes bound earlier are cleared through the cached renderers before
    // the current level lists are bound.
    Unregister();
    const Nuvra::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
        Register();
}

void LODGroup::CheckConsistency()
{
    Component::CheckConsistency();
    if (m_LODs.size() > kMaximumLODLevels)
        m_LODs.resize(kMaximumLODLevels);
}

void LODGroup::Reset()
{
    Component::Reset();
    m_LocalReferencePoint = Vector3f(0.0f, 0.0f, 0.0f);
    m_Size = 1.0f;
    m_LODs.clear();
}

void LODGroup::SmartReset()
{
    Component::SmartReset();
    // The three levels are appended, not assigned, so the list ends with exactly three only if it
    // was empty before, as Reset leaves it.
    const float heights[3] = {0.6f, 0.3f, 0.1f};
    for (float height : heights)
    {
        LOD lod;
        lod.screenRelativeHeight = height;
        m_LODs.push_back(lod);
    }
}

void LODGroup::Deactivate(int operation)
{
    Unregister();
    Component::Deactivate(operation);
}

void LODGroup::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    transfer.SetVersion(2);
    TransferVector3f(transfer, "m_LocalReferencePoint", m_LocalReferencePoint, 0x200000);
    TransferField(transfer, "m_Size", m_Size);
    TransferField(transfer, "m_FadeMode", m_FadeMode);
    TransferField(transfer, "m_AnimateCrossFading", m_AnimateCrossFading);
    transfer.Align();
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
    {
        // Stays -1 while no level has been read, so an empty list keeps the m_FadeMode transferred
        // above. Only the first level counts: stored modes 1, 2, 2 give 1 and so
        // kFadeModeSpeedTree, while a first 0 changes nothing.
        int32_t firstFadeMode = -1;
        TransferVectorField(transfer, "m_LODs", m_LODs, 0, 0, kStoredLODBytes + 4, false,
                            [&firstFadeMode](Transfer& t, LOD& lod) {
                                if (!t.BeginField("data", "LODStruct50", 0))
                                    return;
                                int32_t fadeMode = 0;
                                TransferField(t, "screenRelativeHeight", lod.screenRelativeHeight);
                                TransferField(t, "fadeMode", fadeMode);
                                TransferField(t, "fadeTransitionWidth", lod.fadeTransitionWidth);
                                TransferLODRenderers(t, lod.renderers);
                                t.EndField();
                                if (firstFadeMode == -1)
                                    firstFadeMode = fadeMode;
                            });
        if (firstFadeMode == 1)
            m_FadeMode = kFadeModeSpeedTree;
        else if (firstFadeMode == 2)
            m_FadeMode = kFadeModeCrossFade;
    }
    else
    {
        TransferVectorField(transfer, "m_LODs", m_LODs, 0, 0, kStoredLODBytes, false, [](Transfer& t, LOD& lod) {
            if (!t.BeginField("data", "LOD", 0))
                return;
            TransferField(t, "screenRelativeHeight", lod.screenRelativeHeight);
            TransferField(t, "fadeTransitionWidth", lod.fadeTransitionWidth);
            TransferLODRenderers(t, lod.renderers);
            t.EndField();
        });
    }
    TransferField(transfer, "m_Enabled", m_Enabled, 1);
    transfer.Align();
}

// The size follows the largest absolute axis scale, so mirroring does not turn it negative: size 2
// under scale (1, -3, 2) becomes 6. Without a transform the local values serve as world values.
void LODGroup::ComputeWorldPointAndSize(Vector3f& point, float& size) const
{
    const Nuvra::GameObject* gameObject = GetGameObjectPtr();
    const Nuvra::Transform* transform = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
    if (transform == nullptr)
    {
        point = m_LocalReferencePoint;
        size = m_Size;
        return;
    }
    point = transform->TransformPoint(m_LocalReferencePoint);
    const Vector3f scale = transform->GetWorldScaleLossy();
    size = m_Size * std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
}

// Does nothing without a manager. A registered group is taken out first, so a repeated call
// refreshes the record and the bindings, though the index may change.
void LODGroup::Register()
{
    LODGroupManager* manager = GetLODGroupManagerPtr();
    if (manager == nullptr)
        return;
    if (m_ManagerIndex != -1)
        Unregister();
    if (m_Enabled)
    {
        Vector3f point;
        float size;
        ComputeWorldPointAndSize(point, size);
        m_ManagerIndex = manager->AddGroup(*this, point, size);
    }
    else
    {
        // No record is added, but the renderers are still bound to reserved record 0, whose
        // selected mask stays 0 and so matches no level bit.
        m_ManagerIndex = 0;
    }
    BindRenderers();
}

// A renderer listed in several levels gathers one bit for each: listed in levels 0 and 2 it ends
// with mask 1 | 4 = 5. The first group to bind a renderer keeps it; a second group only reports
// the clash.
void LODGroup::BindRenderers()
{
    const size_t lodCount = std::min<size_t>(m_LODs.size(), kMaximumLODLevels);
    for (size_t i = 0; i < lodCount; ++i)
    {
        for (int32_t id : m_LODs[i].renderers)
        {
            Renderer* renderer = dynamic_cast<Renderer*>(PPtrBase::Dereference(id));
            if (renderer == nullptr)
                continue;
            LODGroup* owner = renderer->GetLODGroup();
            if (owner == nullptr)
            {
                renderer->SetLODGroup(this);
                if (SceneNode* node = FindSceneNode(*renderer))
                {
                    // Table 0 is the entry that GetLODDataArrays fills from the global manager.
                    node->lodTableIndex = 0;
                    node->lodGroupIndex = uint16_t(m_ManagerIndex);
                    node->lodMask = 1u << i;
                }
                // Cached even when there is no scene node, because Unregister must still clear the
                // renderer's group pointer.
                m_Renderers.PushBack(renderer);
            }
            else if (owner != this)
            {
                const std::string message =
                    Format("Renderer '%s' is registered with more than one LODGroup ('%s' and '%s').",
                           GameObjectName(*renderer), GameObjectName(*this), GameObjectName(*owner));
                ReportEngineMessage(message.c_str(), 0, __FILE__, 188, 512, renderer->GetInstanceID());
            }
            else if (SceneNode* node = FindSceneNode(*renderer))
            {
                node->lodMask |= 1u << i;
            }
        }
    }
}

void LODGroup::Unregister()
{
    if (m_ManagerIndex == -1)
        return;
    // Works from the cached renderers, not the level lists, so it undoes what this group bound
    // even if the lists have changed since.
    for (size_t i = 0; i < m_Renderers.size(); ++i)
    {
        Renderer* renderer = m_Renderers[i];
        renderer->SetLODGroup(nullptr);
        if (SceneNode* node = FindSceneNode(*renderer))
        {
            node->lodTableIndex = 0;
            node->lodGroupIndex = 0;
            node->lodMask = 0;
        }
    }
    m_Renderers.Clear();
    // Index 0 is shared by disabled groups, so there is no record to remove for it. Removing
    // another index may move the last record into its place and so change a different group's
    // index.
    if (m_ManagerIndex != 0)
        if (LODGroupManager* manager = GetLODGroupManagerPtr())
            manager->RemoveGroup(m_ManagerIndex);
    m_ManagerIndex = -1;
}

void LODGroup::TransformChanged(int32_t changeMask)
{
    if (m_ManagerIndex == -1)
        return;
    LODGroupManager* manager = GetLODGroupManagerPtr();
    if (manager == nullptr)
        return;
    Vector3f point;
    float size;
    ComputeWorldPointAndSize(point, size);
    // A move or rotation leaves the world size alone, so the distances still hold and only the
    // point is stored. A scale change alters the size from which the distances are derived, so the
    // record is filled again.
    if ((uint32_t(changeMask) & kTransformChangedScale) != 0)
        manager->UpdateGroup(m_ManagerIndex, *this, point, size);
    else
        manager->UpdateGroupPoint(m_ManagerIndex, point);
}

// Matches by instance ID in the level lists, so the mask does not depend on whether the renderer
// was bound. Listed in levels 1 and 2 it gets 2 | 4 = 6; listed in none it gets 0, with the index
// still set.
void LODGroup::GetLODGroupIndexAndMask(const Renderer& renderer, int32_t& index, uint32_t& mask) const
{
    index = m_ManagerIndex;
    mask = 0;
    const int32_t id = renderer.GetInstanceID();
    const size_t lodCount = std::min<size_t>(m_LODs.size(), kMaximumLODLevels);
    for (size_t i = 0; i < lodCount; ++i)
        if (std::find(m_LODs[i].renderers.begin(), m_LODs[i].renderers.end(), id) != m_LODs[i].renderers.end())
            mask |= 1u << i;
}

// Swap-removes the pointer, as the order of the cache carries no meaning, and leaves the node and
// the renderer's own group pointer alone. A renderer that goes away has to leave the cache,
// because Unregister dereferences what is in it.
void LODGroup::RemoveRendererFromCache(Renderer& renderer)
{
    for (size_t i = 0; i < m_Renderers.size(); ++i)
    {
        if (m_Renderers[i] == &renderer)
        {
            m_Renderers[i] = m_Renderers[m_Renderers.size() - 1];
            m_Renderers.PopBack();
            return;
        }
    }
}

// Rewrites the index and keeps each lodMask, since moving a record does not change which levels a
// renderer belongs to.
void LODGroup::SetManagerIndexAndRebind(int32_t index)
{
    m_ManagerIndex = index;
    for (size_t i = 0; i < m_Renderers.size(); ++i)
    {
        if (SceneNode* node = FindSceneNode(*m_Renderers[i]))
        {
            node->lodTableIndex = 0;
            node->lodGroupIndex = uint16_t(index);
        }
    }
}

void LODGroup::SetLODs(const LOD* lods, int count)
{
    const bool registered = m_ManagerIndex != -1;
    Unregister();
    // The source must not lie inside m_LODs, which assign overwrites. A count of 10 is cut to 8
    // and a negative one leaves the list empty.
    m_LODs.assign(lods, lods + std::clamp(count, 0, int(kMaximumLODLevels)));
    if (registered)
        Register();
}

void LODGroup::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // Register takes the group out and back in, which moves it between a record of its own and the
    // shared index 0.
    if (m_ManagerIndex != -1)
        Register();
}

bool LODGroup::IsLastLODBillboard() const
{
    if (m_LODs.empty() || m_LODs.back().renderers.size() != 1)
        return false;
    const Nuvra::Object* object = PPtrBase::Dereference(m_LODs.back().renderers[0]);
    return object != nullptr && IsDerivedFrom(object->GetClassID(), kBillboardRendererClassID);
}
