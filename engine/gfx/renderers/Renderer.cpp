/*
 * Keeps a renderer's scene node in step with its component state: activity, transform, bounds,
 * layer, LOD group and materials. Changes that would bring a renderer into the scene link it into
 * a pending list; the flush later calls `UpdateRenderer`, which enters or leaves the scene and
 * rewrites the node. Bounds and transform changes only set dirty flags and queue the node, and
 * `UpdateTransformInfo` does the recomputation. The scene handle ties these paths together: while
 * it is invalid there is no node, so node writes are skipped. The two list sentinels and the
 * hidden transform's ID are shared by all renderers.
 */
#include "engine/gfx/renderers/Renderer.h"

#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Interfaces/IParticleSystem.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/RendererAnimationBinding.h"

#include <algorithm>

namespace
{
// The two pending-update lists: renderers link at the front.
constinit RendererListNode gPendingRenderers = {&gPendingRenderers, &gPendingRenderers, nullptr};
// Constant initialization makes both sentinels point at themselves before any dynamic initializer
// runs, so a renderer built that early already finds valid, empty lists.
constinit RendererListNode gDeferredRenderers = {&gDeferredRenderers, &gDeferredRenderers, nullptr};

// The game object holding the hidden identity transform (0 until first needed).
int32_t gHiddenTransformObject = 0;

// This is a mask value (bit 4), not a bit number, and is tested directly against the game object's
// supported messages.
constexpr uint32_t kWillRenderObjectMessageBit = 16;

// An empty circular list is a sentinel whose links lead back to itself; they are never null, so
// linking and unlinking need no end-of-list cases.
bool IsListEmpty(const RendererListNode& list)
{
    return list.next == &list;
}

// The node must not be linked anywhere, or its former neighbours would keep pointing at it. The
// old first node is read through `list.next` before that link is overwritten. Linking A and then B
// gives the order B, A.
void LinkAtFront(RendererListNode& list, RendererListNode& node)
{
    node.previous = &list;
    node.next = list.next;
    list.next->previous = &node;
    list.next = &node;
}

// Needs no list argument, because the neighbours are all it touches: the node may be in the
// pending list, the deferred list or the local list of a running flush.
void Unlink(RendererListNode& node)
{
    if (!node.IsLinked())
        return;
    node.previous->next = node.next;
    node.next->previous = node.previous;
    // Null links are what `IsLinked` tests, so unlinking a second time does nothing and the node
    // can be linked again.
    node.previous = node.next = nullptr;
}

// Moves every node of `from` (in order) behind the last node of `to`; `from` ends empty.
void AppendList(RendererListNode& to, RendererListNode& from)
{
    if (IsListEmpty(from))
        return;
    // Both ends are taken before `from` is reset. With `to` holding A and `from` holding B, C, the
    // result is A, B, C, and only the end nodes and sentinels are written, whatever the length.
    RendererListNode* first = from.next;
    RendererListNode* last = from.previous;
    first->previous = to.previous;
    to.previous->next = first;
    last->next = &to;
    to.previous = last;
    from.next = from.previous = &from;
}

int CountList(const RendererListNode& list)
{
    int count = 0;
    for (const RendererListNode* node = list.next; node != &list; node = node->next)
        ++count;
    return count;
}

// The node's LOD group record and bits from the renderer's group; apart from `WriteLODInfo`, so
// that the common case without a group needs no room for the group's answers.
__attribute__((noinline)) void WriteLODGroupFields(const LODGroup& group, const Renderer& renderer, SceneNode& node)
{
    int32_t index = 0;
    uint32_t mask = 0;
    group.GetLODGroupIndexAndMask(renderer, index, mask);
    // A negative index means the group gave no record for this renderer; the node then gets the
    // same zero index and mask as a renderer without a group.
    node.lodGroupIndex = uint16_t(index < 0 ? 0 : index);
    node.lodMask = index < 0 ? 0u : mask;
}

// The handler is registered for the Renderer class, which is what makes the downcast valid. It
// goes through Component, the base that leads to Object.
void HandleTransformChanged(Nuvra::Object* receiver, int32_t, MessageData&)
{
    static_cast<Renderer*>(static_cast<Nuvra::Component*>(receiver))->TransformChanged();
}

void HandleLayersChanged(Nuvra::Object* receiver, int32_t, MessageData&)
{
    static_cast<Renderer*>(static_cast<Nuvra::Component*>(receiver))->LayerChanged();
}

// The object is remembered by instance ID and not by pointer: if it has been destroyed, the lookup
// gives null and a new one is created. The result is null when creation fails, and the callers
// that need a matrix then fall back to identity.
Nuvra::Transform* HiddenIdentityTransform()
{
    if (Nuvra::Object* object = Nuvra::Object::IDToPointer(gHiddenTransformObject))
        return static_cast<Nuvra::GameObject*>(object)->GetTransformPtr();
    static const char* const kComponents[] = {"Transform", nullptr};
    Nuvra::GameObject* gameObject =
        CreateGameObjectWithHideFlags("", true, Renderer::kHiddenTransformHideFlags, kComponents);
    if (gameObject == nullptr)
        return nullptr;
    gHiddenTransformObject = gameObject->GetInstanceID();
    return gameObject->GetTransformPtr();
}

// A "vector" of "unsigned int" values.
void TransferUInt32Vector(Transfer& transfer, const char* name, DynamicArray<uint32_t>& values, uint32_t metaFlags)
{
    // A refused field returns before `BeginArray`, and `EndField` is called only for a field that
    // was begun.
    if (!transfer.BeginField(name, "vector", metaFlags))
        return;
    // A type tree describes the element type and not the contents, so one prototype element is
    // passed even when the array is empty.
    int32_t size = transfer.IsBuildingTypeTree() ? 1 : int32_t(values.size());
    if (transfer.BeginArray(size, 0))
    {
        if (transfer.IsBuildingTypeTree())
        {
            uint32_t prototype = 0;
            TransferArrayElements(transfer, &prototype, 1);
        }
        else
        {
            // A reader's count is already bounded by the bytes left.
            if (transfer.IsReading())
                values.Resize(size > 0 ? size_t(size) : 0);
            if (!values.empty())
                TransferArrayElements(transfer, values.data(), int32_t(values.size()));
        }
        transfer.EndArray();
    }
    transfer.EndField();
}
} // namespace

Renderer::Renderer(uint8_t rendererType, MemLabel label, ObjectCreationMode mode)
    : Component(label, mode),
      BaseRenderer(rendererType),
      m_SceneHandle(kInvalidSceneHandle),
      m_Materials(label),
      m_SubsetIndices(label),
      m_StaticBatchRoot(0),
      m_Enabled(true),
      m_Renderable(true),
      m_SortingLayerID(0),
      m_SortingOrder(0),
      m_SortingLayerValue(0)
{
    m_ReflectionProbeUsage = 1;
    m_LightProbeUsage = 1;
    // The flush gets from a list node back to its renderer through this pointer alone. Only the
    // sentinels have a null owner.
    m_PendingNode.owner = this;
}

Renderer::~Renderer()
{
    // Repeated here although `CleanupBeforeDestroy` unlinks too: the node is a member, so a list
    // still holding it would point into freed memory. It costs nothing when already unlinked.
    Unlink(m_PendingNode);
    ClearPropertyBlock();
    m_Materials.ClearDealloc();
    m_SubsetIndices.ClearDealloc();
}

void Renderer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Component::kClassID, &Component::RegisterClassRecord, "Renderer",
                          int32_t(sizeof(Renderer)), nullptr, true);
}

void Renderer::InitializeClass()
{
    RegisterMessage(kClassID, kOnTransformChanged, &HandleTransformChanged, kMessageArgumentInt);
    RegisterMessage(kClassID, kOnLayersChanged, &HandleLayersChanged, kMessageArgumentNone);
    InstallRendererPlayerLoopServices(true);
    InitializeRendererAnimationBindings();
}

void Renderer::CleanupClass()
{
    InstallRendererPlayerLoopServices(false);
    CleanupRendererAnimationBindings();
    // Forgetting the ID makes the next request for the hidden transform create a new object.
    gHiddenTransformObject = 0;
}

void Renderer::CleanupBeforeDestroy()
{
    Unlink(m_PendingNode);
    // The group holds this renderer in its cache, so it is told before the renderer goes away, and
    // the pointer is cleared so that nothing later reaches the group through it.
    if (m_LODGroup != nullptr)
    {
        m_LODGroup->RemoveRendererFromCache(*this);
        m_LODGroup = nullptr;
    }
    // Destroyed without being deactivated first: the scene must not keep the node's pointer.
    if (m_SceneHandle != kInvalidSceneHandle)
    {
        if (RendererScene* scene = GetRendererScenePtr())
            scene->RemoveDestroyedRenderer(m_SceneHandle);
        m_SceneHandle = kInvalidSceneHandle;
        m_IsVisibleInScene = false;
    }
    Component::CleanupBeforeDestroy();
}

void Renderer::OnAfterLoad(int mode)
{
    Component::OnAfterLoad(mode);
    if ((mode & 1) == 0)
        SetRenderable(m_Renderable);
    // The mask 13 is bits 0, 2 and 3. The layer value is not among the transferred fields, so it
    // has to be derived again from the loaded layer ID.
    if ((mode & 13) != 0)
    {
        const Nuvra::TagManager* tags = Nuvra::GetTagManagerPtr();
        m_SortingLayerValue = uint16_t(tags != nullptr ? tags->SortingLayerValueFromID(uint32_t(m_SortingLayerID)) : 0);
    }
    // This links a renderer that is already in the scene too, which `SetRenderable` leaves alone
    // because its membership is unchanged. Its node is thereby rewritten with the loaded values at
    // the next flush. An inactive or detached renderer is unlinked instead.
    SetPendingUpdate(GetGameObjectPtr() != nullptr && GetGameObjectPtr()->IsActiveInHierarchy());
    RecomputeSortingKey();
}

void Renderer::CheckConsistency()
{
    Component::CheckConsistency();
    // Loaded data may bring a subset table and a materials array of different lengths; this makes
    // the table match.
    ResizeSubsetIndices();
}

void Renderer::SmartReset()
{
    Component::SmartReset();
    SetMaterialCount(1);
}

// The field names, their order and the alignment points make up the stored layout, so moving or
// renaming one changes how existing data is read.
void Renderer::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    TransferField(transfer, "m_Enabled", m_Enabled, 1);
    transfer.Align();
    TransferField(transfer, "m_CastShadows", m_CastShadows);
    TransferField(transfer, "m_ReceiveShadows", m_ReceiveShadows);
    transfer.Align();
    TransferField(transfer, "m_LightmapIndex", m_LightmapIndex[0], 0x800001);
    TransferField(transfer, "m_LightmapIndexDynamic", m_LightmapIndex[1], 0x800001);
    TransferVector4f(transfer, "m_LightmapTilingOffset", m_LightmapST[0], 0x800001 | 0x200000);
    TransferVector4f(transfer, "m_LightmapTilingOffsetDynamic", m_LightmapST[1], 0x800001 | 0x200000);
    TransferPPtrArray(transfer, "m_Materials", "PPtr<Material>", m_Materials, 0);
    TransferUInt32Vector(transfer, "m_SubsetIndices", m_SubsetIndices, 1);
    TransferPPtr(transfer, "m_StaticBatchRoot", "PPtr<Transform>", m_StaticBatchRoot, 1);
    // The probe usage is transferred as a bool through a local copy: 1 is stored as true, and a
    // loaded true becomes 1 and a loaded false 0.
    bool useLightProbes = m_LightProbeUsage == 1;
    TransferField(transfer, "m_UseLightProbes", useLightProbes);
    transfer.Align();
    m_LightProbeUsage = useLightProbes ? 1 : 0;
    TransferField(transfer, "m_ReflectionProbeUsage", m_ReflectionProbeUsage);
    TransferPPtr(transfer, "m_ProbeAnchor", "PPtr<Transform>", m_ProbeAnchor, 0);
    transfer.Align();
    // Only the layer ID and the order are stored. The layer value and the sort key are derived
    // from them in `OnAfterLoad`.
    TransferField(transfer, "m_SortingLayerID", m_SortingLayerID, 1);
    TransferField(transfer, "m_SortingOrder", m_SortingOrder, 1);
    transfer.Align();
}

void Renderer::SupportedMessagesDidChange(uint32_t mask)
{
    Component::SupportedMessagesDidChange(mask);
    RendererScene* scene = GetRendererScenePtr();
    // Without a node there is nothing to update; the bit is read afresh from the game object when
    // `WriteSceneNode` fills the node.
    if (m_SceneHandle != kInvalidSceneHandle && scene != nullptr && GetGameObjectPtr() != nullptr)
        scene->GetNodes()[m_SceneHandle].needsWillRenderObject =
            (GetGameObjectPtr()->GetSupportedMessages() & kWillRenderObjectMessageBit) != 0;
}

void Renderer::Deactivate(int operation)
{
    Component::Deactivate(operation);
    // Leaving the scene can send the invisible message, and a handler may link this renderer
    // again. Unlinking afterwards drops such a link as well.
    RemoveFromScene();
    Unlink(m_PendingNode);
}

int32_t Renderer::GetLayer() const
{
    const Nuvra::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? int32_t(gameObject->GetLayer()) : 0;
}

// With the table {4, 5}, slot 1 gives 5, while slot 2 lies past the table and gives 2. Without a
// table each slot maps to itself.
int32_t Renderer::GetSubsetIndex(int materialIndex) const
{
    // A loaded table may be shorter than the materials until the consistency check resizes it.
    if (materialIndex >= 0 && size_t(materialIndex) < m_SubsetIndices.size())
        return int32_t(m_SubsetIndices[size_t(materialIndex)]);
    return materialIndex;
}

// The world box is computed on each call from the matrix and local box, so both are brought up to
// date first. When only the bounds are dirty, the stored matrix is reused. The dirty flags are
// read here but not cleared.
void Renderer::UpdateTransformInfo()
{
    if (m_TransformDirty)
    {
        if (Nuvra::Transform* transform = GetRendererTransform())
            m_TransformInfo.transformType = transform->GetLocalToWorldMatrixCached(m_TransformInfo.worldMatrix);
        else
        {
            m_TransformInfo.worldMatrix.SetIdentity();
            m_TransformInfo.transformType = 0;
        }
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    m_TransformInfo.worldAABB = TransformAABB(m_TransformInfo.localAABB, m_TransformInfo.worldMatrix);
}

void Renderer::BecameVisible()
{
    // The flag changes before the event and the message go out, so their handlers already see the
    // new state.
    m_IsVisibleInScene = true;
    InvokeEvent(kObjectEventBecameVisible);
    MessageData data;
    SendMessageToGameObject(kOnBecameVisible, data);
}

void Renderer::BecameInvisible()
{
    m_IsVisibleInScene = false;
    MessageData data;
    SendMessageToGameObject(kOnBecameInvisible, data);
    InvokeEvent(kObjectEventBecameInvisible);
}

void Renderer::UpdateLocalAABB() {}

// The first call builds an identity table: with three materials, setting slot 1 to 7 gives {0, 7,
// 2}. An index outside the table is ignored, though the table has been created by then. A
// non-empty table also makes `GetRendererTransform` use the static batch root in place of the
// renderer's own Transform.
void Renderer::SetSubsetIndex(int materialIndex, uint32_t subset)
{
    if (m_SubsetIndices.size() == 0)
    {
        m_SubsetIndices.Resize(m_Materials.size());
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = uint32_t(i);
    }
    if (materialIndex >= 0 && size_t(materialIndex) < m_SubsetIndices.size())
        m_SubsetIndices[size_t(materialIndex)] = subset;
    BoundsChanged();
}

// Inlined into the update, which every renderer of a flush takes.
__attribute__((always_inline)) inline void Renderer::WriteSceneNode(RendererScene& scene,
                                                                   const Nuvra::GameObject& gameObject)
{
    // The world bounds as `GetWorldAABB` gives them (refreshed first when dirty); the handle and
    // the scene's entries are read after the refresh.
    const AABB& world = GetTransformInfo().worldAABB;
    const SceneHandle handle = m_SceneHandle;
    scene.GetNodeBounds(handle) = world;
    SceneNode& node = scene.GetNodes()[handle];
    // The bounds were just written, so the queued mark is dropped and a later change can queue the
    // node again.
    node.boundsQueued = false;
    node.needsWillRenderObject = (gameObject.GetSupportedMessages() & kWillRenderObjectMessageBit) != 0;
    node.layer = int32_t(gameObject.GetLayer());
    WriteLODInfo(node);
}

void Renderer::UpdateRenderer()
{
    if (!ShouldBeInScene())
    {
        RemoveFromScene();
        return;
    }
    AddToScene();
    RendererScene* scene = GetRendererScenePtr();
    // `AddToScene` leaves the handle invalid when there is no scene, so it is tested again. The
    // game object needs no test, since `ShouldBeInScene` has already required one.
    if (m_SceneHandle != kInvalidSceneHandle && scene != nullptr)
        WriteSceneNode(*scene, *GetGameObjectPtr());
}

void Renderer::AddToScene()
{
    // A valid handle means the renderer already has a node; adding it again would give it a second
    // one.
    if (m_SceneHandle != kInvalidSceneHandle)
        return;
    if (RendererScene* scene = GetRendererScenePtr())
        m_SceneHandle = scene->AddRenderer(*this);
}

void Renderer::RemoveFromScene()
{
    if (m_SceneHandle == kInvalidSceneHandle)
        return;
    if (RendererScene* scene = GetRendererScenePtr())
        scene->RemoveRenderer(m_SceneHandle);
    // The handle is cleared before `BecameInvisible`, so code run by its message finds the
    // renderer already out of the scene and cannot remove the node twice.
    m_SceneHandle = kInvalidSceneHandle;
    if (m_IsVisibleInScene)
        BecameInvisible();
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // Passing the current value back changes nothing in `m_Renderable`; the call is made for its
    // check of scene membership against the new enabled state.
    SetRenderable(m_Renderable);
}

void Renderer::SetRenderable(bool renderable)
{
    m_Renderable = renderable;
    const bool want = ShouldBeInScene();
    const bool inScene = m_SceneHandle != kInvalidSceneHandle;
    // A renderer that is linked but not yet in the scene may come here with `want` false. It stays
    // linked, and the flush then evaluates it again and finds nothing to remove.
    if (inScene == want)
        return;
    if (inScene)
    {
        RemoveFromScene();
        Unlink(m_PendingNode);
        InvokeEvent(kObjectEventBecameInvisible);
        return;
    }
    if (!m_PendingNode.IsLinked())
        LinkAtFront(gPendingRenderers, m_PendingNode);
}

bool Renderer::ShouldBeInScene() const
{
    const Nuvra::GameObject* gameObject = GetGameObjectPtr();
    return m_Enabled && m_Renderable && gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void Renderer::SetPendingUpdate(bool link)
{
    if (link && !m_PendingNode.IsLinked())
        LinkAtFront(gPendingRenderers, m_PendingNode);
    else if (!link)
        Unlink(m_PendingNode);
}

// Rewrites the node at once, without a flush, and never adds or removes one.
void Renderer::UpdateSceneNode()
{
    RendererScene* scene = GetRendererScenePtr();
    const Nuvra::GameObject* gameObject = GetGameObjectPtr();
    if (m_SceneHandle == kInvalidSceneHandle || scene == nullptr)
        return;
    if (gameObject != nullptr)
    {
        WriteSceneNode(*scene, *gameObject);
        return;
    }
    // A detached renderer still has bounds to refresh, but layer and message bit come from the
    // game object, so they take their defaults of 0 and false.
    GetWorldAABB(scene->GetNodeBounds(m_SceneHandle));
    SceneNode& node = scene->GetNodes()[m_SceneHandle];
    node.boundsQueued = false;
    node.needsWillRenderObject = false;
    node.layer = 0;
    WriteLODInfo(node);
}

void Renderer::WriteLODInfo(SceneNode& node)
{
    node.lodTableIndex = 0;
    if (m_LODGroup == nullptr)
    {
        node.lodGroupIndex = 0;
        node.lodMask = 0;
        return;
    }
    WriteLODGroupFields(*m_LODGroup, *this, node);
}

void Renderer::UpdateLODInfo()
{
    RendererScene* scene = GetRendererScenePtr();
    if (m_SceneHandle == kInvalidSceneHandle || scene == nullptr)
        return;
    WriteLODInfo(scene->GetNodes()[m_SceneHandle]);
}

void Renderer::BoundsChanged()
{
    // The flag is set even outside the scene, so that the next bounds request recomputes the box.
    // Only the queue entry depends on having a node.
    m_BoundsDirty = true;
    if (m_SceneHandle == kInvalidSceneHandle)
        return;
    if (RendererScene* scene = GetRendererScenePtr())
        scene->QueueBoundsUpdate(m_SceneHandle);
}

void Renderer::TransformChanged()
{
    m_TransformDirty = true;
    // A new matrix moves the world box even when the local box stays the same, so the node needs
    // its bounds refreshed too.
    BoundsChanged();
}

void Renderer::LayerChanged()
{
    RendererScene* scene = GetRendererScenePtr();
    if (m_SceneHandle != kInvalidSceneHandle && scene != nullptr)
        scene->GetNodes()[m_SceneHandle].layer = GetLayer();
}

// A negative or unchanged count returns early and leaves the bounds clean. The materials are
// resized first because `ResizeSubsetIndices` takes its target length from them.
void Renderer::SetMaterialCount(int count)
{
    if (count < 0 || size_t(count) == m_Materials.size())
        return;
    m_Materials.Resize(size_t(count));
    ResizeSubsetIndices();
    BoundsChanged();
}

Nuvra::Material* Renderer::GetMaterialInstance(int index, bool quiet)
{
    if (index < 0)
        return nullptr;
    const int flags = quiet ? 1 : 0;
    Nuvra::Material* instance;
    if (index < GetMaterialCount())
    {
        Nuvra::Material* material = PPtr<Nuvra::Material>(m_Materials[size_t(index)]).Get();
        instance = Nuvra::Material::GetInstanceForRenderer(material, GetInstanceID(), flags);
        // Getting the same material back means the slot already holds this renderer's instance, so
        // nothing needs to be stored.
        if (instance == material)
            return material;
    }
    else
        instance = Nuvra::Material::GetInstanceForRenderer(nullptr, GetInstanceID(), flags);
    // Only an index past the end grows the array: with two slots, index 4 gives max(2, 5) = 5
    // slots. For an index within the array the count stays the same and the call returns at once.
    SetMaterialCount(std::max(GetMaterialCount(), index + 1));
    m_Materials[size_t(index)] = instance != nullptr ? instance->GetInstanceID() : 0;
    return instance;
}

PropertyBlock& Renderer::GetOrCreatePropertyBlock()
{
    if (m_CustomProperties == nullptr)
        m_CustomProperties = new PropertyBlock(GetMemoryLabel());
    return *m_CustomProperties;
}

void Renderer::SetPropertyBlock(const PropertyBlock& block)
{
    PropertyBlock& own = GetOrCreatePropertyBlock();
    // The caller may pass the block it got from `GetOrCreatePropertyBlock` after editing it. The
    // copy is then skipped, but the hash is still computed for the new contents.
    if (&own != &block)
        own = block;
    own.ComputeHash();
}

void Renderer::ClearPropertyBlock()
{
    delete m_CustomProperties;
    // The null pointer lets `GetOrCreatePropertyBlock` build a new block later; without it the
    // freed one would be returned.
    m_CustomProperties = nullptr;
}

void Renderer::ClearSubsetIndices()
{
    m_SubsetIndices.ClearDealloc();
    // Without a table `GetRendererTransform` returns to the game object's own Transform, and
    // submesh choice falls back to the slot number.
    BoundsChanged();
}

// An empty table means that there is none and stays empty. Otherwise it is cut, or extended with
// identity entries: {3, 4} with four materials becomes {3, 4, 2, 3}.
void Renderer::ResizeSubsetIndices()
{
    if (m_SubsetIndices.size() == 0 || m_SubsetIndices.size() == m_Materials.size())
        return;
    const size_t former = m_SubsetIndices.size();
    m_SubsetIndices.Resize(m_Materials.size());
    for (size_t i = former; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = uint32_t(i);
    BoundsChanged();
}

void Renderer::SetSortingOrder(int16_t order)
{
    if (order == m_SortingOrder)
        return;
    m_SortingOrder = order;
    // Layer value 0 with order 5 gives the key 0x80008005, and order -1 gives 0x80007FFF, which
    // sorts before order 0 at 0x80008000.
    RecomputeSortingKey();
}

void Renderer::SetSortingLayerID(int32_t id)
{
    // There is no early return for an unchanged ID, so setting it again also picks up a layer
    // value that has changed in the tag manager.
    m_SortingLayerID = id;
    const Nuvra::TagManager* tags = Nuvra::GetTagManagerPtr();
    m_SortingLayerValue = uint16_t(tags != nullptr ? tags->SortingLayerValueFromID(uint32_t(id)) : 0);
    RecomputeSortingKey();
}

// A non-empty subset table marks the renderer as statically batched. Its geometry then follows the
// batch root, or stays where it is under an identity matrix when the root does not resolve.
Nuvra::Transform* Renderer::GetRendererTransform() const
{
    if (m_SubsetIndices.size() == 0)
        return GetTransformPtr();
    if (Nuvra::Transform* root = PPtr<Nuvra::Transform>(m_StaticBatchRoot).Get())
        return root;
    return HiddenIdentityTransform();
}

Matrix4x4f Renderer::GetLocalToWorldMatrix() const
{
    if (const Nuvra::Transform* transform = GetRendererTransform())
        return transform->GetLocalToWorldMatrixCached();
    Matrix4x4f identity;
    identity.SetIdentity();
    return identity;
}

void FlushPendingRendererUpdates(bool joinDeferred)
{
    // The deferred renderers go behind the pending ones: pending B, A and deferred C are walked as
    // B, A, C.
    if (joinDeferred)
        AppendList(gPendingRenderers, gDeferredRenderers);
    // The walk takes the whole list, so an update that unlinks another renderer of it (or links
    // new ones, which go to the emptied pending list) never leaves the walk on a stale link.
    RendererListNode walk = {&walk, &walk, nullptr};
    AppendList(walk, gPendingRenderers);
    while (!IsListEmpty(walk))
    {
        // The front node is linked: it is unlinked without the test.
        RendererListNode* node = walk.next;
        // The node is taken out before its update, so that the update can link the same renderer
        // again; `SetRenderable` and `SetPendingUpdate` link only an unlinked node. The loop ends
        // when the local list is empty, so no node keeps a link to this stack sentinel.
        walk.next = node->next;
        node->next->previous = &walk;
        node->previous = node->next = nullptr;
        node->owner->UpdateRenderer();
    }
    // What is pending now was linked during the walk. Moving it aside, and not looping over it,
    // keeps the flush finite even when an update links its own renderer each time.
    AppendList(gDeferredRenderers, gPendingRenderers);
}

namespace
{
void UpdateAllRenderers()
{
    // The frame's particle jobs finish first: they push the particle systems' bounds.
    if (IParticleSystem* particles = GetIParticleSystem())
        particles->SyncJobs();
    FlushPendingRendererUpdates(true);
}

void ApplyPendingRendererSceneChanges()
{
    if (RendererScene* scene = GetRendererScenePtr())
        scene->NotifyInvisible();
}

void EndRendererSceneFrame()
{
    if (RendererScene* scene = GetRendererScenePtr())
        scene->ClearIntermediateRenderers();
}
} // namespace

void InstallRendererPlayerLoopServices(bool install)
{
    // The current table is read, three entries are changed and the whole is written back, so
    // services installed by others are kept.
    PlayerLoopServices services = GetPlayerLoopServices();
    services.updateAllRenderers = install ? &UpdateAllRenderers : nullptr;
    services.applyPendingRendererChanges = install ? &ApplyPendingRendererSceneChanges : nullptr;
    services.rendererSceneEndOfFrame = install ? &EndRendererSceneFrame : nullptr;
    SetPlayerLoopServices(services);
}

int GetPendingRendererCount()
{
    return CountList(gPendingRenderers);
}

int GetDeferredRendererCount()
{
    return CountList(gDeferredRenderers);
}

bool CalculateRendererWorldAABB(const Nuvra::GameObject& gameObject, AABB& box)
{
    box = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    auto* renderer = static_cast<Renderer*>(gameObject.QueryComponentDerivedFrom(Renderer::kClassID));
    if (renderer == nullptr)
        return false;
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    // The box fails only when its extent is zero on all three axes; a flat box with extent (1, 0,
    // 1) still counts. On failure `box` keeps the zero value set at the start.
    if (bounds.m_Extent == Vector3f(0, 0, 0))
        return false;
    box = bounds;
    return true;
}
