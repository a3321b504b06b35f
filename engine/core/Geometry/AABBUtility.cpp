/*
 * Moves axis-aligned boxes through matrices and rotations and measures points against them. The
 * quick transforms map the centre and refit the extents with absolute matrix entries; the
 * corner-based ones map eight points and bound them. Either way the result is again axis-aligned,
 * so it encloses the turned box and is often larger than it. The point queries work relative to
 * the box centre.
 */
#include "engine/core/Geometry/AABBUtility.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Math/Matrix3x3f.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"

#include <cmath>

namespace
{
// sum over j of |R_ij|·e_j for a 3x3 part given by its element accessor.
template <class Matrix>
Vector3f RotateExtents(const Matrix& r, const Vector3f& e)
{
    Vector3f out;
    // Writes x, y and z through one pointer, which relies on the three floats lying next to each
    // other in that order. For unit extents turned 45 degrees about z, the x row gives 0.707 +
    // 0.707 = 1.414.
    float* component = &out.x;
    for (int i = 0; i < 3; ++i)
        component[i] = std::fabs(r.Get(i, 0)) * e.x + std::fabs(r.Get(i, 1)) * e.y + std::fabs(r.Get(i, 2)) * e.z;
    return out;
}

// Needs at least one point, because the first one seeds both limits.
AABB BoundsOfPoints(const Vector3f* points, int count)
{
    Vector3f lo = points[0];
    Vector3f hi = points[0];
    for (int i = 1; i < count; ++i)
    {
        const Vector3f& p = points[i];
        lo = Vector3f(std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z));
        hi = Vector3f(std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z));
    }
    return AABB((hi + lo) * 0.5f, (hi - lo) * 0.5f);
}

// How far v lies beyond [-e, e], squared (0 within).
float SqrBeyond(float v, float e)
{
    // For e = 1, v = -3 gives (-3 + 1) squared = 4, and v = 0.5 gives 0.
    if (v < -e)
        return (v + e) * (v + e);
    if (v > e)
        return (v - e) * (v - e);
    return 0.0f;
}
} // namespace

AABB TransformAABB(const AABB& box, const Matrix4x4f& m)
{
    return AABB(m.MultiplyPoint3(box.m_Center), RotateExtents(m, box.m_Extent));
}

AABB TransformAABBByRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation)
{
    const Matrix3x3f r = QuaternionToMatrix3x3(rotation);
    return AABB(r.MultiplyVector3(box.m_Center) + position, RotateExtents(r, box.m_Extent));
}

AABB InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation)
{
    // The conjugate is the inverse only for a unit quaternion, so the rotation must be normalised.
    // The position is taken off before rotating, the reverse of the forward order. A round trip
    // restores the centre, but the extents can grow because each pass refits them.
    const Matrix3x3f r = QuaternionToMatrix3x3(Conjugate(rotation));
    return AABB(r.MultiplyVector3(box.m_Center - position), RotateExtents(r, box.m_Extent));
}

AABB TransformAABBSlow(const AABB& box, const Matrix4x4f& m)
{
    Vector3f corners[8];
    GetAABBCorners(box, corners);
    for (Vector3f& corner : corners)
        corner = m.MultiplyPoint3(corner);
    return BoundsOfPoints(corners, 8);
}

MinMaxAABB TransformMinMaxAABB(const MinMaxAABB& box, const Matrix4x4f& m)
{
    Vector3f corners[8];
    GetMinMaxAABBCorners(box, corners);
    MinMaxAABB out;
    for (const Vector3f& corner : corners)
        out.Encapsulate(m.MultiplyPoint3(corner));
    return out;
}

bool AABBContainsPoint(const AABB& box, const Vector3f& p)
{
    const Vector3f lo = box.GetMin();
    const Vector3f hi = box.GetMax();
    return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y && lo.z <= p.z && p.z <= hi.z;
}

bool AABBInsideAABB(const AABB& inner, const AABB& outer)
{
    const Vector3f innerMin = inner.GetMin();
    const Vector3f innerMax = inner.GetMax();
    const Vector3f outerMin = outer.GetMin();
    const Vector3f outerMax = outer.GetMax();
    return innerMin.x >= outerMin.x && innerMax.x <= outerMax.x && innerMin.y >= outerMin.y &&
           innerMax.y <= outerMax.y && innerMin.z >= outerMin.z && innerMax.z <= outerMax.z;
}

float CalculateSqrDistance(const Vector3f& p, const AABB& box)
{
    // The per-axis excesses are perpendicular, so their squares add up to the squared distance.
    const Vector3f d = p - box.m_Center;
    return SqrBeyond(d.x, box.m_Extent.x) + SqrBeyond(d.y, box.m_Extent.y) + SqrBeyond(d.z, box.m_Extent.z);
}

void CalculateClosestPoint(const Vector3f& p, const AABB& box, Vector3f& outPoint, float& outSqrDistance)
{
    const Vector3f d = p - box.m_Center;
    const Vector3f& e = box.m_Extent;
    // Clamping the offset to the extents gives the nearest point relative to the centre. With
    // centre x 5, extent 1 and p at x 8, the offset 3 clamps to 1, so the point is at 6 and the
    // squared distance is 4.
    const Vector3f clamped(std::fmin(std::fmax(d.x, -e.x), e.x), std::fmin(std::fmax(d.y, -e.y), e.y),
                           std::fmin(std::fmax(d.z, -e.z), e.z));
    const float sqrDistance = SqrMagnitude(d - clamped);
    if (sqrDistance != 0.0f)
    {
        outPoint = clamped + box.m_Center;
        outSqrDistance = sqrDistance;
        return;
    }
    // Nothing was clamped, so p is returned as it came, without the rounding of subtracting and
    // adding the centre.
    outPoint = p;
    outSqrDistance = 0.0f;
}
