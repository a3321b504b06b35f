// NuvraEngine.RectTransformUtility: the screen-point test and the pixel snapping that UI input
// and graphics use on rect transforms (the engine implements them through internal calls the
// canvas module registers), and the screen ray and the local hit point on a rect's plane.
// Registered in "NuvraEngine.dll" by `RegisterNuvraEngineCanvasClasses`. Static; main thread.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/Object.h"

namespace NuvraEngine
{
class Camera;
class Canvas;
class RectTransform;
class Transform;

class RectTransformUtility final : public System::Object
{
public:
    // A null camera tests in screen space (overlay canvases).
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* camera);
    static Vector2 PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas);
    static Rect PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas);
    // The hit point of the screen point's ray on the rect's plane (through its position, facing
    // rotation x (0, 0, -1)) in world space; false (and zero) when the ray misses the plane. A null
    // rect raises NullReferenceException.
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* camera,
                                                   Vector3& worldPoint);
    // The same hit point in the rect's local space (x and y); false (and zero) on a miss.
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* camera,
                                                   Vector2& localPoint);
    // The world ray of a screen point: the camera's, or (point, -100) along +z without a camera.
    static Ray ScreenPointToRay(Camera* camera, Vector2 screenPoint);

    static void RegisterClass(Runtime::ClassBuilder<RectTransformUtility>&) {}
};
} // namespace NuvraEngine
