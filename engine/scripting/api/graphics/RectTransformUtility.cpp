#include "engine/scripting/api/graphics/RectTransformUtility.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/modules/Camera.h"

#include <cmath>

namespace NuvraEngine
{
namespace
{
Vector3 Snap(Vector3 value, float scale)
{
    return Vector3{std::round(value.x * scale) / scale, std::round(value.y * scale) / scale, value.z};
}
} // namespace

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, Transform* element, Canvas* canvas)
{
    if (!NuvraEngine::Object::op_Implicit(canvas) || !NuvraEngine::Object::op_Implicit(element))
        return point;
    const float scale = canvas->get_scaleFactor();
    if (!(scale > 0.0f))
        return point;
    Transform* canvasTransform = canvas->get_transform();
    const Vector3 world = element->TransformPoint(Vector3{point.x, point.y, 0.0f});
    const Vector3 snapped = canvasTransform->TransformPoint(Snap(canvasTransform->InverseTransformPoint(world), scale));
    const Vector3 local = element->InverseTransformPoint(snapped);
    return Vector2{local.x, local.y};
}

Rect RectTransformUtility::PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas)
{
    const Rect rect = rectTransform->get_rect();
    if (!NuvraEngine::Object::op_Implicit(canvas))
        return rect;
    const Vector2 min = PixelAdjustPoint(rect.min(), rectTransform, canvas);
    const Vector2 max = PixelAdjustPoint(rect.max(), rectTransform, canvas);
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

Ray RectTransformUtility::ScreenPointToRay(Camera* camera, Vector2 screenPoint)
{
    if (NuvraEngine::Object::op_Implicit(camera))
        return camera->ScreenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0.0f});
    return Ray{Vector3{screenPoint.x, screenPoint.y, -100.0f}, Vector3{0.0f, 0.0f, 1.0f}};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                              Camera* camera, Vector2& localPoint)
{
    localPoint = Vector2{0.0f, 0.0f};
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Vector3 normal = rect->get_rotation() * Vector3{0.0f, 0.0f, -1.0f};
    const Vector3 origin = rect->get_position();
    const float facing = Vector3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-12f)
        return false;
    const float distance = Vector3::Dot(origin - ray.origin, normal) / facing;
    const Vector3 hit = ray.origin + ray.direction * distance;
    const Vector3 local = rect->InverseTransformPoint(hit);
    localPoint = Vector2{local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* camera)
{
    if (!NuvraEngine::Object::op_Implicit(rect))
        return false;
    Vector2 local{};
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local))
        return false;
    const Rect r = rect->get_rect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}
} // namespace NuvraEngine
