/*
 * Answers where a screen point falls on a UI rect and flips or transposes a rect's layout values.
 * The containment test and the pixel snapping go to the engine, while the hit points are computed
 * here in a chain: screen point to ray, ray to a world point on the rect's plane, world point to
 * local x and y. The two layout operations share a child walk and call themselves for each child
 * before changing the rect they were given.
 */
#include "engine/scripting/api/graphics/RectTransformUtility.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "platform/runtime/Ref.h"


namespace NuvraEngine
{
namespace
{
// The adjacent literals join into one signature string, so no space or separator may slip in at
// the breaks.
InternalCall<int32_t(RectTransform*, Vector2*, Camera*)> s_UiRectangleContainsScreenPoint{
    "NuvraEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint(NuvraEngine.RectTransform,"
    "NuvraEngine.Vector2&,NuvraEngine.Camera)"};
InternalCall<void(Vector2*, Transform*, Canvas*, Vector2*)> s_UiPixelAdjustPoint{
    "NuvraEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint(NuvraEngine.Vector2&,NuvraEngine.Transform,"
    "NuvraEngine.Canvas,NuvraEngine.Vector2&)"};
InternalCall<Rect(RectTransform*, Canvas*)> s_UiPixelAdjustRect{
    "NuvraEngine.RectTransformUtility::PixelAdjustRect(NuvraEngine.RectTransform,NuvraEngine.Canvas)"};
// Applies `apply` (child, keepPlace false, recursive true) to every live rect child of rect, the
// child count read again before each child.
template <class Apply>
void ForEachRectChild(RectTransform* rect, Apply apply)
{
    for (int32_t i = 0; i < rect->get_childCount(); ++i)
    {
        // A child that is not a rect transform casts to null and fails the test below. It is
        // skipped with everything under it, since the walk descends only through rect children.
        auto* child = dynamic_cast<RectTransform*>(rect->GetChild(i));
        if (NuvraEngine::Object::op_Implicit(child))
            apply(child);
    }
}
} // namespace

void RectTransformUtility::MirrorLayoutAlongAxis(RectTransform* rect, int32_t axis, bool keepPlace, bool recursive)
{
    if (!NuvraEngine::Object::op_Implicit(rect))
        return;
    // Children always get keepPlace false, whatever the caller passed, so they change sides inside
    // their parent; keepPlace protects only the rect at the top.
    if (recursive)
        ForEachRectChild(rect, [axis](RectTransform* child) { MirrorLayoutAlongAxis(child, axis, false, true); });
    Vector2 pivot = rect->get_pivot();
    pivot.Set(axis, 1.0f - pivot.Get(axis));
    rect->set_pivot(pivot);
    if (keepPlace)
        return;
    Vector2 position = rect->get_anchoredPosition();
    position.Set(axis, -position.Get(axis));
    rect->set_anchoredPosition(position);
    Vector2 anchorMin = rect->get_anchorMin();
    Vector2 anchorMax = rect->get_anchorMax();
    // Saved because the next line overwrites it while the new maximum still needs it. Anchors 0.1
    // and 0.4 become 0.6 and 0.9, so the minimum stays below the maximum.
    const float oldMin = anchorMin.Get(axis);
    anchorMin.Set(axis, 1.0f - anchorMax.Get(axis));
    anchorMax.Set(axis, 1.0f - oldMin);
    rect->set_anchorMin(anchorMin);
    rect->set_anchorMax(anchorMax);
}

void RectTransformUtility::TransposeLayout(RectTransform* rect, bool keepPlace, bool recursive)
{
    if (!NuvraEngine::Object::op_Implicit(rect))
        return;
    if (recursive)
        ForEachRectChild(rect, [](RectTransform* child) { TransposeLayout(child, false, true); });
    rect->set_pivot(ExchangeXY(rect->get_pivot()));
    // Size changes even with keepPlace, as width and height trade roles: (160, 30) becomes (30,
    // 160). Mirroring leaves the size alone.
    rect->set_sizeDelta(ExchangeXY(rect->get_sizeDelta()));
    if (keepPlace)
        return;
    rect->set_anchoredPosition(ExchangeXY(rect->get_anchoredPosition()));
    rect->set_anchorMin(ExchangeXY(rect->get_anchorMin()));
    rect->set_anchorMax(ExchangeXY(rect->get_anchorMax()));
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* camera)
{
    return s_UiRectangleContainsScreenPoint(rect, &screenPoint, camera) != 0;
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas)
{
    // The engine writes its answer through the last argument; the first points to the local copy
    // of the input, so the caller's point is untouched.
    Vector2 result{0.0f, 0.0f};
    s_UiPixelAdjustPoint(&point, elementTransform, canvas, &result);
    return result;
}

Rect RectTransformUtility::PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas)
{
    return s_UiPixelAdjustRect(rectTransform, canvas);
}

Ray RectTransformUtility::ScreenPointToRay(Camera* camera, Vector2 screenPoint)
{
    if (NuvraEngine::Object::op_Implicit(camera))
        return camera->ScreenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0.0f});
    // Without a camera, screen coordinates serve as world x and y. Point (200, 150) meets a plane
    // at z = 0 after 100 units, at (200, 150, 0).
    return Ray{Vector3{screenPoint.x, screenPoint.y, -100.0f}, Vector3{0.0f, 0.0f, 1.0f}};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                              Camera* camera, Vector3& worldPoint)
{
    // Set before anything can fail, so the caller never sees a stale point after a miss.
    worldPoint = Vector3{0.0f, 0.0f, 0.0f};
    Runtime::Ref<RectTransform> checked(rect);
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    // An unrotated rect gets the normal (0, 0, -1), which faces a ray travelling along +z.
    const Plane plane = Plane::Make(checked->get_rotation() * Vector3{0.0f, 0.0f, -1.0f}, checked->get_position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter))
        return false;
    worldPoint = ray.origin + ray.direction * enter;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                              Camera* camera, Vector2& localPoint)
{
    localPoint = Vector2{0.0f, 0.0f};
    Vector3 world{};
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world))
        return false;
    // `rect` needs no null check of its own, because the call above has already raised the
    // exception for null.
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2{local.x, local.y};
    return true;
}
} // namespace NuvraEngine
