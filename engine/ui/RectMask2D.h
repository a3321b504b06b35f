// NuvraEngine.UI.RectMask2D: clips the maskable graphics below it to its rectangle without the
// stencil buffer. Every maskable graphic joins its nearest enclosing active rect mask as one of its
// targets; joining applies the mask's last clip rectangle and cull state at once, leaving turns the
// target's rect clipping off. Nothing of it is stored. Main thread only.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "engine/ui/UIBehaviour.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace NuvraEngine::UI
{
class IRectClipTarget;

class RectMask2D : public UIBehaviour
{
public:
    RectMask2D();

    // Nothing for null; a listed target is not added twice. Either way the target gets the last
    // clip rectangle (ApplyClipRect) and cull state (UpdateCulling).
    void AddTarget(IRectClipTarget* target);
    // Nothing for null; turns the target's clipping off, then removes it.
    void RemoveTarget(IRectClipTarget* target);
    int32_t GetTargetCount() const { return m_Targets->GetCount(); }
    Rect GetAppliedClipRect() const { return m_AppliedClipRect; }
    bool IsAppliedClipRectValid() const { return m_AppliedClipRectValid; }

    static void RegisterClass(Runtime::ClassBuilder<RectMask2D>&) {}

protected:
    // The targets as the objects that implement IRectClipTarget, in joining order.
    System::Collections::Generic::List<System::Object*>* m_Targets;
    Rect m_AppliedClipRect{};
    bool m_AppliedClipRectValid = false;
};
} // namespace NuvraEngine::UI
