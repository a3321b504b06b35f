// NuvraEngine.UI.CanvasUpdateRegistry: the once-a-frame rebuild of the UI. Elements whose layout or
// drawing data went stale queue themselves here; the registry's `PerformUpdate`, the handler of the
// canvases' will-render event, runs the layout stages over the layout queue (parents first), the
// clipper registry's cull pass, then the graphic stages over the graphic queue, and empties both.
// Duplicates are ignored, elements destroyed while queued are dropped (and told so), a failing
// element is logged with its transform and the others go on, and new graphic work is refused while
// the graphic stages run.
//
// `ICanvasRebuildTarget` is what an element offers the registry. The registry is created by the
// first `GetInstance` and lives to the end of the process; it holds its elements by reference and
// never owns them. Main thread only; re-entrance from an element's `Rebuild` follows the rules
// of each operation.
#pragma once

#include "engine/ui/IndexedElementSet.h"

#include <cstdint>

namespace NuvraEngine
{
class Object;
class Transform;
}

namespace NuvraEngine::UI
{
// The rebuild stages, in the order in which they run.
enum class CanvasUpdateStage : int32_t
{
    BeforeLayout = 0,
    Layout = 1,
    AfterLayout = 2,
    BeforeRender = 3,
    LateBeforeRender = 4,
    StageCount = 5, // never passed to an element
};

class ICanvasRebuildTarget
{
public:
    virtual ~ICanvasRebuildTarget() = default;
    // This element's work for one stage.
    virtual void Rebuild(CanvasUpdateStage stage) = 0;
    // The element's transform (may be null): the depth-sort key and the context of a logged failure.
    virtual Transform* GetTransform() = 0;
    // The layout work is over for this frame, or the element left the layout queue.
    virtual void OnLayoutRebuilt() = 0;
    // The graphic work is over for this frame, or the element left the graphic queue.
    virtual void OnGraphicRebuilt() = 0;
    // True when the element regards itself as gone and must not be rebuilt.
    virtual bool IsDestroyed() = 0;

    // The element as a managed object and as an engine object (null when it is none), found by a
    // cast on first use and kept: the queues ask on every lookup and every stage. A copy finds
    // its own.
    System::Object* GetManagedSelf()
    {
        if (m_ManagedSelf == nullptr)
            ResolveSelf();
        return m_ManagedSelf;
    }
    Object* GetEngineSelf()
    {
        if (m_ManagedSelf == nullptr)
            ResolveSelf();
        return m_EngineSelf;
    }

protected:
    ICanvasRebuildTarget() = default;
    ICanvasRebuildTarget(const ICanvasRebuildTarget&) {}
    ICanvasRebuildTarget& operator=(const ICanvasRebuildTarget&) { return *this; }

private:
    // Kept only once the element is a managed object (never while half made).
    void ResolveSelf();

    System::Object* m_ManagedSelf = nullptr;
    Object* m_EngineSelf = nullptr;
};

class CanvasUpdateRegistry
{
public:
    using Queue = IndexedElementSet<ICanvasRebuildTarget>;

    // Made on the first call, which subscribes it to the canvases' will-render event.
    static CanvasUpdateRegistry& GetInstance();

    // Queues the element for layout; registering while the layout stages run appends it to the
    // queue being walked. Elements must not be null.
    static void RegisterForLayoutRebuild(ICanvasRebuildTarget* element);
    // True when newly queued.
    static bool TryRegisterForLayoutRebuild(ICanvasRebuildTarget* element);
    // Queues the element for graphic work; refused (error logged) while the graphic stages run.
    static void RegisterForGraphicRebuild(ICanvasRebuildTarget* element);
    // True when newly queued.
    static bool TryRegisterForGraphicRebuild(ICanvasRebuildTarget* element);
    // Takes the element out of both queues, notifying it on each side; a side whose pass is
    // running is left alone (error logged).
    static void UnregisterFromRebuild(ICanvasRebuildTarget* element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    // The frame's rebuild (the will-render handler).
    void PerformUpdate();

    // Ancestors of the transform (0 for null).
    static int32_t CountParents(Transform* transform);
    // CountParents of a's transform minus that of b's.
    static int32_t CompareByParentDepth(ICanvasRebuildTarget* a, ICanvasRebuildTarget* b);
    // False for null; an engine object only while its engine side exists; else true.
    static bool IsValidForUpdate(ICanvasRebuildTarget* element);

    const Queue& GetLayoutQueue() const { return m_LayoutRebuildQueue; }
    const Queue& GetGraphicQueue() const { return m_GraphicRebuildQueue; }

private:
    CanvasUpdateRegistry();

    bool InternalRegisterForLayout(ICanvasRebuildTarget* element);
    bool InternalRegisterForGraphic(ICanvasRebuildTarget* element);
    void InternalUnregister(ICanvasRebuildTarget* element);
    void RemoveInvalidElements();
    void RunStages(Queue& queue, CanvasUpdateStage first, CanvasUpdateStage last);

    bool m_PerformingLayoutUpdate = false;
    bool m_PerformingGraphicUpdate = false;
    Queue m_LayoutRebuildQueue;
    Queue m_GraphicRebuildQueue;
};
} // namespace NuvraEngine::UI
