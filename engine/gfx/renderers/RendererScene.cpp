/*
 * Keeps renderers in parallel arrays of nodes, bounds and visibility bytes, where a handle is the
 * index into all three. Static nodes occupy the front up to `m_StaticNodeCount`; removal empties
 * those in place but fills a dynamic gap with the last node. While the prevent counter is raised,
 * removals wait in a list for `ApplyPendingRemovals`. Moved renderers queue their handles for a
 * later bounds refresh, and the visibility bytes carry camera results from `NotifyVisible` to
 * `NotifyInvisible`, which ages them by one frame.
 */
#include "engine/gfx/renderers/RendererScene.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/renderers/Renderer.h"
#include "platform/kits/occlusion/OcclusionRuntime.h"

#include <algorithm>

namespace
{
constinit RuntimeStatic<RendererScene> gRendererScene(kMemRenderer);
// The comma expression runs the registration during static initialization; `constinit` guarantees
// that the object it is called on is already initialized by then.
[[maybe_unused]] const bool gRendererSceneRegistered =
    (gRendererScene.Register("RendererScene", "", kRuntimeStaticCreateInPass, 0), true);
RendererScene::OcclusionRebuild g_OcclusionRebuild = nullptr;
} // namespace

void RendererScene::TellHandle(BaseRenderer* renderer, SceneHandle handle)
{
    // The downcast holds because `AddRenderer` accepts nothing but a `Renderer`.
    if (renderer != nullptr)
        static_cast<Renderer*>(renderer)->SetSceneHandle(handle);
}

RendererScene& GetRendererScene()
{
    return *gRendererScene.Get();
}

RendererScene* GetRendererScenePtr()
{
    return gRendererScene.Get();
}

RendererScene::RendererScene()
    : m_PendingRemovals(kMemRenderer),
      m_Nodes(kMemRenderer),
      m_Bounds(kMemRenderer),
      m_Visibility(kMemRenderer),
      m_DirtyList(kMemRenderer),
      m_OcclusionData(nullptr),
      m_PortalGates(nullptr),
      m_StaticNodeCount(0),
      m_PreventAddRemove(0),
      m_NeedsRebuild(false)
{
}

RendererScene::~RendererScene()
{
    m_IntermediateRenderers.Clear(0);
    ClearOcclusionData();
}

SceneHandle RendererScene::AddRenderer(Renderer& renderer)
{
    if (m_PreventAddRemove > 0)
        return kInvalidSceneHandle;
    BaseRenderer& base = renderer;
    AABB bounds;
    base.GetWorldAABB(bounds);
    SceneNode node;
    node.renderer = &base;
    node.layer = base.GetLayer();
    // Taken before the push, so it is the new node's index. The renderer is not told here; the
    // caller has to store the returned handle.
    const SceneHandle handle = static_cast<SceneHandle>(m_Nodes.size());
    m_Nodes.PushBack(node);
    m_Bounds.PushBack(bounds);
    m_Visibility.PushBack(0);
    return handle;
}

BaseRenderer* RendererScene::RemoveRenderer(SceneHandle handle)
{
    if (handle < 0 || handle >= GetNodeCount())
    {
        NUVRA_ERROR_MSG("Invalid SceneHandle");
        return nullptr;
    }
    BaseRenderer* former = m_Nodes[size_t(handle)].renderer;
    if (m_PreventAddRemove > 0)
    {
        // The node keeps its place and its renderer, so that indices in use stay valid until the
        // removal is applied.
        m_PendingRemovals.PushBack(handle);
        m_Nodes[size_t(handle)].removalPending = true;
        return former;
    }
    RemoveNow(handle, m_StaticNodeCount);
    return former;
}

void RendererScene::RemoveDestroyedRenderer(SceneHandle handle)
{
    BaseRenderer* former = RemoveRenderer(handle);
    if (former == nullptr || handle >= GetNodeCount())
        return;
    SceneNode& node = m_Nodes[size_t(handle)];
    // After an immediate removal the slot may already hold the renderer moved in from the end.
    // Both tests together single out the deferred case and leave that other renderer alone.
    if (node.removalPending && node.renderer == former)
        node.renderer = nullptr;
}

void RendererScene::RemoveNow(SceneHandle handle, int staticCount)
{
    const size_t h = size_t(handle);
    if (handle < staticCount)
    {
        m_Visibility[h] = 0;
        m_Nodes[h].renderer = nullptr;
        // Any entry still in the dirty list is skipped once this is false.
        m_Nodes[h].boundsQueued = false;
        return;
    }
    const size_t last = m_Nodes.size() - 1;
    // An empty last node is dropped without a move, leaving slot `h` as it was.
    // `ClearOcclusionData` copes by testing the same slot again: from [empty, A, empty] it gets
    // [empty, A], then [A].
    if (last != h && m_Nodes[last].renderer != nullptr)
    {
        m_Nodes[h] = m_Nodes[last];
        m_Bounds[h] = m_Bounds[last];
        m_Visibility[h] = m_Visibility[last] != 0 ? 1 : 0;
        // The old entry names the former index, so the new one is queued as well.
        // `QueueBoundsUpdate` would return early here because the copied flag is already set.
        if (m_Nodes[last].boundsQueued)
            m_DirtyList.PushBack(handle);
        TellHandle(m_Nodes[h].renderer, handle);
    }
    m_Nodes.PopBack();
    m_Bounds.PopBack();
    m_Visibility.PopBack();
}

void RendererScene::ApplyPendingRemovals()
{
    if (m_PendingRemovals.size() == 0)
        return;
    std::sort(m_PendingRemovals.begin(), m_PendingRemovals.end());
    // Going down from the highest handle ensures that a node moved into a gap is not itself
    // waiting for removal. With 5 dynamic nodes and handles 1 and 4 queued, removing 1 first would
    // move node 4 into slot 1 and leave handle 4 out of range.
    for (size_t i = m_PendingRemovals.size(); i-- > 0;)
    {
        const SceneHandle handle = m_PendingRemovals[i];
        // A handle queued twice is removed once.
        if (i + 1 < m_PendingRemovals.size() && m_PendingRemovals[i + 1] == handle)
            continue;
        if (handle >= 0 && handle < GetNodeCount())
            RemoveNow(handle, m_StaticNodeCount);
    }
    m_PendingRemovals.ClearDealloc();
}

void RendererScene::QueueBoundsUpdate(SceneHandle handle)
{
    if (handle < 0 || handle >= GetNodeCount())
        return;
    SceneNode& node = m_Nodes[size_t(handle)];
    if (node.boundsQueued)
        return;
    node.boundsQueued = true;
    // A renderer update clears its node's byte but leaves its entry here, so that while nothing
    // refreshes the bounds (no camera culls) every frame that moves a renderer adds one more.
    if (m_DirtyList.size() >= 2 * m_Nodes.size() + kDirtyListSlack)
        CompactDirtyList();
    m_DirtyList.PushBack(handle);
}

// Keeps the first entry of every queued node in range, in order: the entries the bounds refresh
// acts on, in the order it would act on them (it skips the others: nodes no longer queued, nodes
// seen before, handles out of range).
void RendererScene::CompactDirtyList()
{
    DynamicArray<uint8_t> seen(kMemRenderer);
    seen.Resize(m_Nodes.size()); // zeros
    size_t kept = 0;
    for (size_t i = 0; i < m_DirtyList.size(); ++i)
    {
        const SceneHandle handle = m_DirtyList[i];
        if (handle < 0 || handle >= GetNodeCount() || !m_Nodes[size_t(handle)].boundsQueued || seen[size_t(handle)])
            continue;
        seen[size_t(handle)] = 1;
        // Compacting in place works because `kept` never exceeds `i`, so no unread entry is
        // overwritten.
        m_DirtyList[kept++] = handle;
    }
    m_DirtyList.Resize(kept);
}

void RendererScene::UpdateDirtyBounds()
{
    for (size_t i = 0; i < m_DirtyList.size(); ++i)
    {
        const SceneHandle handle = m_DirtyList[i];
        if (handle < 0 || handle >= GetNodeCount())
            continue;
        SceneNode& node = m_Nodes[size_t(handle)];
        if (!node.boundsQueued)
            continue;
        if (node.renderer != nullptr)
            node.renderer->GetWorldAABB(m_Bounds[size_t(handle)]);
        // Clearing the flag makes later duplicates of this handle do nothing and lets the node be
        // queued again.
        node.boundsQueued = false;
    }
    m_DirtyList.Clear();
}

void RendererScene::SetPreventAddRemove(bool prevent)
{
    // A counter rather than a flag, so that nested sections work; every false must match an
    // earlier true.
    m_PreventAddRemove += prevent ? 1 : -1;
}

void RendererScene::NotifyVisible(const int32_t* staticIndices, int staticCount, const int32_t* dynamicIndices,
                                  int dynamicCount)
{
    const int nodeCount = GetNodeCount();
    for (int i = 0; i < staticCount; ++i)
        if (staticIndices[i] >= 0 && staticIndices[i] < nodeCount)
            m_Visibility[size_t(staticIndices[i])] |= kVisibleThisFrame;
    for (int i = 0; i < dynamicCount; ++i)
    {
        // Dynamic indices count from the first dynamic node: with 10 static nodes, index 3 is node
        // 13. The 64-bit sum cannot overflow before the range test.
        const int64_t index = int64_t(dynamicIndices[i]) + m_StaticNodeCount;
        if (dynamicIndices[i] >= 0 && index < nodeCount)
            m_Visibility[size_t(index)] |= kVisibleThisFrame;
    }
    // Handlers may try to add or remove renderers; the raised counter keeps the arrays in place
    // during the loop.
    SetPreventAddRemove(true);
    for (size_t i = 0; i < m_Visibility.size(); ++i)
    {
        // Exactly 1 means newly visible and not yet told. 3 was also visible in the previous
        // frame, and 5 was told for an earlier camera.
        if (m_Visibility[i] != kVisibleThisFrame)
            continue;
        if (m_Nodes[i].renderer != nullptr)
            m_Nodes[i].renderer->RendererBecameVisible();
        m_Visibility[i] |= kBecameVisibleCalled;
    }
    SetPreventAddRemove(false);
}

void RendererScene::NotifyInvisible()
{
    for (size_t i = 0; i < m_Visibility.size(); ++i)
    {
        // Exactly 2 means seen in the previous frame and not in this one.
        if (m_Visibility[i] == kVisiblePreviousFrame && m_Nodes[i].renderer != nullptr)
            m_Nodes[i].renderer->RendererBecameInvisible();
        // A became-invisible handler may have removed nodes.
        if (i < m_Visibility.size())
            m_Visibility[i] = uint8_t((m_Visibility[i] & kVisibleThisFrame) << 1);
    }
}

void RendererScene::ClearOcclusionData()
{
    // The data is merely forgotten, whereas the gate state belongs to the scene and is destroyed.
    m_OcclusionData = nullptr;
    if (m_PortalGates != nullptr)
    {
        Occlusion::DestroyPortalGates(m_PortalGates);
        m_PortalGates = nullptr;
    }
    for (size_t i = 0; i < m_Nodes.size(); ++i)
        m_Nodes[i].occlusionIndex = -1;
    const int formerStatic = m_StaticNodeCount;
    m_StaticNodeCount = 0;
    if (formerStatic == 0)
        return;
    for (size_t i = 0; i < m_Nodes.size();)
    {
        // A static count of 0 makes `RemoveNow` really drop the node instead of emptying it again.
        // `i` stays put because another node may have moved into the slot.
        if (m_Nodes[i].renderer == nullptr)
            RemoveNow(SceneHandle(i), 0);
        else
            ++i;
    }
}

void RendererScene::SetOcclusionDataDirty()
{
    ClearOcclusionData();
    m_NeedsRebuild = true;
}

void RendererScene::RebuildIfDirty()
{
    // While prevented, the request stays set and a later call carries it out.
    if (!m_NeedsRebuild || m_PreventAddRemove > 0)
        return;
    // Cleared before the rebuild, so that a request raised during it is kept for the next call.
    m_NeedsRebuild = false;
    if (g_OcclusionRebuild != nullptr)
    {
        g_OcclusionRebuild(*this);
        return;
    }
    UpdateDirtyBounds();
    ClearOcclusionData();
}

void RendererScene::SetOcclusionRebuild(OcclusionRebuild rebuild)
{
    // The pointer is shared by the whole process rather than held by a scene; passing null returns
    // `RebuildIfDirty` to its built-in path.
    g_OcclusionRebuild = rebuild;
}
