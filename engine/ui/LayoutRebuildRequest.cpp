/*
 * Turns a change on one rect into a layout run over the whole tree that the change can affect.
 * MarkForRebuild climbs to the root, and QueueRoot wraps it in a pooled request for the canvas
 * registry, which later drives Rebuild and reports back through OnLayoutRebuilt, where the request
 * returns to the pool. RebuildNow takes the same request through Rebuild without the registry.
 * Rebuild itself is four recursive walks, compute and apply for each axis, whose order must be
 * kept.
 */
#include "engine/ui/LayoutRebuildRequest.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/ElementPool.h"
#include "engine/ui/LayoutComponentCache.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TempListPool.h"
#include "engine/ui/internal/InterfaceCast.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <vector>

namespace NuvraEngine::UI
{
namespace
{
using ComponentList = System::Collections::Generic::List<Component*>;

void ResetRequest(LayoutRebuildRequest* request)
{
    request->Reset();
}

// Null for a plain transform as well as for a dead rect. The climb and both walks treat that as
// the end of the branch.
RectTransform* AsRect(Transform* transform)
{
    auto* rect = internal::InterfaceOf<RectTransform>(transform);
    return NuvraEngine::Object::op_Implicit(rect) ? rect : nullptr;
}

// The live, active components of interface I on the rect's game object, in component order.
template <class I>
void CollectActive(RectTransform* rect, ComponentList* components)
{
    // Matches are copied to the caller's list, so the filtering below removes entries from the
    // copy and not from the looked-up list.
    const LayoutComponentCache::Lookup all(rect);
    for (int32_t i = 0; i < all->GetCount(); ++i)
    {
        Component* component = all->Get(i);
        if (internal::InterfaceOf<I>(component) != nullptr && NuvraEngine::Object::op_Implicit(component))
            components->Add(component);
    }
    LayoutRebuildRequest::RemoveInactiveBehaviours(components);
}

template <class I>
bool HasActive(RectTransform* rect)
{
    // A null parent gives false here, which is what ends the climb in MarkForRebuild at the top of
    // the hierarchy.
    if (!NuvraEngine::Object::op_Implicit(rect))
        return false;
    PooledList<Component*> components;
    CollectActive<I>(rect, components.get());
    return components->GetCount() > 0;
}

// Children before parents; a rect without an active input ends the descent.
void RunCalculation(RectTransform* rect, void (ILayoutInput::*compute)())
{
    if (!NuvraEngine::Object::op_Implicit(rect))
        return;
    ComponentList* components = TempListPool<Component*>::Take();
    // Collected before the descent, so the inputs that will run are fixed on entry; one that is
    // disabled while the children compute is still called.
    CollectActive<ILayoutInput>(rect, components);
    if (components->GetCount() > 0)
    {
        // Children go first because a group's compute sums the sizes its children report.
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
            RunCalculation(AsRect(rect->GetChild(i)), compute);
        for (int32_t i = 0; i < components->GetCount(); ++i)
            (internal::InterfaceOf<ILayoutInput>(components->Get(i))->*compute)();
    }
    // Not reached when a component fails: the pool makes new lists as needed.
    TempListPool<Component*>::Return(components);
}

// Parents before children; on one object the self drivers before the others.
void RunControl(RectTransform* rect, void (ILayoutDriver::*apply)())
{
    if (!NuvraEngine::Object::op_Implicit(rect))
        return;
    ComponentList* components = TempListPool<Component*>::Take();
    CollectActive<ILayoutDriver>(rect, components);
    if (components->GetCount() > 0)
    {
        // Self drivers settle the rect's own size before the other drivers divide that size among
        // the children. A component that is a self driver runs in this loop only.
        for (int32_t i = 0; i < components->GetCount(); ++i)
            if (auto* self = internal::InterfaceOf<ISelfLayoutDriver>(components->Get(i)))
                (self->*apply)();
        for (int32_t i = 0; i < components->GetCount(); ++i)
        {
            Component* component = components->Get(i);
            if (internal::InterfaceOf<ISelfLayoutDriver>(component) == nullptr)
                (internal::InterfaceOf<ILayoutDriver>(component)->*apply)();
        }
        // Descends last, so that each child's drivers work with the size this rect's drivers have
        // just given it.
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
            RunControl(AsRect(rect->GetChild(i)), apply);
    }
    TempListPool<Component*>::Return(components);
}
} // namespace

ElementPool<LayoutRebuildRequest>& LayoutRebuildRequest::pool()
{
    static auto* requests = [] {
        // Class-wide state, made on first use: the pool, and the handler of the engine's event
        // for rects whose driven values must be applied again (kept for the process).
        using Handler = Events::EngineAction1<RectTransform*>;
        auto* handler = static_cast<Handler*>(System::Delegate::Of<&LayoutRebuildRequest::OnDrivenPropertiesReapplied>(
            Runtime::ClassOf<Handler>(), nullptr));
        static auto* keep = new std::vector<Handler*, ::Runtime::ScannedAllocator<Handler*>>{handler};
        (void)keep;
        RectTransform::add_reapplyDrivenProperties(handler);
        return new ElementPool<LayoutRebuildRequest>(nullptr, &ResetRequest);
    }();
    return *requests;
}

void LayoutRebuildRequest::MarkForRebuild(RectTransform* rect)
{
    // Called for its first-use effect: it subscribes the handler for reapplied driven properties
    // even when this call goes on to queue nothing.
    pool();
    if (!NuvraEngine::Object::op_Implicit(rect))
        return;
    RectTransform* root = rect;
    for (;;)
    {
        // Climbs one parent at a time and stops at the first without an active child driver, even
        // if a higher ancestor has one. For a label in a row in a column under a plain panel, the
        // root becomes the column.
        RectTransform* parent = AsRect(root->get_parent());
        if (!HasActiveChildDriver(parent))
            break;
        root = parent;
    }
    // The driver test is needed only when the climb did not move; otherwise the parent that drives
    // this rect is reason enough to rebuild.
    if (root == rect && !HasActiveDriver(rect))
        return;
    QueueRoot(root);
}

void LayoutRebuildRequest::QueueRoot(RectTransform* root)
{
    if (!NuvraEngine::Object::op_Implicit(root))
        return;
    LayoutRebuildRequest* request = pool().Take();
    request->Init(root);
    // An accepted request belongs to the registry until OnLayoutRebuilt and must not be returned
    // here. A refused one gets no such call, so it goes back at once.
    if (!CanvasUpdateRegistry::TryRegisterForLayoutRebuild(request))
        pool().Return(request);
}

void LayoutRebuildRequest::RebuildNow(RectTransform* root)
{
    LayoutRebuildRequest* request = pool().Take();
    request->Init(root);
    request->Rebuild(CanvasUpdateStage::Layout);
    // This request was never registered, so OnLayoutRebuilt will not return it. A request already
    // queued for the same root stays queued.
    pool().Return(request);
}

bool LayoutRebuildRequest::HasActiveChildDriver(RectTransform* rect)
{
    return HasActive<IChildLayoutDriver>(rect);
}

bool LayoutRebuildRequest::HasActiveDriver(RectTransform* rect)
{
    return HasActive<ILayoutDriver>(rect);
}

void LayoutRebuildRequest::RemoveInactiveBehaviours(System::Collections::Generic::List<Component*>* components)
{
    // Runs backwards because RemoveAt shifts the later entries down: removing B from A, B, C moves
    // C to an index that has already been checked.
    for (int32_t i = components->GetCount() - 1; i >= 0; --i)
    {
        auto* behaviour = internal::InterfaceOf<Behaviour>(components->Get(i));
        if (behaviour != nullptr && !behaviour->get_isActiveAndEnabled())
            components->RemoveAt(i);
    }
}

void LayoutRebuildRequest::Init(RectTransform* root)
{
    // A missing root is the caller's error: taking its hash raises.
    if (root == nullptr)
        Runtime::ThrowNullReference("LayoutRebuildRequest root");
    m_Root = root;
    // Stored rather than asked of the root each time, so hash and equality stay the same while the
    // request is queued, even if the rect is destroyed meanwhile.
    m_RootHash = root->GetHashCode();
}

void LayoutRebuildRequest::Reset()
{
    m_Root = nullptr;
    m_RootHash = 0;
}

void LayoutRebuildRequest::Rebuild(CanvasUpdateStage stage)
{
    if (stage != CanvasUpdateStage::Layout)
        return;
    const LayoutComponentCache::Scope lookups;
    // The order matters: a group's horizontal compute collects the children its later steps use,
    // and widths are applied before vertical inputs are computed, so a height that depends on the
    // width can use the final one.
    RunCalculation(m_Root, &ILayoutInput::ComputeHorizontalInput);
    RunControl(m_Root, &ILayoutDriver::ApplyHorizontal);
    RunCalculation(m_Root, &ILayoutInput::ComputeVerticalInput);
    RunControl(m_Root, &ILayoutDriver::ApplyVertical);
}

Transform* LayoutRebuildRequest::GetTransform()
{
    return m_Root;
}

void LayoutRebuildRequest::OnLayoutRebuilt()
{
    // Gives up the request: after this call it may be handed out again for another root, so the
    // caller must not keep using it.
    pool().Return(this);
}

bool LayoutRebuildRequest::IsDestroyed()
{
    // Uses the engine's comparison, not a pointer test, so a destroyed root counts even though its
    // pointer is still set.
    return NuvraEngine::Object::op_Equality(m_Root, nullptr);
}

bool LayoutRebuildRequest::Equals(System::Object* other)
{
    auto* request = dynamic_cast<LayoutRebuildRequest*>(other);
    return request != nullptr && request->GetHashCode() == GetHashCode();
}

System::String* LayoutRebuildRequest::ToString()
{
    // A plain pointer test is enough to avoid calling through null; a request that has been reset
    // prints "null" as its root.
    System::String* root = m_Root != nullptr ? m_Root->ToString() : System::String::NewUtf8("null");
    return System::String::Concat(System::String::NewUtf8("(Layout Rebuilder for) "), root);
}
} // namespace NuvraEngine::UI
