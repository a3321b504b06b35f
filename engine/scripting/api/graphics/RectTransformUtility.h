// NuvraEngine.RectTransformUtility: managed helpers over rect transforms and canvases: snapping
// points and rectangles to a canvas's pixel grid (the canvas's local space times its scale
// factor, rounded), and screen-point tests against a rect (through a camera, or in screen space
// for overlay canvases when the camera is null). Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineCanvasClasses`. Main thread.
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
    // The point, local to `element`, moved to the nearest pixel of the canvas; unchanged without
    // a live canvas.
    static Vector2 PixelAdjustPoint(Vector2 point, Transform* element, Canvas* canvas);
    // The rect transform's rectangle with both corners snapped to the canvas's pixels.
    static Rect PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas);
    // Whether the ray from the camera through the screen point (the point itself in world space
    // when the camera is null) meets the rect's plane inside its rectangle (edges included).
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* camera);
    // The hit point of that ray on the rect's plane in the rect's local space; false (and zero)
    // when the ray is parallel to the plane.
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* camera,
                                                   Vector2& localPoint);
    // The world ray of a screen point: the camera's, or (point, 0) along +z without a camera.
    static Ray ScreenPointToRay(Camera* camera, Vector2 screenPoint);

    static void RegisterClass(Runtime::ClassBuilder<RectTransformUtility>&) {}
};
} // namespace NuvraEngine
