/*
 * Decides by closed-form tests whether boxes, spheres, rays, segments, triangles and planes meet.
 * A plane's inside is where dot(normal, p) + distance is not negative, and the culling tests
 * reject a volume only when it lies wholly behind a single plane. Planes can be tested directly,
 * or packed by fours with PrepareOptimizedPlanes, whose return value is the count the packed tests
 * expect. A sphere is carried into a transformed box's local space unless the scale is
 * non-uniform, when the test runs in world space. Ray results are multiples of the direction as
 * passed, not necessarily distances.
 */
#include "engine/core/Geometry/Intersection.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Geometry/Ray.h"
#include "engine/core/Geometry/Sphere.h"
#include "engine/core/Geometry/internal/AxisComponent.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector4f.h"

#include <cmath>

namespace
{
// Compared with unnormalised products, so the cut-off depends on the lengths of the directions,
// edges and normals passed in as well as on the angle.
constexpr float kParallelEpsilon = 1e-6f;
constexpr float kSkewEpsilon = 1e-4f;
constexpr float kDegenerateNormalLength = 1e-5f;
constexpr int kNonUniformScaleBit = 2;
constexpr int kPlaneMaskBits = 0x7FFFFFFF;

// min and max that keep their first argument when the second is NaN.
float MinKeepFirst(float a, float b)
{
    return b < a ? b : a;
}

float MaxKeepFirst(float a, float b)
{
    return b > a ? b : a;
}

// The radius is the box's half size along the normal, so the sum is the plane value of the corner
// farthest inside. For the plane x >= 0, a box at x -2 with extent 1 gives -1 and is outside; with
// extent 2 it gives 0 and is kept.
bool BoxOutsidePlane(const AABB& box, const Plane& plane)
{
    const Vector3f& n = plane.m_Normal;
    const Vector3f& e = box.m_Extent;
    const float radius = std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z;
    return Dot(n, box.m_Center) + plane.m_Distance + radius < 0.0f;
}

float Lane(const Vector4f& v, int lane)
{
    return lane == 0 ? v.x : lane == 1 ? v.y : lane == 2 ? v.z : v.w;
}

// Normalised v, or v itself when its length is 0.
Vector3f NormalizeIfNonZero(const Vector3f& v, float length)
{
    return length > 0.0f ? v / length : v;
}

// Measures, in world space, how far the sphere's centre lies beyond each pair of box faces. The
// axes carry the scale, so their lengths matter.
bool IntersectSphereNonUniformBox(const AABB& localBox, const Vector3f axes[3], const Vector3f& translation,
                                  const Sphere& sphere)
{
    const Vector3f& c = localBox.m_Center;
    const Vector3f boxCenter = axes[0] * c.x + axes[1] * c.y + axes[2] * c.z + translation;
    const Vector3f v = sphere.m_Center - boxCenter;
    const float sqrRadius = sphere.m_Radius * sphere.m_Radius;
    // A sphere that holds the box centre needs no further work.
    if (Dot(v, v) < sqrRadius)
        return true;

    float lengths[3];
    Vector3f unitAxes[3];
    for (int j = 0; j < 3; ++j)
    {
        lengths[j] = Magnitude(axes[j]);
        // A flattened axis stays the zero vector instead of turning into NaN, and then adds no
        // distance below.
        unitAxes[j] = NormalizeIfNonZero(axes[j], lengths[j]);
    }
    // The largest cosine between two axes, 0 when all are perpendicular.
    const float skew = std::fmax(std::fmax(std::fabs(Dot(unitAxes[0], unitAxes[1])), std::fabs(Dot(unitAxes[1], unitAxes[2]))),
                                 std::fabs(Dot(unitAxes[2], unitAxes[0])));
    const bool skewed = skew > kSkewEpsilon;

    Vector3f normals[3] = {unitAxes[0], unitAxes[1], unitAxes[2]};
    if (skewed)
    {
        // The face normals of a skewed box are the rows of the inverse of its axis matrix.
        Matrix4x4f basis;
        basis.SetBasis(unitAxes[0], unitAxes[1], unitAxes[2]);
        Matrix4x4f inverse;
        Matrix4x4f::InvertAffine(basis, inverse);
        // Turns the rows of the inverse into columns, which the axis getters can return.
        inverse.Transpose();
        const Vector3f columns[3] = {inverse.GetAxisX(), inverse.GetAxisY(), inverse.GetAxisZ()};
        for (int j = 0; j < 3; ++j)
        {
            const float length = Magnitude(columns[j]);
            normals[j] = length <= kDegenerateNormalLength ? Vector3f::zero : columns[j] / length;
        }
    }

    float outside[3];
    for (int j = 0; j < 3; ++j)
    {
        const float extent = AxisComponent(localBox.m_Extent, j);
        // A slanted axis is longer than the box is thick, so it is projected onto the face normal.
        // With X = (1, 0, 0) and Y = (1, 1, 0), the normal for Y is (0, 1, 0), and extent 1 gives
        // thickness 1 rather than 1.414.
        const float halfThickness = skewed ? extent * Dot(axes[j], normals[j]) : extent * lengths[j];
        outside[j] = std::fmax(std::fabs(Dot(v, normals[j])) - std::fabs(halfThickness), 0.0f);
    }
    // Skewed normals are not perpendicular, so their distances cannot be summed as squares. The
    // largest is a lower bound on the real distance: a near miss may answer true, but an overlap
    // is not lost.
    if (skewed)
        return std::fmax(std::fmax(outside[0], outside[1]), outside[2]) < sphere.m_Radius;
    return outside[0] * outside[0] + outside[1] * outside[1] + outside[2] * outside[2] < sqrRadius;
}
} // namespace

// Strict: boxes that only touch do not intersect. Centres 2 apart with extents 1 and 1 fail 2 < 2
// here and pass in the inclusive version.
bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    const Vector3f d = a.m_Center - b.m_Center;
    const Vector3f e = a.m_Extent + b.m_Extent;
    return std::fabs(d.x) < e.x && std::fabs(d.y) < e.y && std::fabs(d.z) < e.z;
}

bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b)
{
    const Vector3f d = a.m_Center - b.m_Center;
    const Vector3f e = a.m_Extent + b.m_Extent;
    return std::fabs(d.x) <= e.x && std::fabs(d.y) <= e.y && std::fabs(d.z) <= e.z;
}

bool IntersectMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b)
{
    // One separated axis is enough to reject; boxes sharing only a face, edge or corner count as
    // meeting.
    if (a.m_Min.x > b.m_Max.x || a.m_Max.x < b.m_Min.x)
        return false;
    if (a.m_Min.y > b.m_Max.y || a.m_Max.y < b.m_Min.y)
        return false;
    if (a.m_Min.z > b.m_Max.z || a.m_Max.z < b.m_Min.z)
        return false;
    return true;
}

bool IntersectionMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& out)
{
    // Without an overlap the output is left alone. It may be one of the inputs, because each
    // assignment reads only the member it writes; touching boxes give a box of zero thickness.
    if (!IntersectMinMaxAABB(a, b))
        return false;
    out.m_Min = Vector3f(std::fmax(a.m_Min.x, b.m_Min.x), std::fmax(a.m_Min.y, b.m_Min.y), std::fmax(a.m_Min.z, b.m_Min.z));
    out.m_Max = Vector3f(std::fmin(a.m_Max.x, b.m_Max.x), std::fmin(a.m_Max.y, b.m_Max.y), std::fmin(a.m_Max.z, b.m_Max.z));
    return true;
}

bool IntersectSphereAABB(const Sphere& sphere, const AABB& box)
{
    // Strict, so a sphere of radius 0 never intersects, even inside the box.
    return CalculateSqrDistance(sphere.m_Center, box) < sphere.m_Radius * sphere.m_Radius;
}

bool IntersectSphereTransformedAABB(const AABB& localBox, const Vector3f& axisX, const Vector3f& axisY,
                                    const Vector3f& axisZ, const Vector3f& translation, int transformKind,
                                    const Sphere& sphere)
{
    const Vector3f axes[3] = {axisX, axisY, axisZ};
    // Under non-uniform scale the sphere would become an ellipsoid in local space, so that case is
    // tested in world space.
    if ((transformKind & kNonUniformScaleBit) != 0)
        return IntersectSphereNonUniformBox(localBox, axes, translation, sphere);

    // Kind 0 promises unit axes; otherwise the scale is uniform and the X axis alone supplies it.
    const float f = transformKind != 0 ? 1.0f / Magnitude(axisX) : 1.0f;
    const Vector3f w = sphere.m_Center - translation;
    // Each dot product carries the scale once from the axis and once from the world offset, hence
    // f squared. At scale 2, offset (6, 0, 0) and axis (2, 0, 0) give 12 · 0.25 = 3, and radius 4
    // becomes 2.
    const Vector3f localCenter = Vector3f(Dot(w, axisX), Dot(w, axisY), Dot(w, axisZ)) * (f * f);
    return IntersectSphereAABB(Sphere(localCenter, f * sphere.m_Radius), localBox);
}

bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // A box near a frustum edge can be outside without being wholly behind any one plane, so
        // true means that it may be visible.
        if (BoxOutsidePlane(box, planes[i]))
            return false;
    }
    return true;
}

bool IntersectAABBFrustumFull(const AABB& box, const Plane planes[6])
{
    return IntersectAABBPlaneBounds(box, planes, 6);
}

bool IntersectAABBFrustumMasked(const AABB& box, const Plane* planes, int planeMask)
{
    // Dropping the sign bit leaves planes 0 to 30. The array needs an entry for each set bit: mask
    // 5 reads planes 0 and 2.
    const unsigned mask = static_cast<unsigned>(planeMask & kPlaneMaskBits);
    for (int k = 0; k < 31; ++k)
    {
        if ((mask & (1u << k)) != 0 && BoxOutsidePlane(box, planes[k]))
            return false;
    }
    return true;
}

// Stores planes as blocks of four vectors holding the x, y, z and distance of four planes. The
// output needs room for the count rounded up to a multiple of 4: 6 planes fill 8 vectors.
int PrepareOptimizedPlanes(const Plane* planes, int count, Vector4f* outBlocks)
{
    if (count <= 0)
        return 0;
    for (int i = 0; i < count; i += 4)
    {
        const Plane* lanes[4];
        // Spare lanes repeat the last plane, which cannot change an answer: with 6 planes, lanes 6
        // and 7 hold plane 5.
        for (int j = 0; j < 4; ++j)
            lanes[j] = &planes[i + j < count ? i + j : count - 1];
        Vector4f* block = outBlocks + i;
        block[0] = Vector4f(lanes[0]->m_Normal.x, lanes[1]->m_Normal.x, lanes[2]->m_Normal.x, lanes[3]->m_Normal.x);
        block[1] = Vector4f(lanes[0]->m_Normal.y, lanes[1]->m_Normal.y, lanes[2]->m_Normal.y, lanes[3]->m_Normal.y);
        block[2] = Vector4f(lanes[0]->m_Normal.z, lanes[1]->m_Normal.z, lanes[2]->m_Normal.z, lanes[3]->m_Normal.z);
        block[3] = Vector4f(lanes[0]->m_Distance, lanes[1]->m_Distance, lanes[2]->m_Distance, lanes[3]->m_Distance);
    }
    return (count + 3) & ~3;
}

bool IntersectAABBOptimizedPlanes(const AABB& box, const Vector4f* blocks, int paddedCount)
{
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
    for (int i = 0; i < paddedCount; i += 4)
    {
        const Vector4f* block = blocks + i;
        // All four lanes are evaluated before the one exit test per block; each uses the same sum
        // as BoxOutsidePlane.
        bool outside = false;
        for (int lane = 0; lane < 4; ++lane)
        {
            const float nx = Lane(block[0], lane);
            const float ny = Lane(block[1], lane);
            const float nz = Lane(block[2], lane);
            const float value = nx * c.x + ny * c.y + nz * c.z + Lane(block[3], lane) +
                                (std::fabs(nx) * e.x + std::fabs(ny) * e.y + std::fabs(nz) * e.z);
            outside |= value < 0.0f;
        }
        if (outside)
            return false;
    }
    return true;
}

bool IntersectSphereOptimizedPlanes(const Sphere& sphere, const Vector4f* blocks, int paddedCount)
{
    const Vector3f& c = sphere.m_Center;
    for (int i = 0; i < paddedCount; i += 4)
    {
        const Vector4f* block = blocks + i;
        bool outside = false;
        for (int lane = 0; lane < 4; ++lane)
        {
            const float value = Lane(block[0], lane) * c.x + Lane(block[1], lane) * c.y + Lane(block[2], lane) * c.z +
                                Lane(block[3], lane);
            // Compares against the radius directly, so the normals must have unit length; the box
            // test needs only the sign.
            outside |= value < -sphere.m_Radius;
        }
        if (outside)
            return false;
    }
    return true;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outEnter, float& outExit)
{
    const float inf = INFINITY;
    float tMin = -inf;
    float tMax = inf;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A zero component gives an infinity. With the origin strictly between the faces, the two
        // parameters are opposite infinities and narrow nothing. With the origin on a face plane,
        // infinity times 0 is NaN, which the keep-first helpers drop.
        const float inverse = 1.0f / AxisComponent(ray.m_Direction, axis);
        const float offset = AxisComponent(box.m_Center, axis) - AxisComponent(ray.m_Origin, axis);
        const float extent = AxisComponent(box.m_Extent, axis);
        const float t1 = inverse * (offset + extent);
        const float t2 = inverse * (offset - extent);
        // Orders the two crossings whichever way the ray runs. From x -5 along +1 to a box at 0
        // with extent 1, t1 is 6 and t2 is 4, so the ray enters at 4 and leaves at 6.
        if (t1 < t2)
        {
            tMax = MinKeepFirst(tMax, t2);
            tMin = MaxKeepFirst(tMin, t1);
        }
        else
        {
            tMax = MinKeepFirst(tMax, t1);
            tMin = MaxKeepFirst(tMin, t2);
        }
        // Empty once the latest entry passes the earliest exit, or when the box is behind the
        // origin. The outputs are written only on a hit, and the entry is negative when the origin
        // is inside.
        if (tMax < tMin || tMax < 0.0f)
            return false;
    }
    outEnter = tMin;
    outExit = tMax;
    return true;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outEnter)
{
    float exit;
    return IntersectRayAABB(ray, box, outEnter, exit);
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& outT)
{
    const Vector3f e1 = b - a;
    const Vector3f e2 = c - a;
    // Solves origin + t·direction = a + u·e1 + v·e2 by Cramer's rule. For a = (0,0,0), b =
    // (1,0,0), c = (0,1,0) and a ray from (0.25, 0.25, -1) along +z, det is -1, u and v are 0.25
    // and t is 1.
    const Vector3f p = Cross(ray.m_Direction, e2);
    const float det = Dot(e1, p);
    // Only the magnitude is tested, so both faces of the triangle can be hit.
    if (std::fabs(det) < kParallelEpsilon)
        return false;
    const Vector3f s = ray.m_Origin - a;
    const float u = Dot(s, p) / det;
    // Written as a negated range so that a NaN is rejected too.
    if (!(u >= 0.0f && u <= 1.0f))
        return false;
    const Vector3f q = Cross(s, e1);
    const float v = Dot(ray.m_Direction, q) / det;
    // Together with the test on u this keeps all three corner weights from being negative; edges
    // count as hits.
    if (v < 0.0f || u + v > 1.0f)
        return false;
    const float t = Dot(e2, q) / det;
    if (t < 0.0f)
        return false;
    outT = t;
    return true;
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    float t;
    return IntersectRayTriangle(ray, a, b, c, t);
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& outT)
{
    const float denominator = Dot(plane.m_Normal, ray.m_Direction);
    if (std::fabs(denominator) <= kParallelEpsilon)
        return false;
    // Written before the sign is tested, so a plane behind or through the origin leaves a value
    // here although the answer is false.
    outT = (-Dot(plane.m_Normal, ray.m_Origin) - plane.m_Distance) / denominator;
    return outT > 0.0f;
}

bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& outPoint)
{
    const Vector3f ab = b - a;
    const float denominator = Dot(plane.m_Normal, ab);
    if (std::fabs(denominator) <= kParallelEpsilon)
        return false;
    const float t = (-Dot(plane.m_Normal, a) - plane.m_Distance) / denominator;
    // Here t is the fraction along the segment, both ends included: plane values 3 at a and -1 at
    // b give 3/4.
    if (!(t >= 0.0f && t <= 1.0f))
        return false;
    outPoint = a + ab * t;
    return true;
}

float DistanceOutsidePlanes(const Vector3f& p, const Plane* planes, int count)
{
    bool outside = false;
    float closest = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const float value = planes[i].GetDistanceToPoint(p);
        // Keeps the negative value nearest to 0, the smallest violation: values -3, 2 and -1 give
        // the result 1.
        if (value < 0.0f && (!outside || value > closest))
        {
            closest = value;
            outside = true;
        }
    }
    return outside ? -closest : 0.0f;
}

float TriangleArea3D(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    // The cross product's length is the area of the parallelogram, twice the triangle; collinear
    // points give 0.
    return 0.5f * Magnitude(Cross(b - a, c - a));
}
