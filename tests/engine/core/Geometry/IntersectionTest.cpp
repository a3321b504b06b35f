#include "engine/core/Geometry/Intersection.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Geometry/Ray.h"
#include "engine/core/Geometry/Sphere.h"
#include "engine/core/Math/Vector4f.h"
#include "tests/engine/core/Math/MathTestUtilities.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace
{
// Inward planes of the box [-1, 1]^3 (left, right, bottom, top, near, far).
const Plane kUnitCube[6] = {
    Plane(1, 0, 0, 1), Plane(-1, 0, 0, 1), Plane(0, 1, 0, 1), Plane(0, -1, 0, 1), Plane(0, 0, 1, 1), Plane(0, 0, -1, 1),
};
} // namespace

TEST(IntersectionTest, BoxPairsFollowTheirStrictOrInclusiveRule)
{
    const AABB a(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    struct Case
    {
        const char* name;
        AABB b;
        bool strict;
        bool inclusive;
    };
    const Case cases[] = {
        {"overlapping", AABB(Vector3f(1.5f, 0.5f, 0), Vector3f(1, 1, 1)), true, true},
        {"touching face to face", AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1)), false, true},
        {"touching at a corner", AABB(Vector3f(2, 2, 2), Vector3f(1, 1, 1)), false, true},
        {"apart on one axis", AABB(Vector3f(0, 0, 2.5f), Vector3f(1, 1, 1)), false, false},
        {"containing", AABB(Vector3f(0, 0, 0), Vector3f(5, 5, 5)), true, true},
        {"a point inside", AABB(Vector3f(0.5f, 0.5f, 0.5f), Vector3f(0, 0, 0)), true, true},
        {"a point on a face", AABB(Vector3f(1, 0, 0), Vector3f(0, 0, 0)), false, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IntersectAABBAABB(a, c.b), c.strict) << c.name;
        EXPECT_EQ(IntersectAABBAABB(c.b, a), c.strict) << c.name;
        EXPECT_EQ(IntersectAABBAABBInclusive(a, c.b), c.inclusive) << c.name;
        EXPECT_EQ(IntersectMinMaxAABB(MinMaxAABB(a), MinMaxAABB(c.b)), c.inclusive) << c.name;
    }
}

TEST(IntersectionTest, IntersectionOfMinMaxBoxesWritesOnlyTheOverlap)
{
    const MinMaxAABB a(Vector3f(0, 0, 0), Vector3f(2, 2, 2));
    MinMaxAABB out(Vector3f(-7, -7, -7), Vector3f(7, 7, 7));
    EXPECT_TRUE(IntersectionMinMaxAABB(a, MinMaxAABB(Vector3f(1, -1, 2), Vector3f(3, 1, 5)), out));
    EXPECT_EQ(out, MinMaxAABB(Vector3f(1, 0, 2), Vector3f(2, 1, 2)));

    const MinMaxAABB before = out;
    EXPECT_FALSE(IntersectionMinMaxAABB(a, MinMaxAABB(Vector3f(3, 0, 0), Vector3f(4, 1, 1)), out));
    EXPECT_EQ(out, before);
}

TEST(IntersectionTest, SphereAgainstBoxIsStrict)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    struct Case
    {
        const char* name;
        Sphere sphere;
        bool hit;
    };
    const Case cases[] = {
        {"touching a face", Sphere(Vector3f(3, 0, 0), 2), false},
        {"overlapping a face", Sphere(Vector3f(3, 0, 0), 2.01f), true},
        {"centre inside", Sphere(Vector3f(0.5f, 0, 0), 0.1f), true},
        {"near a corner, out of reach", Sphere(Vector3f(2, 2, 2), 1.7f), false},
        {"near a corner, in reach", Sphere(Vector3f(2, 2, 2), 1.8f), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntersectSphereAABB(c.sphere, box), c.hit) << c.name;
}

TEST(IntersectionTest, SphereAgainstTransformedBoxForEachScaleKind)
{
    const float s = std::sqrt(0.5f);
    struct Case
    {
        const char* name;
        AABB box;
        Vector3f axes[3];
        Vector3f translation;
        int kind;
        Sphere sphere;
        bool hit;
    };
    // World boxes: rotated 90 degrees about z and moved by (10, 0, 0): x in [8, 12], y in [0, 2].
    // Uniformly scaled by 2: x in [6, 14], y in [0, 4]. Stretched: x in [-2, 2], y and z in
    // [-1, 1]. Sheared: the parallelogram (a + b, b) for a, b in [-1, 1].
    const AABB rotatedBox(Vector3f(1, 0, 0), Vector3f(1, 2, 3));
    const AABB unitBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const Case cases[] = {
        {"rotated, 1.5 from a face", rotatedBox, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {10, 0, 0}, 0, Sphere({13.5f, 1, 0}, 1), false},
        {"rotated, reaching a face", rotatedBox, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {10, 0, 0}, 0, Sphere({13.5f, 1, 0}, 2), true},
        {"rotated, above", rotatedBox, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {10, 0, 0}, 0, Sphere({10, 3.5f, 0}, 1.4f), false},
        {"rotated, reaching the top", rotatedBox, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {10, 0, 0}, 0, Sphere({10, 3.5f, 0}, 1.6f), true},
        {"uniform, out of reach", rotatedBox, {{0, 2, 0}, {-2, 0, 0}, {0, 0, 2}}, {10, 0, 0}, 1, Sphere({15.5f, 2, 0}, 1), false},
        {"uniform, in reach", rotatedBox, {{0, 2, 0}, {-2, 0, 0}, {0, 0, 2}}, {10, 0, 0}, 1, Sphere({15.5f, 2, 0}, 2), true},
        {"stretched, out of reach", unitBox, {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, 2, Sphere({3.5f, 0, 0}, 1), false},
        {"stretched, in reach", unitBox, {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, 2, Sphere({3.5f, 0, 0}, 2), true},
        {"stretched, corner out of reach", unitBox, {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, 2, Sphere({3, 2, 0}, 1.3f), false},
        {"stretched, corner in reach", unitBox, {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, 2, Sphere({3, 2, 0}, 1.5f), true},
        {"stretched, centre inside", unitBox, {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, 2, Sphere({0.1f, 0, 0}, 0.2f), true},
        {"sheared, above", unitBox, {{1, 0, 0}, {1, 1, 0}, {0, 0, 1}}, {0, 0, 0}, 2, Sphere({0, 2.5f, 0}, 1.4f), false},
        {"sheared, reaching the top", unitBox, {{1, 0, 0}, {1, 1, 0}, {0, 0, 1}}, {0, 0, 0}, 2, Sphere({0, 2.5f, 0}, 1.6f), true},
        {"sheared, beside the slanted face", unitBox, {{1, 0, 0}, {1, 1, 0}, {0, 0, 1}}, {0, 0, 0}, 2, Sphere({3, 0, 0}, 1.3f), false},
        {"sheared, reaching the slanted face", unitBox, {{1, 0, 0}, {1, 1, 0}, {0, 0, 1}}, {0, 0, 0}, 2, Sphere({3, 0, 0}, 1.5f), true},
        // Mirrored and uniformly scaled (kind bits 1 | 4): the kind decides, not the axes' signs.
        {"mirrored, in reach", unitBox, {{-s * 2, s * 2, 0}, {s * 2, s * 2, 0}, {0, 0, 2}}, {0, 0, 0}, 5, Sphere({0, 3.5f, 0}, 0.7f), true},
        {"mirrored, out of reach", unitBox, {{-s * 2, s * 2, 0}, {s * 2, s * 2, 0}, {0, 0, 2}}, {0, 0, 0}, 5, Sphere({0, 3.5f, 0}, 0.6f), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IntersectSphereTransformedAABB(c.box, c.axes[0], c.axes[1], c.axes[2], c.translation, c.kind, c.sphere), c.hit)
            << c.name;
    }
}

TEST(IntersectionTest, ABoxTouchingAPlaneFromInsidePassesEveryPlaneTest)
{
    // The box [1, 3] x [-1, 1] x [-1, 1] touches the cube's right plane x <= 1 from inside.
    const AABB touching(Vector3f(2, 0, 0), Vector3f(1, 1, 1));
    const AABB outside(Vector3f(2.0001f, 0, 0), Vector3f(1, 1, 1));
    Vector4f blocks[8];
    const int padded = PrepareOptimizedPlanes(kUnitCube, 6, blocks);

    EXPECT_TRUE(IntersectAABBPlaneBounds(touching, kUnitCube, 6));
    EXPECT_TRUE(IntersectAABBFrustumFull(touching, kUnitCube));
    EXPECT_TRUE(IntersectAABBFrustumMasked(touching, kUnitCube, 0x3F));
    EXPECT_TRUE(IntersectAABBOptimizedPlanes(touching, blocks, padded));

    EXPECT_FALSE(IntersectAABBPlaneBounds(outside, kUnitCube, 6));
    EXPECT_FALSE(IntersectAABBFrustumFull(outside, kUnitCube));
    EXPECT_FALSE(IntersectAABBFrustumMasked(outside, kUnitCube, 0x3F));
    EXPECT_FALSE(IntersectAABBOptimizedPlanes(outside, blocks, padded));

    // No planes: nothing rejects.
    EXPECT_TRUE(IntersectAABBPlaneBounds(outside, nullptr, 0));
    EXPECT_TRUE(IntersectAABBPlaneBounds(outside, nullptr, -3));
}

TEST(IntersectionTest, TheMaskSelectsPlanesByBit)
{
    const AABB box(Vector3f(5, 0, 0), Vector3f(1, 1, 1)); // outside the right plane (index 1) only
    EXPECT_TRUE(IntersectAABBFrustumMasked(box, nullptr, 0)); // the planes are not read
    EXPECT_TRUE(IntersectAABBFrustumMasked(box, kUnitCube, 0b100));
    EXPECT_TRUE(IntersectAABBFrustumMasked(box, kUnitCube, 0b111101));
    EXPECT_FALSE(IntersectAABBFrustumMasked(box, kUnitCube, 0b10));
    // Bit 31 selects nothing.
    EXPECT_TRUE(IntersectAABBFrustumMasked(box, nullptr, INT_MIN));
}

TEST(IntersectionTest, PreparedBlocksPadWithTheLastPlane)
{
    Plane planes[6];
    for (int i = 0; i < 6; ++i)
        planes[i] = Plane(float(i), float(10 + i), float(20 + i), float(30 + i));
    Vector4f blocks[8];
    ASSERT_EQ(PrepareOptimizedPlanes(planes, 6, blocks), 8);
    EXPECT_EQ(blocks[0], Vector4f(0, 1, 2, 3));
    EXPECT_EQ(blocks[1], Vector4f(10, 11, 12, 13));
    EXPECT_EQ(blocks[2], Vector4f(20, 21, 22, 23));
    EXPECT_EQ(blocks[3], Vector4f(30, 31, 32, 33));
    EXPECT_EQ(blocks[4], Vector4f(4, 5, 5, 5));
    EXPECT_EQ(blocks[5], Vector4f(14, 15, 15, 15));
    EXPECT_EQ(blocks[6], Vector4f(24, 25, 25, 25));
    EXPECT_EQ(blocks[7], Vector4f(34, 35, 35, 35));

    EXPECT_EQ(PrepareOptimizedPlanes(planes, 4, blocks), 4);
    EXPECT_EQ(PrepareOptimizedPlanes(planes, 1, blocks), 4);
    EXPECT_EQ(blocks[3], Vector4f(30, 30, 30, 30));
    EXPECT_EQ(PrepareOptimizedPlanes(planes, 0, blocks), 0);
}

TEST(IntersectionTest, OptimizedBoxTestAgreesWithThePlaneByPlaneTest)
{
    Plane planes[5];
    for (int i = 0; i < 5; ++i)
        planes[i] = kUnitCube[i];
    Vector4f blocks[8];
    const int padded = PrepareOptimizedPlanes(planes, 5, blocks);
    const AABB boxes[] = {
        AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)), AABB(Vector3f(-3, 0, 0), Vector3f(1, 1, 1)),
        AABB(Vector3f(-2.5f, 0, 0), Vector3f(1.5f, 0, 0)),    AABB(Vector3f(0, 0, 9), Vector3f(1, 1, 1)), // far plane unused
        AABB(Vector3f(0, 0, -9), Vector3f(1, 1, 1)),         AABB(Vector3f(0, 1.5f, 0), Vector3f(0, 0, 0)),
    };
    for (const AABB& box : boxes)
        EXPECT_EQ(IntersectAABBOptimizedPlanes(box, blocks, padded), IntersectAABBPlaneBounds(box, planes, 5))
            << box.m_Center.x << " " << box.m_Center.y << " " << box.m_Center.z;
}

TEST(IntersectionTest, ASphereTouchingAPlaneFromOutsideIsInside)
{
    Vector4f blocks[8];
    const int padded = PrepareOptimizedPlanes(kUnitCube, 6, blocks);
    EXPECT_TRUE(IntersectSphereOptimizedPlanes(Sphere(Vector3f(3, 0, 0), 2), blocks, padded));
    EXPECT_FALSE(IntersectSphereOptimizedPlanes(Sphere(Vector3f(3, 0, 0), 1.99f), blocks, padded));
    EXPECT_TRUE(IntersectSphereOptimizedPlanes(Sphere(Vector3f(0, 0, 0), 0), blocks, padded));
    EXPECT_FALSE(IntersectSphereOptimizedPlanes(Sphere(Vector3f(0, 0, -4), 2.5f), blocks, padded));
}

TEST(IntersectionTest, RayAgainstBoxBySlabs)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    struct Case
    {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
        float exit;
    };
    const Case cases[] = {
        {"from outside", Ray({-5, 0, 0}, {1, 0, 0}), true, 4, 6},
        {"from inside", Ray({0.5f, 0, 0}, {1, 0, 0}), true, -1.5f, 0.5f},
        {"a longer direction", Ray({-5, 0, 0}, {2, 0, 0}), true, 2, 3},
        {"diagonal", Ray({-3, -3, 0}, {1, 1, 0}), true, 2, 4},
        {"passing beside", Ray({-5, 2, 0}, {1, 0, 0}), false, 0, 0},
        {"pointing away", Ray({-5, 0, 0}, {-1, 0, 0}), false, 0, 0},
        {"box behind the origin", Ray({5, 0, 0}, {1, 0, 0}), false, 0, 0},
        {"parallel inside the slabs", Ray({-5, 0.5f, -0.5f}, {1, 0, 0}), true, 4, 6},
        {"parallel outside a slab", Ray({-5, 0, 1.5f}, {1, 0, 0}), false, 0, 0},
    };
    for (const Case& c : cases)
    {
        float enter = -99, exit = -99;
        ASSERT_EQ(IntersectRayAABB(c.ray, box, enter, exit), c.hit) << c.name;
        if (c.hit)
        {
            EXPECT_FLOAT_EQ(enter, c.enter) << c.name;
            EXPECT_FLOAT_EQ(exit, c.exit) << c.name;
            float enterOnly = -99;
            EXPECT_TRUE(IntersectRayAABB(c.ray, box, enterOnly)) << c.name;
            EXPECT_FLOAT_EQ(enterOnly, c.enter) << c.name;
        }
        else
        {
            EXPECT_EQ(enter, -99) << c.name;
            EXPECT_EQ(exit, -99) << c.name;
        }
    }
}

TEST(IntersectionTest, RayAgainstTriangleHitsEitherFace)
{
    const Vector3f a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    struct Case
    {
        const char* name;
        Ray ray;
        bool hit;
        float t;
    };
    const Case cases[] = {
        {"front face", Ray({0.25f, 0.25f, 5}, {0, 0, -1}), true, 5},
        {"back face", Ray({0.25f, 0.25f, -2}, {0, 0, 1}), true, 2},
        {"through a vertex", Ray({0, 0, 1}, {0, 0, -1}), true, 1},
        {"outside the hypotenuse", Ray({0.6f, 0.6f, 1}, {0, 0, -1}), false, 0},
        {"outside an edge", Ray({-0.1f, 0.5f, 1}, {0, 0, -1}), false, 0},
        {"parallel", Ray({0.25f, 0.25f, 1}, {1, 0, 0}), false, 0},
        {"behind the origin", Ray({0.25f, 0.25f, 1}, {0, 0, 1}), false, 0},
    };
    for (const Case& k : cases)
    {
        float t = -99;
        EXPECT_EQ(IntersectRayTriangle(k.ray, a, b, c, t), k.hit) << k.name;
        EXPECT_EQ(IntersectRayTriangle(k.ray, a, b, c), k.hit) << k.name;
        EXPECT_FLOAT_EQ(t, k.hit ? k.t : -99) << k.name;
    }
}

TEST(IntersectionTest, RayAgainstPlaneWritesTheDistanceUnlessParallel)
{
    const Plane floor(0, 1, 0, 0);
    struct Case
    {
        const char* name;
        Ray ray;
        bool hit;
        float t; // -99: not written
    };
    const Case cases[] = {
        {"downward", Ray({0, 4, 0}, {0, -2, 0}), true, 2},
        {"origin on the plane", Ray({3, 0, 3}, {0, -1, 0}), false, 0},
        {"plane behind", Ray({0, 4, 0}, {0, 1, 0}), false, -4},
        {"parallel", Ray({0, 4, 0}, {1, 0.0000005f, 0}), false, -99},
    };
    for (const Case& c : cases)
    {
        float t = -99;
        EXPECT_EQ(IntersectRayPlane(c.ray, floor, t), c.hit) << c.name;
        EXPECT_FLOAT_EQ(t, c.t) << c.name;
    }
}

TEST(IntersectionTest, SegmentAgainstPlaneFindsCrossingsOnTheSegmentOnly)
{
    const Plane plane(1, 0, 0, -1); // x = 1
    struct Case
    {
        const char* name;
        Vector3f a, b;
        bool hit;
        Vector3f point;
    };
    const Case cases[] = {
        {"crossing", {0, 0, 0}, {4, 4, 0}, true, {1, 1, 0}},
        {"ending on the plane", {3, 2, 0}, {1, 2, 0}, true, {1, 2, 0}},
        {"starting on the plane", {1, 5, 0}, {3, 5, 0}, true, {1, 5, 0}},
        {"short of the plane", {-2, 0, 0}, {0.5f, 0, 0}, false, {-99, -99, -99}},
        {"parallel", {0, 0, 0}, {0, 5, 5}, false, {-99, -99, -99}},
    };
    for (const Case& c : cases)
    {
        Vector3f point(-99, -99, -99);
        EXPECT_EQ(IntersectSegmentPlane(c.a, c.b, plane, point), c.hit) << c.name;
        EXPECT_TRUE(VectorNear(point, c.point)) << c.name;
    }
}

TEST(IntersectionTest, DistanceOutsidePlanesIsTheSmallestExcess)
{
    const Plane planes[] = {Plane(1, 0, 0, 0), Plane(0, 1, 0, 0), Plane(0, 0, 1, 10)};
    EXPECT_FLOAT_EQ(DistanceOutsidePlanes(Vector3f(-5, -1, 0), planes, 3), 1);
    EXPECT_FLOAT_EQ(DistanceOutsidePlanes(Vector3f(-1, -5, 0), planes, 3), 1);
    EXPECT_FLOAT_EQ(DistanceOutsidePlanes(Vector3f(2, 3, 0), planes, 3), 0);
    EXPECT_FLOAT_EQ(DistanceOutsidePlanes(Vector3f(0, 0, -10), planes, 3), 0); // on every plane
    EXPECT_FLOAT_EQ(DistanceOutsidePlanes(Vector3f(2, 3, -12), planes, 3), 2);
    EXPECT_FLOAT_EQ(DistanceOutsidePlanes(Vector3f(-5, -1, 0), planes, 0), 0);
}

TEST(IntersectionTest, TriangleArea)
{
    EXPECT_FLOAT_EQ(TriangleArea3D(Vector3f(0, 0, 0), Vector3f(3, 0, 0), Vector3f(0, 4, 0)), 6);
    EXPECT_FLOAT_EQ(TriangleArea3D(Vector3f(1, 1, 1), Vector3f(1, 1, 4), Vector3f(1, 5, 1)), 6);
    EXPECT_FLOAT_EQ(TriangleArea3D(Vector3f(0, 0, 0), Vector3f(1, 1, 1), Vector3f(2, 2, 2)), 0);
}
