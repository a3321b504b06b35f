// NuvraEngine.UI.RectMask2D: clips the maskable graphics below it to its rectangle without the
// stencil buffer. Every maskable graphic joins its nearest enclosing active rect mask as one of its
// targets; joining applies the mask's last clip rectangle and cull state at once, leaving turns the
// target's rect clipping off. Once a frame the clipper registry has every enabled mask intersect
// its canvas rectangle with those of its enclosing rect masks (up to the canvas), pass a changed
// result to its targets, and let each target cull itself. A mask without a canvas above it has an
// empty, invalid rectangle, which culls its targets.
//
// The mask holds its targets by reference and never owns them. Nothing of it is stored. Main
// thread only.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "engine/ui/ClipperRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace NuvraEngine::UI
{
class IRectClipTarget;
class RectangularVertexClipper;

class RectMask2D : public UIBehaviour, public IClipper, public ICanvasRaycastFilter
{
public:
    RectMask2D();

    // The mask's rectangle in the local space of the first active canvas on its object or above;
    // the all-zero rectangle when there is none.
    Rect get_rectInCanvas();
    RectTransform* get_cachedRectTransform();

    // Nothing for null; a listed target is not added twice. Either way the target gets the last
    // clip rectangle (ApplyClipRect) and cull state (UpdateCulling).
    void AddTarget(IRectClipTarget* target);
    // Nothing for null; turns the target's clipping off, then removes it.
    void RemoveTarget(IRectClipTarget* target);
    int32_t GetTargetCount() const { return m_Targets->GetCount(); }
    Rect GetAppliedClipRect() const { return m_AppliedClipRect; }
    bool IsAppliedClipRectValid() const { return m_AppliedClipRectValid; }

    // IClipper: rebuilds the mask chain when flagged, intersects it, passes a changed rectangle to
    // every target (a change of validity alone is not passed on), then culls every target.
    virtual void PerformClipping() override;
    // True when not active and enabled; else whether the point lies in the mask's rectangle.
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { m_MaskChainDirty = true; }
    void OnCanvasHierarchyChanged() override { m_MaskChainDirty = true; }

    static void RegisterClass(Runtime::ClassBuilder<RectMask2D>&) {}

protected:
    RectangularVertexClipper* m_RectConverter;
    RectTransform* m_CachedRectTransform = nullptr;
    // The targets as the objects that implement IRectClipTarget, in joining order.
    System::Collections::Generic::List<System::Object*>* m_Targets;
    bool m_MaskChainDirty = false;
    System::Collections::Generic::List<RectMask2D*>* m_MaskChain;
    Rect m_AppliedClipRect{};
    bool m_AppliedClipRectValid = false;
};
} // namespace NuvraEngine::UI
