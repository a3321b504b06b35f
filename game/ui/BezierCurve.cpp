/*
 * Evaluates a cubic curve from cached polynomial coefficients. GetPoint is the way in: it first
 * has UpdateCoefficients compare the four public vectors with the copies taken at the last
 * computation. Code may therefore write those vectors directly and needs no call to announce the
 * change.
 */
#include "game/ui/BezierCurve.h"

using NuvraEngine::Vector3;

namespace
{
// A squared length: its root is about 0.00001 units. The cached copies change only on a
// recomputation, so smaller moves add up until they pass this limit.
constexpr float kMovedSquared = 9.9999994e-11f;

bool Moved(const Vector3& now, const Vector3& cached)
{
    const float dx = now.x - cached.x;
    const float dy = now.y - cached.y;
    const float dz = now.z - cached.z;
    return dx * dx + dy * dy + dz * dz >= kMovedSquared;
}
} // namespace

BezierCurve::BezierCurve(Vector3 startPoint, Vector3 startOffset, Vector3 endOffset, Vector3 endPoint)
    : start(startPoint), startHandle(startOffset), endHandle(endOffset), end(endPoint)
{
}

void BezierCurve::UpdateCoefficients()
{
    // A new curve has zero vectors, copies and coefficients, which already agree, so skipping the
    // work there is correct.
    if (!Moved(start, cachedStart) && !Moved(startHandle, cachedStartHandle) && !Moved(endHandle, cachedEndHandle) &&
        !Moved(end, cachedEnd))
        return;
    const float p0[3] = {start.x, start.y, start.z};
    const float p1[3] = {start.x + startHandle.x, start.y + startHandle.y, start.z + startHandle.z};
    const float p2[3] = {end.x + endHandle.x, end.y + endHandle.y, end.z + endHandle.z};
    const float p3[3] = {end.x, end.y, end.z};
    float ca[3];
    float cb[3];
    float cc[3];
    for (int axis = 0; axis < 3; ++axis)
    {
        // Each step uses the one before, so the order is c, b, a. On one axis with start 0,
        // startHandle 1, endHandle -1 and end 4, the control points are 0, 1, 3, 4, giving c = 3,
        // b = 3 and a = -2; at t = 1 the sum is 4, the end point.
        cc[axis] = 3.0f * (p1[axis] - p0[axis]);
        cb[axis] = 3.0f * (p2[axis] - p1[axis]) - cc[axis];
        ca[axis] = p3[axis] - p0[axis] - cc[axis] - cb[axis];
    }
    a = Vector3{ca[0], ca[1], ca[2]};
    b = Vector3{cb[0], cb[1], cb[2]};
    c = Vector3{cc[0], cc[1], cc[2]};
    cachedStart = start;
    cachedStartHandle = startHandle;
    cachedEndHandle = endHandle;
    cachedEnd = end;
}

Vector3 BezierCurve::GetPoint(float t)
{
    UpdateCoefficients();
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The current start is used, not the cached one, so a move of start too small to trigger a
    // recomputation still shifts the whole curve.
    return Vector3{start.x + a.x * t3 + b.x * t2 + c.x * t, start.y + a.y * t3 + b.y * t2 + c.y * t,
                   start.z + a.z * t3 + b.z * t2 + c.z * t};
}

void BezierCurve::RegisterClass(Runtime::ClassBuilder<BezierCurve>& builder)
{
    builder.Field("start", &BezierCurve::start, Runtime::kFieldPublic);
    builder.Field("startHandle", &BezierCurve::startHandle, Runtime::kFieldPublic);
    builder.Field("endHandle", &BezierCurve::endHandle, Runtime::kFieldPublic);
    builder.Field("end", &BezierCurve::end, Runtime::kFieldPublic);
    builder.Field("spare", &BezierCurve::spare);
    builder.Field("cachedStart", &BezierCurve::cachedStart);
    builder.Field("cachedStartHandle", &BezierCurve::cachedStartHandle);
    builder.Field("cachedEndHandle", &BezierCurve::cachedEndHandle);
    builder.Field("cachedEnd", &BezierCurve::cachedEnd);
    builder.Field("a", &BezierCurve::a);
    builder.Field("b", &BezierCurve::b);
    builder.Field("c", &BezierCurve::c);
}
