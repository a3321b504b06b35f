#include "engine/scripting/api/graphics/RectTransformUtility.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/modules/Camera.h"

namespace NuvraEngine
{
namespace
{
InternalCall<int32_t(RectTransform*, Vector2*, Camera*)> s_UiRectangleContainsScreenPoint{
    "NuvraEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint(NuvraEngine.RectTransform,"
    "NuvraEngine.Vector2&,NuvraEngine.Camera)"};
InternalCall<void(Vector2*, Transform*, Canvas*, Vector2*)> s_UiPixelAdjustPoint{
    "NuvraEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint(NuvraEngine.Vector2&,NuvraEngine.Transform,"
    "NuvraEngine.Canvas,NuvraEngine.Vector2&)"};
InternalCall<Rect(RectTransform*, Canvas*)> s_UiPixelAdjustRect{
    "NuvraEngine.RectTransformUtility::PixelAdjustRect(NuvraEngine.RectTransform,NuvraEngine.Canvas)"};
} // namespace

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* camera)
{
    return s_UiRectangleContainsScreenPoint(rect, &screenPoint, camera) != 0;
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas)
{
    Vector2 result{0.0f, 0.0f};
    s_UiPixelAdjustPoint(&point, elementTransform, canvas, &result);
    return result;
}

Rect RectTransformUtility::PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas)
{
    return s_UiPixelAdjustRect(rectTransform, canvas);
}
} // namespace NuvraEngine
