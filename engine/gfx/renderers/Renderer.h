// `Renderer` (class 25 "Renderer", base Component, abstract): the base component of every scene
// renderer (mesh, skinned mesh, sprite, billboard, line, trail and particle renderers) and, as its
// second base, the `BaseRenderer` the culling and render loops draw. It owns the materials array
// with its static-batching subset table, the sorting layer and order packed into the sort key,
// the renderer's node in the `RendererScene`, the per-renderer property block and the visibility
// messages sent to scripts.
//
// Scene membership goes through the pending-update lists only: a renderer that should be in the
// scene (enabled, renderable, attached to a game object active in the hierarchy) links itself at
// the front of the pending list, and `FlushPendingRendererUpdates` adds it to the scene (or
// removes it) and refreshes its node. Renderers linked again during a flush land in the deferred
// list, which the next per-frame flush joins. Disabling removes the node at once.
//
// Sort key: high 16 bits = sorting layer value + 0x8000 (modulo 65536), low 16 bits = sorting
// order + 0x8000; compared unsigned it orders by signed layer value, then by signed order.
//
// Main thread only; no locks.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Component.h"
#include "engine/gfx/renderers/SceneNode.h"
#include "engine/gfx/renderers/BaseRenderer.h"

#include <cstdint>

class LODGroup;
class Renderer;
class RendererScene;
namespace Nuvra
{
class Material;
}

// A renderer's link in one of the two pending-update lists (circular, with a sentinel whose
// owner is null).
struct RendererListNode
{
    RendererListNode* previous = nullptr;
    RendererListNode* next = nullptr;
    Renderer* owner = nullptr;

    bool IsLinked() const { return next != nullptr; }
};

class Renderer : public Nuvra::Component, public BaseRenderer
{
public:
    static constexpr int32_t kClassID = 25;
    // Hide flags of the hidden identity transform's game object.
    static constexpr uint32_t kHiddenTransformHideFlags = 61;

    Renderer(uint8_t rendererType, MemLabel label, ObjectCreationMode mode);
    // Frees the property block, the subset and materials arrays.
    ~Renderer() override;

    // ---- Object and Component operations ----
    // Unlinks the pending-update node; a renderer still in the scene (destroyed without being
    // deactivated) leaves it without messages.
    void CleanupBeforeDestroy() override;
    // The component's post-load; unless bit 0 of `mode`: re-evaluates scene membership; with mode
    // & 13: the sorting layer value from the tag manager; links into the pending list when the
    // game object is active; recomputes the sort key.
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    // One material slot.
    void SmartReset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    // Stores the will-render-object bit (16) of the game object's mask into the node.
    void SupportedMessagesDidChange(uint32_t mask) override;
    // Leaves the scene and the pending list.
    void Deactivate(int operation) override;

    // ---- BaseRenderer operations ----
    void RendererBecameVisible() override { BecameVisible(); }
    void RendererBecameInvisible() override { BecameInvisible(); }
    // The game object's layer (0 when detached).
    int32_t GetLayer() const override;
    int32_t GetMaterialCount() const override { return static_cast<int32_t>(m_Materials.size()); }
    int32_t GetMaterial(int index) const override { return m_Materials[size_t(index)]; }
    // Through the subset table when it holds the slot, else the slot itself.
    int32_t GetSubsetIndex(int materialIndex) const override;
    // Matrix of `GetRendererTransform` when the transform is dirty, local bounds when the bounds
    // are dirty, world bounds from both.
    void UpdateTransformInfo() override;

    // ---- Operations Renderer declares, in this order ----
    // Flag set, object event 0, then "OnBecameVisible" to the game object.
    virtual void BecameVisible();
    // Flag cleared, "OnBecameInvisible" to the game object, then object event 1.
    virtual void BecameInvisible();
    // Writes the local bounds into the transform info; nothing here.
    virtual void UpdateLocalAABB();
    virtual void SetSubsetIndex(int materialIndex, uint32_t subset);
    // Leaves the scene when it should not be in it; else enters it and refreshes the node.
    virtual void UpdateRenderer();
    virtual void AddToScene();
    // Leaves the scene; a visible renderer then becomes invisible.
    virtual void RemoveFromScene();

    // ---- Scene membership ----
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled; }
    void SetRenderable(bool renderable);
    bool GetRenderable() const { return m_Renderable; }
    // Enabled, renderable, attached and the game object active in the hierarchy.
    bool ShouldBeInScene() const;
    // Links at the front of the pending list (when unlinked) or unlinks.
    void SetPendingUpdate(bool link);
    bool IsPendingUpdate() const { return m_PendingNode.IsLinked(); }
    SceneHandle GetSceneHandle() const { return m_SceneHandle; }
    // Called by the renderer scene when it moves the node.
    void SetSceneHandle(SceneHandle handle) { m_SceneHandle = handle; }
    void UpdateSceneNode();
    // The node's LOD table, group record and LOD bits from the renderer's LOD group (all 0
    // without one).
    void UpdateLODInfo();
    LODGroup* GetLODGroup() const { return m_LODGroup; }
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }
    // Marks the bounds dirty and queues the scene node for a refresh (once while queued).
    void BoundsChanged();
    // "OnTransformChanged": transform dirty, then `BoundsChanged`.
    void TransformChanged();
    // "OnLayersChanged": the node's layer.
    void LayerChanged();

    // ---- Materials ----
    void SetMaterialCount(int count);
    // No check, no notification: callers keep the index below the count.
    void SetMaterial(int32_t instanceID, int index) { m_Materials[size_t(index)] = instanceID; }
    const DynamicArray<int32_t>& GetMaterials() const { return m_Materials; }
    // The renderer's own instance of the material in slot `index` (a copy named "<name>
    // (Instance)" unless the slot already holds one of this renderer's; a copy of the default
    // material past the end of the array, which then grows to hold it). `quiet` silences the
    // report about leaking instances outside play mode.
    Nuvra::Material* GetMaterialInstance(int index, bool quiet);

    // ---- Property block ----
    // The renderer's own block, created empty under the renderer's label on first use.
    PropertyBlock& GetOrCreatePropertyBlock();
    // Copies the block's entries and values into the renderer's own block (unless it is that
    // block), then recomputes its hash.
    void SetPropertyBlock(const PropertyBlock& block);
    // Frees the block and forgets it.
    void ClearPropertyBlock();
    const DynamicArray<uint32_t>& GetSubsetIndices() const { return m_SubsetIndices; }
    void ClearSubsetIndices();
    void ResizeSubsetIndices();

    // ---- Sorting ----
    void SetSortingOrder(int16_t order);
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    int32_t GetSortingLayerID() const { return m_SortingLayerID; }
    // Stores the ID and its layer value from the tag manager (0 without one), then the key.
    void SetSortingLayerID(int32_t id);
    uint16_t GetSortingLayerValue() const { return m_SortingLayerValue; }
    static uint32_t ComputeSortingKey(uint16_t layerValue, int16_t order)
    {
        return (uint32_t(uint16_t(layerValue + 0x8000u)) << 16) | uint32_t(uint16_t(order + 0x8000));
    }

    // ---- Transforms ----
    // The game object's Transform without a subset table; else the static batch root when it
    // resolves; else the hidden identity transform.
    Nuvra::Transform* GetRendererTransform() const;
    Matrix4x4f GetLocalToWorldMatrix() const;
    int32_t GetStaticBatchRoot() const { return m_StaticBatchRoot; }
    void SetStaticBatchRoot(int32_t transformID) { m_StaticBatchRoot = transformID; }

    // ---- Probes ----
    void SetLightProbeUsage(int32_t usage) { m_LightProbeUsage = usage; }
    void SetReflectionProbeUsage(int32_t usage) { m_ReflectionProbeUsage = usage; }

    static void RegisterClassRecord();
    // Registers the "OnTransformChanged" and "OnLayersChanged" handlers, installs the player
    // loop's renderer steps and creates the renderer animation bindings.
    static void InitializeClass();
    // Removes the steps, frees the animation bindings and forgets the hidden identity transform.
    static void CleanupClass();

protected:
    void RecomputeSortingKey() { m_SortingKey = ComputeSortingKey(m_SortingLayerValue, m_SortingOrder); }

    SceneHandle m_SceneHandle;
    DynamicArray<int32_t> m_Materials;
    DynamicArray<uint32_t> m_SubsetIndices;
    int32_t m_StaticBatchRoot;
    RendererListNode m_PendingNode;
    LODGroup* m_LODGroup = nullptr;
    bool m_Enabled;
    bool m_Renderable;
    int32_t m_SortingLayerID;
    int16_t m_SortingOrder;
    uint16_t m_SortingLayerValue;

private:
    // `UpdateSceneNode`'s writes for a renderer in `scene` (its handle valid) attached to
    // `gameObject`.
    void WriteSceneNode(RendererScene& scene, const Nuvra::GameObject& gameObject);
    // `UpdateLODInfo` on the renderer's own node.
    void WriteLODInfo(SceneNode& node);
};

// Puts pending renderers into the scene (or takes them out) and refreshes their nodes, newest
// first. With `joinDeferred` the renderers deferred by the previous flush are updated too (after
// the pending ones). Renderers linked again during the walk are deferred to the next flush that
// joins the deferred list.
void FlushPendingRendererUpdates(bool joinDeferred);
// The player loop's renderer steps (`install` false removes them): updating all renderers (the
// flush joining the deferred list), the renderer scene's visibility ageing early in a rendered
// frame and its end-of-frame step (the scene-wide intermediate renderers are destroyed).
void InstallRendererPlayerLoopServices(bool install);
// The lengths of the two lists (walks them; for diagnostics and tests).
int GetPendingRendererCount();
int GetDeferredRendererCount();
// The world bounding box of the game object's renderer (the first component derived from
// `Renderer`): true when there is one and its box has an extent, else a zero box and false. The
// colliders' fit-to-renderer resets read it.
bool CalculateRendererWorldAABB(const Nuvra::GameObject& gameObject, AABB& box);
