// Containment and intersection tests between boxes, spheres, planes, rays, segments and
// triangles, with their exact inclusive or strict rules, and the optimised plane blocks the
// culling code tests four planes at a time.
//
// Box against plane: a box lies wholly on the outer side of a plane when
// n·c + d + |n|·e < 0 (|n| the component-wise absolute normal). Every box-plane test uses this
// form, so a box touching a plane from inside (value exactly 0) counts as inside.
//
// Optimised plane blocks: planes regrouped by fours in structure-of-arrays form, each block four
// consecutive `Vector4f` (the four x components, the four y, the four z, the four distances). A
// trailing incomplete block repeats the last plane in its empty lanes, which never changes a
// result. A buffer for `count` planes holds the padded count (count rounded up to a multiple of
// 4) of `Vector4f`.
//
// Pure functions over value types: any thread may call them; nothing allocates, locks or fails
// other than by the returned flag.
#pragma once

struct AABB;
struct MinMaxAABB;
struct Plane;
struct Ray;
struct Sphere;
struct Vector3f;
struct Vector4f;

// Strict: |c1 - c2| < e1 + e2 on all three axes (touching boxes do not intersect).
bool IntersectAABBAABB(const AABB& a, const AABB& b);
// Inclusive: |c1 - c2| <= e1 + e2 on all three axes (touching boxes intersect).
bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b);
// False only when, on some axis, a.min > b.max or a.max < b.min (touching boxes intersect).
bool IntersectMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b);
// As `IntersectMinMaxAABB`; when true, out is the overlap (max of the mins, min of the maxes);
// when false, out is left untouched.
bool IntersectionMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& out);
// Strict: the squared distance from the centre to the box is below radius².
bool IntersectSphereAABB(const Sphere& sphere, const AABB& box);
// A sphere against a local box placed by its transform's three axis vectors and translation.
// transformKind is the transform's kind byte: bit value 2 means non-uniform scale, any other
// non-zero value uniform scale, 0 no scale.
bool IntersectSphereTransformedAABB(const AABB& localBox, const Vector3f& axisX, const Vector3f& axisY,
                                    const Vector3f& axisZ, const Vector3f& translation, int transformKind,
                                    const Sphere& sphere);

// No plane has the box wholly on its outer side; count <= 0 gives true.
bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int count);
// `IntersectAABBPlaneBounds` with six planes.
bool IntersectAABBFrustumFull(const AABB& box, const Plane planes[6]);
// Bit k of planeMask (k from 0 to 30; bit 31 is ignored) selects plane k; mask 0 gives true
// without reading the planes.
bool IntersectAABBFrustumMasked(const AABB& box, const Plane* planes, int planeMask);

// Fills the blocks for count planes and returns the padded count (0 for no planes).
int PrepareOptimizedPlanes(const Plane* planes, int count, Vector4f* outBlocks);
// The box rule on plane blocks, four planes at a time.
bool IntersectAABBOptimizedPlanes(const AABB& box, const Vector4f* blocks, int paddedCount);
// No lane has n·c + d < -radius (touching counts as inside).
bool IntersectSphereOptimizedPlanes(const Sphere& sphere, const Vector4f* blocks, int paddedCount);

// Slab test. True when the ray's line meets the box at a distance >= 0: enter is the entry
// distance (negative when the origin is inside), exit the exit distance. Zero direction
// components follow IEEE division. Nothing is written when false.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outEnter, float& outExit);
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outEnter);
// Either face (no back-face culling); the distance is written only when true.
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& outT);
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c);
// A ray parallel to the plane (|n·direction| <= 1e-6) gives false and writes nothing; otherwise
// t is written and the result is t > 0.
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& outT);
// The crossing of segment a-b with the plane, written only when it lies on the segment
// (0 <= t <= 1) and the segment is not parallel to the plane.
bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& outPoint);

// Among the planes with n·p + d < 0, the value closest to zero, negated; 0 when count <= 0 or p
// is on the kept side of every plane.
float DistanceOutsidePlanes(const Vector3f& p, const Plane* planes, int count);
// 0.5·|(b - a) x (c - a)|.
float TriangleArea3D(const Vector3f& a, const Vector3f& b, const Vector3f& c);
