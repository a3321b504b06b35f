/*
 * Answers questions about enclosing masks by walking up the parents one level at a time, and
 * spreads mask changes by scanning the descendants. A stencil depth takes two calls in turn:
 * FindSortingRoot gives the level to stop at, and CountEnclosingMasks counts up to it. The rect
 * mask walks stop instead at the first level with a canvas, whether or not it overrides sorting.
 * Component lists are borrowed from a pool for the length of a call.
 */
#include "engine/ui/MaskHierarchy.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/TempListPool.h"

namespace NuvraEngine::UI
{
namespace
{
// Every component of the mask's object and its active descendants, not on the mask's own object.
template <class Visit>
void ForComponentsBelow(Component* mask, Visit visit)
{
    if (!Object::op_Implicit(mask))
        return;
    PooledList<Component*> components;
    GameObject* own = mask->get_gameObject();
    // All components are gathered before the first visit, so the loop runs over a list and not
    // over the live hierarchy.
    own->GetComponentsInChildren<Component>(false, components.get());
    for (int32_t i = 0; i < components->GetCount(); ++i)
    {
        Component* component = components->Get(i);
        // CountEnclosingMasks and FindNearestRectMask start at the parent, so a change to this
        // mask cannot alter their result for its own object.
        if (component == nullptr || Object::op_Equality(component->get_gameObject(), own))
            continue;
        visit(component);
    }
}

Canvas* CanvasOf(Transform* level)
{
    return level->GetComponent<Canvas>();
}
} // namespace

void MaskHierarchy::NotifyRectMaskChanged(Component* mask)
{
    ForComponentsBelow(mask, [](Component* component) {
        if (auto* target = dynamic_cast<IRectClipTarget*>(component))
            target->RefreshClipParent();
    });
}

void MaskHierarchy::NotifyStencilMaskChanged(Component* mask)
{
    ForComponentsBelow(mask, [](Component* component) {
        if (auto* maskable = dynamic_cast<IStencilMaskable*>(component))
            maskable->RefreshStencilDepth();
    });
}

Transform* MaskHierarchy::FindSortingRoot(Transform* start)
{
    Transform* topmost = nullptr;
    for (Transform* level = start; Object::op_Implicit(level); level = level->get_parentInternal())
    {
        Canvas* canvas = CanvasOf(level);
        if (!Object::op_Implicit(canvas))
            continue;
        // An overriding canvas ends the walk at once; a plain one is only remembered, so a canvas
        // higher up replaces it. With plain canvases on a parent and a grandparent, the
        // grandparent is returned.
        if (canvas->get_overrideSorting())
            return level;
        topmost = level;
    }
    return topmost;
}

int32_t MaskHierarchy::CountEnclosingMasks(Transform* transform, Transform* stop)
{
    // Without this test the walk would begin above stop, never meet it and count masks outside the
    // sorting root.
    if (Object::op_Equality(transform, stop))
        return 0;
    int32_t depth = 0;
    PooledList<Mask*> masks;
    for (Transform* level = transform->get_parentInternal(); Object::op_Implicit(level);
         level = level->get_parentInternal())
    {
        level->GetComponents<Mask>(masks.get());
        for (int32_t i = 0; i < masks->GetCount(); ++i)
        {
            Mask* mask = masks->Get(i);
            if (Object::op_Implicit(mask) && mask->IsActive())
            {
                Graphic* graphic = mask->get_maskGraphic();
                if (Object::op_Implicit(graphic) && graphic->IsActive())
                {
                    // A level counts once however many active masks it carries: two on the same
                    // parent give depth 1, not 2.
                    ++depth;
                    break;
                }
            }
        }
        // Tested after the count, so a mask on stop itself is included. A null stop matches no
        // live level, and the walk then runs to the top.
        if (Object::op_Equality(level, stop))
            break;
    }
    return depth;
}

RectMask2D* MaskHierarchy::FindNearestRectMask(IRectClipTarget* target)
{
    RectTransform* rect = target->clipRectTransform();
    if (!Object::op_Implicit(rect))
        return nullptr;
    PooledList<RectMask2D*> masks;
    for (Transform* level = rect->get_parentInternal(); Object::op_Implicit(level);
         level = level->get_parentInternal())
    {
        level->GetComponents<RectMask2D>(masks.get());
        for (int32_t i = 0; i < masks->GetCount(); ++i)
        {
            RectMask2D* mask = masks->Get(i);
            if (Object::op_Implicit(mask) && mask->IsActive())
                return mask;
        }
        // Tested after the masks, so a rect mask on the canvas's own object is still found.
        if (Object::op_Implicit(CanvasOf(level)))
            break;
    }
    return nullptr;
}

void MaskHierarchy::CollectRectMaskChain(RectMask2D* clipper, System::Collections::Generic::List<RectMask2D*>* masks)
{
    masks->Clear();
    PooledList<RectMask2D*> levelMasks;
    // The walk starts at the clipper's own level, not at its parent, and adds every active mask of
    // a level, so the list runs from the innermost level outwards.
    for (Transform* level = clipper->get_transform(); Object::op_Implicit(level); level = level->get_parentInternal())
    {
        level->GetComponents<RectMask2D>(levelMasks.get());
        for (int32_t i = 0; i < levelMasks->GetCount(); ++i)
        {
            RectMask2D* mask = levelMasks->Get(i);
            if (Object::op_Implicit(mask) && mask->IsActive())
                masks->Add(mask);
        }
        if (Object::op_Implicit(CanvasOf(level)))
            break;
    }
}
} // namespace NuvraEngine::UI
