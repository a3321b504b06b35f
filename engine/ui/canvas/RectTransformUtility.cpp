/*
 * Tests screen points against rect transforms and rounds points or rectangle edges to a canvas's
 * pixels. Both snapping functions build a fresh PixelGrid on the stack, and its Snap is valid only
 * after Setup has returned true, because a false return can leave the matrices unset. Snapping
 * goes from element space to canvas space, rounds there, and comes back through the inverse
 * matrix. The hit test does not use the grid: it works on world corners, by ray or by edge
 * crossings.
 */
#include "engine/ui/canvas/RectTransformUtility.h"

#include "engine/core/Geometry/Intersection.h"
#include "engine/core/Geometry/Ray.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/RectTransform.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/ui/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMinDivisor = 1e-7f;

// The matrix applied to (p, 1) with the perspective divide; 0 when the divisor is too small.
Vector3f ProjectPoint(const Matrix4x4f& m, const Vector3f& p)
{
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    // Negated so that a NaN divisor also takes the zero result, which a plain "less than or equal"
    // test would let through.
    if (!(std::fabs(w) > kMinDivisor))
        return Vector3f(0.0f, 0.0f, 0.0f);
    const Vector3f v = m.MultiplyPoint3(p);
    return Vector3f(v.x / w, v.y / w, v.z / w);
}

float SegmentDistance(const Vector2f& p, const Vector2f& a, const Vector2f& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    // A segment of zero length has no direction, so t stays 0 and the distance is measured to its
    // single point.
    float t = lengthSquared > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// The canvas-space frame of a pixel snap: the matrices between the element and the canvas's
// rect transform, the root scale factor, the canvas rectangle's origin and the ancestors' offset.
struct PixelGrid
{
    Matrix4x4f toCanvas;
    Matrix4x4f fromCanvas;
    float scale = 0.0f;
    float originX = 0.0f, originY = 0.0f;
    Vector2f offset{0.0f, 0.0f};

    // Call once per grid, since offset accumulates. A zero scale is refused because the later
    // steps divide by it.
    bool Setup(const Nuvra::Transform& element, UI::Canvas& canvas)
    {
        scale = canvas.GetScaleFactor();
        if (canvas.GetRenderMode() == 2 || scale == 0.0f)
            return false;
        Nuvra::Transform* canvasTransform = canvas.GetTransformPtr();
        if (canvasTransform == nullptr || canvasTransform->GetClassID() != UI::RectTransform::kClassID)
            return false;
        auto* canvasRect = static_cast<UI::RectTransform*>(canvasTransform);
        MultiplyMatrices4x4(canvasRect->GetWorldToLocalMatrix(), element.GetLocalToWorldMatrixCached(), toCanvas);
        InvertMatrix4x4Full(toCanvas, fromCanvas);
        const UI::RectTransform::Rectf r = canvasRect->GetRect();
        originX = r.x;
        originY = r.y;
        for (const Nuvra::Transform* a = element.GetParent(); a != nullptr && a != canvasTransform; a = a->GetParent())
        {
            const Vector3f& p = a->GetLocalPosition();
            // Adds how far rounding would move this ancestor, in unscaled units. At scale 2 and
            // p.x 10.3, 20.6 rounds to 21 and adds 0.2. With 0.4999 an exact half goes down: 20.5
            // gives 20.
            offset.x += (std::floor(p.x * scale + 0.4999f) - p.x * scale) / scale;
            offset.y += (std::floor(p.y * scale + 0.4999f) - p.y * scale) / scale;
        }
        return true;
    }

    Vector2f Snap(const Vector2f& point) const
    {
        const Vector3f v = ProjectPoint(toCanvas, Vector3f(point.x + offset.x, point.y + offset.y, 0.0f));
        // Rounds to whole steps counted from the origin. With scale 2, originX 0 and v.x 10.3,
        // floor(21.1) is 21 and x becomes 10.5.
        const float x = (originX + std::floor(scale * v.x - originX + 0.5f)) / scale;
        const float y = (originY + std::floor(scale * v.y - originY + 0.5f)) / scale;
        // The unrounded depth v.z goes back in, so only x and y are moved in canvas space.
        const Vector3f back = ProjectPoint(fromCanvas, Vector3f(x, y, v.z));
        return Vector2f(back.x, back.y);
    }
};
} // namespace

namespace UI
{
bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2f& screenPoint, const Nuvra::Camera* camera)
{
    if (rect == nullptr)
        return false;
    const RectTransform::Rectf r = rect->GetRect();
    // Corners run around the perimeter; both the two triangles and the edge loop below depend on
    // this order.
    const Vector3f corners[4] = {rect->TransformPoint(Vector3f(r.x, r.y, 0.0f)),
                                 rect->TransformPoint(Vector3f(r.x, r.y + r.height, 0.0f)),
                                 rect->TransformPoint(Vector3f(r.x + r.width, r.y + r.height, 0.0f)),
                                 rect->TransformPoint(Vector3f(r.x + r.width, r.y, 0.0f))};
    if (camera != nullptr)
    {
        Vector3f origin, direction;
        camera->ScreenPointToRay(Vector3f(screenPoint.x, screenPoint.y, 0.0f), origin, direction);
        const Ray ray(origin, direction);
        return IntersectRayTriangle(ray, corners[0], corners[1], corners[2]) ||
               IntersectRayTriangle(ray, corners[0], corners[2], corners[3]);
    }
    const Vector2f p = screenPoint;
    bool inside = false;
    float nearest = INFINITY;
    for (int i = 0; i < 4; ++i)
    {
        // The edge from corner i + 1 to corner i (corner 0 to corner 3 last).
        const Vector3f& from = corners[(i + 1) % 4];
        const Vector3f& to = corners[i];
        const float x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
        // Only an edge with its ends on different sides of p.y passes the first test, so a
        // horizontal edge never reaches the division by y2 - y1.
        if ((p.y < y1) != (p.y < y2) && p.x < x1 + (p.y - y1) * (x2 - x1) / (y2 - y1))
            inside = !inside;
        nearest = std::min(nearest, SegmentDistance(p, Vector2f(x1, y1), Vector2f(x2, y2)));
    }
    return inside || nearest == 0.0f;
}

Vector2f PixelAdjustPoint(const Vector2f& point, const Nuvra::Transform* element, Canvas* canvas)
{
    PixelGrid grid;
    if (element == nullptr || canvas == nullptr || !grid.Setup(*element, *canvas))
        return point;
    return grid.Snap(point);
}

Rectf PixelAdjustRect(RectTransform* rect, Canvas* canvas)
{
    if (rect == nullptr)
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    const RectTransform::Rectf r = rect->GetRect();
    PixelGrid grid;
    if (canvas == nullptr || !grid.Setup(*rect, *canvas))
        return Rectf(r.x, r.y, r.width, r.height);
    // Each edge is snapped at its midpoint, on its own, so the size can change. With an identity
    // matrix, scale 1 and origin 0, x 0.4 and width 10.2 give edges 0 and 11, so width 11.
    const Vector2f left = grid.Snap(Vector2f(r.x, r.y + r.height * 0.5f));
    const Vector2f bottom = grid.Snap(Vector2f(r.x + r.width * 0.5f, r.y));
    const Vector2f right = grid.Snap(Vector2f(r.x + r.width, r.y + r.height * 0.5f));
    const Vector2f top = grid.Snap(Vector2f(r.x + r.width * 0.5f, r.y + r.height));
    return Rectf(left.x, bottom.y, right.x - left.x, top.y - bottom.y);
}
} // namespace UI
