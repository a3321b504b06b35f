/*
 * Keeps the clip rectangle of one mask and hands it to the targets that have joined.
 * PerformClipping works out the rectangle from the chain of masks, stores it together with its
 * validity, and then lets the targets cull against the stored pair. AddTarget replays that pair to
 * a newcomer, so it need not wait for the next pass. Hierarchy changes and enabling only raise a
 * flag, and the chain is collected again at the next pass.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/ui/Clipping.h"
#include "engine/ui/IndexedElementSet.h"
#include "engine/ui/MaskHierarchy.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectangularVertexClipper.h"
#include "engine/ui/TempListPool.h"

#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"

namespace NuvraEngine::UI
{
RectMask2D::RectMask2D()
    : m_RectConverter(Runtime::New<RectangularVertexClipper>()),
      m_Targets(Runtime::New<System::Collections::Generic::List<System::Object*>>()),
      m_MaskChain(Runtime::New<System::Collections::Generic::List<RectMask2D*>>())
{
}

RectTransform* RectMask2D::get_cachedRectTransform()
{
    // A plain null test: the component is looked up on the first call and kept from then on.
    if (m_CachedRectTransform == nullptr)
        m_CachedRectTransform = GetComponent<RectTransform>();
    return m_CachedRectTransform;
}

Rect RectMask2D::get_rectInCanvas()
{
    Canvas* canvas = nullptr;
    {
        // A plain component list: the engine fills it with an array of the element class asked.
        PooledList<Component*> components;
        // Inactive objects are left out by the false argument. The loop stops at the first
        // component that casts to a canvas, and the inner block ends the pooled list's life before
        // the measuring starts.
        get_gameObject()->GetComponentsInParent<Component>(false, components.get());
        for (int32_t i = 0; i < components->GetCount() && canvas == nullptr; ++i)
            canvas = Runtime::As<Canvas>(components->Get(i));
    }
    // Without a canvas there is nothing to measure against: the empty rectangle culls the targets.
    if (canvas == nullptr)
        return Rect{};
    return m_RectConverter->GetCanvasRect(get_cachedRectTransform(), canvas);
}

void RectMask2D::AddTarget(IRectClipTarget* target)
{
    if (target == nullptr)
        return;
    // The list holds managed objects, not interface pointers, so adding and removing must both
    // convert the same way to find the same entry.
    System::Object* object = internal::AsManagedObject(target);
    if (!m_Targets->Contains(object))
        m_Targets->Add(object);
    target->ApplyClipRect(m_AppliedClipRect, m_AppliedClipRectValid);
    target->UpdateCulling(m_AppliedClipRect, m_AppliedClipRectValid);
}

void RectMask2D::RemoveTarget(IRectClipTarget* target)
{
    if (target == nullptr)
        return;
    target->ApplyClipRect(Rect{}, false);
    m_Targets->Remove(internal::AsManagedObject(target));
}

void RectMask2D::PerformClipping()
{
    if (m_MaskChainDirty)
    {
        MaskHierarchy::CollectRectMaskChain(this, m_MaskChain);
        m_MaskChainDirty = false;
    }
    bool valid = false;
    const Rect clip = Clipping::FindCullAndClipWorldRect(m_MaskChain, valid);
    const Rect& last = m_AppliedClipRect;
    // Exact comparison, so a mask at rest sends no rectangles. Culling below still runs on every
    // pass, because a target can move while the clip rectangle stays the same.
    if (clip.x != last.x || clip.y != last.y || clip.width != last.width || clip.height != last.height)
    {
        for (int32_t i = 0; i < m_Targets->GetCount(); ++i)
            if (auto* target = dynamic_cast<IRectClipTarget*>(m_Targets->Get(i)))
                target->ApplyClipRect(clip, valid);
        m_AppliedClipRect = clip;
        m_AppliedClipRectValid = valid;
    }
    for (int32_t i = 0; i < m_Targets->GetCount(); ++i)
        if (auto* target = dynamic_cast<IRectClipTarget*>(m_Targets->Get(i)))
            target->UpdateCulling(m_AppliedClipRect, m_AppliedClipRectValid);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera)
{
    // A mask that is off must not block input, so it lets the point through.
    if (!get_isActiveAndEnabled())
        return true;
    return RectTransformUtility::RectangleContainsScreenPoint(get_cachedRectTransform(), screenPoint, eventCamera);
}

void RectMask2D::OnEnable()
{
    UIBehaviour::OnEnable();
    // OnDisable emptied the chain, so it has to be collected again before the next intersection.
    m_MaskChainDirty = true;
    ClipperRegistry::Register(this);
    MaskHierarchy::NotifyRectMaskChanged(this);
}

void RectMask2D::OnDisable()
{
    UIBehaviour::OnDisable();
    m_Targets->Clear();
    m_MaskChain->Clear();
    ClipperRegistry::Unregister(this);
    MaskHierarchy::NotifyRectMaskChanged(this);
}
} // namespace NuvraEngine::UI
