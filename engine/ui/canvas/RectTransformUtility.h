// The geometric helpers of UI input and layout over rect transforms: whether a screen point lies
// in a rect transform's rectangle (through a camera, or in screen space without one), and the
// snapping of a point or of a rect transform's rectangle to a canvas's pixel grid. Null
// arguments are allowed where noted; nothing here changes the objects. Main thread.
#pragma once

#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector2f.h"

namespace Nuvra
{
class Camera;
class Transform;
} // namespace Nuvra

namespace UI
{
class Canvas;
class RectTransform;

// The rectangle's world corners as two triangles hit by the camera's ray through the point;
// without a camera, the x and y of the world corners by the even-odd rule (a point on an edge
// counts as inside). False without a rect transform.
bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2f& screenPoint, const Nuvra::Camera* camera);
// The point (local to `element`) moved so that it lands on the canvas's pixel grid; the point
// unchanged without an element or canvas, on a world-space canvas, at scale factor 0 or when the
// canvas has no rect transform.
Vector2f PixelAdjustPoint(const Vector2f& point, const Nuvra::Transform* element, Canvas* canvas);
// The rect transform's rectangle with its edges on the canvas's pixel grid (the rectangle as it
// is in the cases `PixelAdjustPoint` leaves a point; all 0 without a rect transform).
Rectf PixelAdjustRect(RectTransform* rect, Canvas* canvas);
} // namespace UI
