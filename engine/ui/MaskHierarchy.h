// NuvraEngine.UI.MaskHierarchy: the walks over the transform hierarchy that the
// masks and the maskable graphics share: telling the components below a mask that it changed,
// finding the root sort canvas, counting the stencil masks above an object, and finding the
// enclosing rect masks. Stateless. Main thread.
#pragma once

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class Component;
class Transform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class IRectClipTarget;
class RectMask2D;

class MaskHierarchy
{
public:
    // RefreshClipParent of every IRectClipTarget on the mask's object's active descendants (not on
    // the mask's own object).
    static void NotifyRectMaskChanged(Component* mask);
    // RefreshStencilDepth of every IStencilMaskable there.
    static void NotifyStencilMaskChanged(Component* mask);
    // The first level from `start` upwards whose canvas overrides sorting, else the topmost level
    // with a canvas; null when none.
    static Transform* FindSortingRoot(Transform* start);
    // Levels above `transform` up to and including `stop` that carry an active mask with an active
    // graphic; 0 when transform is stop.
    static int32_t CountEnclosingMasks(Transform* transform, Transform* stop);
    // The first active rect mask from the target's parent upwards, not above the first level with
    // a canvas; null when none.
    static RectMask2D* FindNearestRectMask(IRectClipTarget* target);
    // The clipper itself (when active) and every active rect mask above it, up to the first level
    // with a canvas.
    static void CollectRectMaskChain(RectMask2D* clipper, System::Collections::Generic::List<RectMask2D*>* masks);
};
} // namespace NuvraEngine::UI
