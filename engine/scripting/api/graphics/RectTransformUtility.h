// NuvraEngine.RectTransformUtility: the screen-point test and the pixel snapping that UI input
// and graphics use on rect transforms; the engine implements them through internal calls (the
// canvas module registers them). Static; main thread.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Vector3.h"

namespace NuvraEngine
{
class Camera;
class Canvas;
class RectTransform;
class Transform;

class RectTransformUtility
{
public:
    // A null camera tests in screen space (overlay canvases).
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* camera);
    static Vector2 PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas);
    static Rect PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas);
};
} // namespace NuvraEngine
