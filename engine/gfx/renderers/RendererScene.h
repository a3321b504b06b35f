// `RendererScene`: the single list of renderers that cameras cull, one global instance reached
// through `GetRendererScene`. Every renderer that is enabled and whose game object is active has
// one `SceneNode` here with its world bounds; culling reads these arrays directly.
//
// Static nodes (the objects of the current occlusion data, in its order: node i is occlusion
// object i) come first and dynamic nodes follow; without occlusion data every node is dynamic.
// The rebuild takes the loaded scene settings' occlusion data: object i's user number selects
// the renderer of that entry of the settings' objects table; a live renderer in the scene becomes
// node i, any other object gets a placeholder node. The scene keeps the portal gate state of the
// data it uses. A static node whose renderer leaves
// stays as an empty placeholder so that occlusion indices stay valid. Removing a dynamic node moves
// the last node into its slot and tells that renderer its new handle.
//
// While the prevent counter is above 0 (notifications and script messages are running, or culling
// jobs read the arrays) additions are refused (handle -1) and removals deferred to
// `ApplyPendingRemovals`.
//
// Visibility: per node bit 0 visible in this frame, bit 1 visible in the previous frame, bit 2
// became-visible already called in this frame. A renderer seen by several cameras in one frame is
// told once; one not seen in the next frame is told at the start of the frame after.
//
// Also holds the scene-wide list of one-frame intermediate renderers. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/AABB.h"
#include "engine/gfx/renderers/SceneNode.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"

#include <cstdint>

class BaseRenderer;
class Renderer;
namespace Occlusion
{
struct Data;
struct PortalGates;
} // namespace Occlusion

class RendererScene
{
public:
    enum VisibilityBits : uint8_t
    {
        kVisibleThisFrame = 1,
        kVisiblePreviousFrame = 2,
        kBecameVisibleCalled = 4,
    };

    RendererScene();
    ~RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // Appends a dynamic node with the renderer's world bounds and layer; -1 (and nothing changes)
    // while add/remove is prevented.
    SceneHandle AddRenderer(Renderer& renderer);
    // The node's former renderer. A handle out of range reports "Invalid SceneHandle" and gives
    // null; while prevented the removal is queued and the node marked removal-pending.
    BaseRenderer* RemoveRenderer(SceneHandle handle);
    // The removal of a renderer being destroyed: as `RemoveRenderer`, and a deferred removal's node
    // forgets the renderer at once, so that nothing reaches it before the removal is carried out.
    void RemoveDestroyedRenderer(SceneHandle handle);
    // Carries the deferred removals out, highest handle first.
    void ApplyPendingRemovals();
    // Stores the current world bounds of every queued node and empties the dirty list.
    void UpdateDirtyBounds();
    // Queues the node for a bounds refresh (once while queued).
    void QueueBoundsUpdate(SceneHandle handle);
    // True raises the prevent counter by one, false lowers it by one.
    void SetPreventAddRemove(bool prevent);
    bool IsAddRemovePrevented() const { return m_PreventAddRemove > 0; }

    // The after-culling step of a camera: marks the listed nodes visible and calls became-visible
    // of those that were not visible in the previous frame and not yet told in this frame.
    void NotifyVisible(const int32_t* staticIndices, int staticCount, const int32_t* dynamicIndices,
                       int dynamicCount);
    // Once per rendered frame: became-invisible of the nodes seen in the previous frame only, then
    // this frame's visibility becomes the previous frame's.
    void NotifyInvisible();

    // Forgets the occlusion data and frees the gate state: every occlusion index -1,
    // placeholders removed.
    void ClearOcclusionData();
    // The occlusion data the static nodes follow (null without) and its portal gate state.
    const Occlusion::Data* GetOcclusionData() const { return m_OcclusionData; }
    Occlusion::PortalGates* GetPortalGates() const { return m_PortalGates; }
    void SetOcclusionDataDirty();
    // When the occlusion data changed: rebuilds the static order (every node dynamic while no
    // occlusion data exists). Not while add/remove is prevented.
    void RebuildIfDirty();

    // The rebuild of the static order from the loaded occlusion data (see the header comment):
    // the occlusion module installs it while it exists (it sits above the renderers). Without
    // one, a rebuild refreshes the dirty bounds and leaves every node dynamic.
    using OcclusionRebuild = void (*)(RendererScene& scene);
    static void SetOcclusionRebuild(OcclusionRebuild rebuild);

    void ClearIntermediateRenderers() { m_IntermediateRenderers.Clear(0); }
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }

    SceneNode* GetNodes() { return m_Nodes.data(); }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    // The bounds entry of a node in range.
    AABB& GetNodeBounds(SceneHandle handle) { return m_Bounds[size_t(handle)]; }
    const uint8_t* GetVisibility() const { return m_Visibility.data(); }
    int GetNodeCount() const { return static_cast<int>(m_Nodes.size()); }
    int GetStaticNodeCount() const { return m_StaticNodeCount; }
    SceneNode* GetDynamicNodes() { return m_Nodes.data() + m_StaticNodeCount; }
    const AABB* GetDynamicBounds() const { return m_Bounds.data() + m_StaticNodeCount; }
    int GetDynamicNodeCount() const { return GetNodeCount() - m_StaticNodeCount; }
    int GetPendingRemovalCount() const { return static_cast<int>(m_PendingRemovals.size()); }
    int GetDirtyCount() const { return static_cast<int>(m_DirtyList.size()); }

private:
    // Entries the dirty list may hold beyond two for each node before it is compacted.
    static constexpr size_t kDirtyListSlack = 64;

    void RemoveNow(SceneHandle handle, int staticCount);
    // Drops the entries the bounds refresh would skip (see the source).
    void CompactDirtyList();
    // Tells a node's renderer (none: nothing) its handle after the node moved.
    static void TellHandle(BaseRenderer* renderer, SceneHandle handle);
    // The occlusion module's rebuild reads and reorders the node arrays.
    friend class RendererSceneOcclusion;

    IntermediateRenderers m_IntermediateRenderers;
    DynamicArray<SceneHandle> m_PendingRemovals;
    DynamicArray<SceneNode> m_Nodes;
    DynamicArray<AABB> m_Bounds;
    DynamicArray<uint8_t> m_Visibility;
    DynamicArray<SceneHandle> m_DirtyList;
    const Occlusion::Data* m_OcclusionData;
    Occlusion::PortalGates* m_PortalGates;
    int32_t m_StaticNodeCount;
    int32_t m_PreventAddRemove;
    bool m_NeedsRebuild;
};

// The global scene (a runtime static; null before the runtime statics are created).
RendererScene& GetRendererScene();
RendererScene* GetRendererScenePtr();
