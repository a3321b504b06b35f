/*
 * Collects stale UI elements in two queues and rebuilds them when the canvases are about to
 * render. The static calls forward to one shared registry, whose constructor hooks PerformUpdate
 * to the render event. A frame drops dead elements, runs layout, culls, then runs graphics, so
 * graphic work queued during layout or culling is still done in the same frame. Two flags mark the
 * running pass, and the register and unregister calls consult them so that a queue is not
 * shortened while it is walked.
 */
#include "engine/ui/CanvasUpdateRegistry.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/ClipperRegistry.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::UI
{
namespace
{
// A free function, because the delegate made in the constructor has no target object; it reaches
// the registry through GetInstance.
void OnWillRenderCanvases()
{
    CanvasUpdateRegistry::GetInstance().PerformUpdate();
}

// "<prefix><element><suffix>" with the element's text form.
System::String* ElementMessage(const char* prefix, ICanvasRebuildTarget* element, const char* suffix)
{
    // An element that is not a managed object has no ToString, so a fixed text stands in for it.
    System::Object* object = internal::AsManagedObject(element);
    System::String* text = object != nullptr ? object->ToString() : System::String::NewUtf8("(element)");
    return System::String::Concat(System::String::Concat(System::String::NewUtf8(prefix), text),
                                  System::String::NewUtf8(suffix));
}

void LogUnregisterDuringPass(ICanvasRebuildTarget* element)
{
    Debug::LogError(ElementMessage("Cannot take ", element,
                                   " out of the rebuild queue while that queue's rebuild pass is running."));
}
} // namespace

CanvasUpdateRegistry::CanvasUpdateRegistry()
{
    auto* handler = static_cast<Events::EngineAction*>(
        System::Delegate::Of<&OnWillRenderCanvases>(Runtime::ClassOf<Events::EngineAction>(), nullptr));
    Canvas::add_willRenderCanvases(handler);
}

CanvasUpdateRegistry& CanvasUpdateRegistry::GetInstance()
{
    // Allocated and never deleted, so no destructor runs on it at process exit.
    static CanvasUpdateRegistry* registry = new CanvasUpdateRegistry();
    return *registry;
}

void CanvasUpdateRegistry::RegisterForLayoutRebuild(ICanvasRebuildTarget* element)
{
    GetInstance().InternalRegisterForLayout(element);
}

bool CanvasUpdateRegistry::TryRegisterForLayoutRebuild(ICanvasRebuildTarget* element)
{
    return GetInstance().InternalRegisterForLayout(element);
}

void CanvasUpdateRegistry::RegisterForGraphicRebuild(ICanvasRebuildTarget* element)
{
    GetInstance().InternalRegisterForGraphic(element);
}

bool CanvasUpdateRegistry::TryRegisterForGraphicRebuild(ICanvasRebuildTarget* element)
{
    return GetInstance().InternalRegisterForGraphic(element);
}

void CanvasUpdateRegistry::UnregisterFromRebuild(ICanvasRebuildTarget* element)
{
    GetInstance().InternalUnregister(element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout()
{
    return GetInstance().m_PerformingLayoutUpdate;
}

bool CanvasUpdateRegistry::IsRebuildingGraphics()
{
    return GetInstance().m_PerformingGraphicUpdate;
}

bool CanvasUpdateRegistry::InternalRegisterForLayout(ICanvasRebuildTarget* element)
{
    // Unlike the graphic side, this has no test for a running pass. An element added during, say,
    // the Layout stage is reached later in that stage and in AfterLayout, but it has missed
    // BeforeLayout.
    if (m_LayoutRebuildQueue.Contains(element))
        return false;
    m_LayoutRebuildQueue.Add(element);
    return true;
}

bool CanvasUpdateRegistry::InternalRegisterForGraphic(ICanvasRebuildTarget* element)
{
    // Tested before the duplicate check, so an element already in the queue is refused with an
    // error too.
    if (m_PerformingGraphicUpdate)
    {
        Debug::LogError(ElementMessage("Refused to queue ", element,
                                       " for a graphic rebuild: the graphic rebuild pass is running."));
        return false;
    }
    if (m_GraphicRebuildQueue.Contains(element))
        return false;
    m_GraphicRebuildQueue.Add(element);
    return true;
}

void CanvasUpdateRegistry::InternalUnregister(ICanvasRebuildTarget* element)
{
    // The two sides are decided separately: during the layout pass the element stays in the layout
    // queue but still leaves the graphic queue. Removing it from the queue being walked could make
    // RunStages skip a neighbour.
    if (m_PerformingLayoutUpdate)
        LogUnregisterDuringPass(element);
    else
    {
        // Called whether or not the element was queued, and before it is removed.
        element->OnLayoutRebuilt();
        m_LayoutRebuildQueue.Remove(element);
    }
    if (m_PerformingGraphicUpdate)
        LogUnregisterDuringPass(element);
    else
    {
        element->OnGraphicRebuilt();
        m_GraphicRebuildQueue.Remove(element);
    }
}

int32_t CanvasUpdateRegistry::CountParents(Transform* transform)
{
    int32_t count = 0;
    if (transform == nullptr)
        return 0;
    // Counts steps up to the root: a root gives 0, its grandchild 2.
    for (Transform* parent = transform->get_parentInternal(); Object::op_Implicit(parent);
         parent = parent->get_parentInternal())
        ++count;
    return count;
}

int32_t CanvasUpdateRegistry::CompareByParentDepth(ICanvasRebuildTarget* a, ICanvasRebuildTarget* b)
{
    // A negative result puts a first, so parents sort before their children: depths 1 and 2 give
    // -1.
    return CountParents(a->GetTransform()) - CountParents(b->GetTransform());
}

void ICanvasRebuildTarget::ResolveSelf()
{
    // Also serves as the mark that the lookup is done. A null engine object is a valid answer, so
    // it could not tell "not yet looked up" from "not an engine object".
    m_ManagedSelf = dynamic_cast<System::Object*>(this);
    m_EngineSelf = m_ManagedSelf != nullptr ? dynamic_cast<Object*>(this) : nullptr;
}

bool CanvasUpdateRegistry::IsValidForUpdate(ICanvasRebuildTarget* element)
{
    if (element == nullptr)
        return false;
    // The engine's own comparison is used because a destroyed object still has a non-null pointer
    // here.
    if (Object* engineObject = element->GetEngineSelf())
        return Object::op_Inequality(engineObject, nullptr);
    return true;
}

void CanvasUpdateRegistry::RemoveInvalidElements()
{
    // Walked from the end, so that a removal does not move entries still to be visited.
    for (int32_t i = m_LayoutRebuildQueue.Count() - 1; i >= 0; --i)
    {
        ICanvasRebuildTarget* element = m_LayoutRebuildQueue.Get(i);
        if (element == nullptr)
            m_LayoutRebuildQueue.RemoveAt(i);
        else if (element->IsDestroyed())
        {
            // Removed before it is notified, so the callback runs with the element already out of
            // the queue.
            m_LayoutRebuildQueue.RemoveAt(i);
            element->OnLayoutRebuilt();
        }
    }
    for (int32_t i = m_GraphicRebuildQueue.Count() - 1; i >= 0; --i)
    {
        ICanvasRebuildTarget* element = m_GraphicRebuildQueue.Get(i);
        if (element == nullptr)
            m_GraphicRebuildQueue.RemoveAt(i);
        else if (element->IsDestroyed())
        {
            m_GraphicRebuildQueue.RemoveAt(i);
            element->OnGraphicRebuilt();
        }
    }
}

void CanvasUpdateRegistry::RunStages(Queue& queue, CanvasUpdateStage first, CanvasUpdateStage last)
{
    // The stage is the outer loop: the whole queue finishes one stage before any element starts
    // the next.
    for (int32_t stage = int32_t(first); stage <= int32_t(last); ++stage)
    {
        // The count is read at every step: elements appended by a rebuild run in this stage too.
        for (int32_t i = 0; i < queue.Count(); ++i)
        {
            ICanvasRebuildTarget* element = queue.Get(i);
            // Asked again at each stage, since an earlier rebuild in this pass may have destroyed
            // the element.
            if (!IsValidForUpdate(element))
                continue;
            // Caught for each element separately; the one that failed stays queued and is still
            // called for the remaining stages.
            try
            {
                element->Rebuild(CanvasUpdateStage(stage));
            }
            catch (System::Exception* failure)
            {
                Transform* context = element->GetTransform();
                Debug::LogException(failure, context);
            }
        }
    }
}

void CanvasUpdateRegistry::PerformUpdate()
{
    // Runs before either flag is set, so the callbacks it makes are not treated as part of a pass.
    RemoveInvalidElements();

    m_PerformingLayoutUpdate = true;
    // Sorted once, before the first stage; elements appended during the pass run after the others
    // whatever their depth.
    m_LayoutRebuildQueue.Sort(&CanvasUpdateRegistry::CompareByParentDepth);
    RunStages(m_LayoutRebuildQueue, CanvasUpdateStage::BeforeLayout, CanvasUpdateStage::AfterLayout);
    // The flag stays set until the queue is cleared, so an unregister call from one of these
    // callbacks is refused on this side instead of changing the queue under the loop.
    for (int32_t i = 0; i < m_LayoutRebuildQueue.Count(); ++i)
        m_LayoutRebuildQueue.Get(i)->OnLayoutRebuilt();
    m_LayoutRebuildQueue.Clear();
    m_PerformingLayoutUpdate = false;

    // Culling comes after layout has settled and before the graphic flag is set, so graphic work
    // queued by it is accepted.
    ClipperRegistry::instance().Cull();

    m_PerformingGraphicUpdate = true;
    RunStages(m_GraphicRebuildQueue, CanvasUpdateStage::BeforeRender, CanvasUpdateStage::LateBeforeRender);
    for (int32_t i = 0; i < m_GraphicRebuildQueue.Count(); ++i)
        m_GraphicRebuildQueue.Get(i)->OnGraphicRebuilt();
    m_GraphicRebuildQueue.Clear();
    m_PerformingGraphicUpdate = false;
}
} // namespace NuvraEngine::UI
