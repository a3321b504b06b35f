// NuvraEngine.RectTransformUtility: the screen-point test and the pixel snapping that UI input
// and graphics use on rect transforms (the engine implements them through internal calls the
// canvas module registers), the screen ray and the local hit point on a rect's plane, and the
// mirroring and transposing of a rect's five layout values (pivot, size delta, anchored position,
// anchors) that controls apply when their direction changes.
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

    // Mirrors the rect on axis 0 (x) or 1 (y): pivot becomes 1 - pivot; unless keepPlace, the
    // anchored position is negated and the anchors are mirrored and exchanged. With recursive,
    // the live child rects are mirrored first, in full. Nothing for a null or destroyed rect;
    // another axis raises IndexOutOfRangeException before anything changes.
    static void MirrorLayoutAlongAxis(RectTransform* rect, int32_t axis, bool keepPlace, bool recursive);
    // Exchanges x and y of pivot and size delta and, unless keepPlace, of the anchored position
    // and the anchors; recursive as above.
    static void TransposeLayout(RectTransform* rect, bool keepPlace, bool recursive);
    static Vector2 ExchangeXY(Vector2 value) { return Vector2{value.y, value.x}; }

    static void RegisterClass(Runtime::ClassBuilder<RectTransformUtility>&) {}
};
} // namespace NuvraEngine
