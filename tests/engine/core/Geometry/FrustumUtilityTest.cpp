/*
 * Tests plane extraction, corner points, slices and bounding spheres of view frustums, and the
 * corner points of a spot light's pyramid. Most expected values follow from a 90 degree projection
 * with aspect 1, where the half width at a given depth equals that depth. Planes and corners come
 * back in the space the matrix maps from, or is inverted to, so the tests use both bare
 * projections and one combined with a view.
 */
#include "engine/core/Geometry/FrustumUtility.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/Intersection.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Geometry/Sphere.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "tests/engine/core/Math/MathTestUtilities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
Matrix4x4f Perspective90(float zNear, float zFar)
{
    Matrix4x4f m;
    m.SetPerspective(90, 1, zNear, zFar);
    return m;
}

// The distance is compared relative to its size.
::testing::AssertionResult PlaneNear(const Plane& actual, const Plane& expected, float tolerance)
{
    // A fixed tolerance would be too strict for the far plane: at distance 100 the allowance is
    // 0.01 instead of 0.0001. `fmax` keeps distances below 1, zero included, from shrinking it.
    const float distanceTolerance = tolerance * std::fmax(1.0f, std::fabs(expected.m_Distance));
    if (VectorNear(actual.m_Normal, expected.m_Normal, tolerance) &&
        std::fabs(actual.m_Distance - expected.m_Distance) <= distanceTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << VectorNear(actual.m_Normal, expected.m_Normal, tolerance).message() << " d "
                                         << actual.m_Distance << " expected " << expected.m_Distance;
}
} // namespace

TEST(FrustumUtilityTest, PlanesOfAProjectionFaceInwardAndAreNormalised)
{
    Plane planes[6];
    ExtractProjectionPlanes(Perspective90(1, 100), planes);
    const float s = std::sqrt(0.5f);
    // The order is left, right, bottom, top, near, far. A point is kept when the dot product with
    // the normal plus the distance is not negative: for z = -10 the near plane gives 10 - 1 = 9.
    const Plane expected[6] = {
        Plane(s, 0, -s, 0), Plane(-s, 0, -s, 0), Plane(0, s, -s, 0), Plane(0, -s, -s, 0), Plane(0, 0, -1, -1), Plane(0, 0, 1, 100),
    };
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(PlaneNear(planes[i], expected[i], 1e-4f)) << "plane " << i;

    struct Case
    {
        const char* name;
        Vector3f point;
        int outsidePlane; // -1: inside all
    };
    const Case cases[] = {
        {"in front", {0, 0, -10}, -1},   {"on the near plane", {0, 0, -1}, -1}, {"before the near plane", {0, 0, -0.5f}, 4},
        {"beyond the far plane", {0, 0, -200}, 5}, {"left", {-11, 0, -10}, 0}, {"right", {11, 0, -10}, 1},
        {"below", {0, -11, -10}, 2},    {"above", {0, 11, -10}, 3},
    };
    for (const Case& c : cases)
    {
        // Each point is tried against all six planes and may fail only the one named, so swapped
        // or flipped planes are caught.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(planes[i].IsOnKeptSide(c.point), i != c.outsidePlane) << c.name << ", plane " << i;
    }
}

TEST(FrustumUtilityTest, BoxesAgainstThePlanesOfAViewProjection)
{
    // A camera at (0, 0, 10) looking down -z.
    Matrix4x4f view;
    // The view matrix is the inverse of the camera's placement, hence -10 for a camera at +10. In
    // world space the near plane then lies at z = 9 and the far plane at z = -90.
    view.SetTranslate(Vector3f(0, 0, -10));
    Matrix4x4f worldToClip;
    MultiplyMatrices4x4(Perspective90(1, 100), view, worldToClip);
    Plane planes[6];
    ExtractProjectionPlanes(worldToClip, planes);
    struct Case
    {
        const char* name;
        AABB box;
        bool visible;
    };
    // A box counts as visible when it is partly inside: the straddling one spans z 8.5 to 10.5
    // across the near plane at 9. The last row has no extents and sits at -95, just past -90.
    const Case cases[] = {
        {"ahead", AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), true},
        {"behind the camera", AABB(Vector3f(0, 0, 20), Vector3f(1, 1, 1)), false},
        {"straddling the near plane", AABB(Vector3f(0, 0, 9.5f), Vector3f(1, 1, 1)), true},
        {"far off to the side", AABB(Vector3f(50, 0, 0), Vector3f(1, 1, 1)), false},
        {"a point beyond the far plane", AABB(Vector3f(0, 0, -95), Vector3f(0, 0, 0)), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntersectAABBFrustumFull(c.box, planes), c.visible) << c.name;
}

TEST(FrustumUtilityTest, CornersOfAFrustumAreInRingOrderFromNearToFar)
{
    Matrix4x4f clipToWorld;
    // A projection's bottom row is not that of an affine matrix, so the full inverse is needed.
    // The assert stops the test before a failed inverse is used.
    ASSERT_TRUE(InvertMatrix4x4Full(Perspective90(1, 100), clipToWorld));
    Vector3f corners[8];
    GetFrustumPoints(clipToWorld, corners);
    // Each ring runs around the rectangle, unlike the box corners, where x varies fastest. The
    // tolerance below grows with depth: 0.001 for near corners, 0.1 for far ones.
    const Vector3f expected[8] = {
        {-1, -1, -1},       {1, -1, -1},       {1, 1, -1},       {-1, 1, -1},
        {-100, -100, -100}, {100, -100, -100}, {100, 100, -100}, {-100, 100, -100},
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(VectorNear(corners[i], expected[i], 1e-3f * std::fabs(expected[i].z))) << "corner " << i;
}

TEST(FrustumUtilityTest, ACornerAtWZeroIsTheOrigin)
{
    // w = x + 1: the four corners with x = -1 have w = 0.
    const Matrix4x4f m = Rows4({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 1}});
    Vector3f corners[8];
    GetFrustumPoints(m, corners);
    // Corners with x = 1 have w = 2 and are halved; the others would divide by zero and must give
    // the origin instead.
    const Vector3f expected[8] = {
        {0, 0, 0}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0, 0, 0},
        {0, 0, 0}, {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {0, 0, 0},
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(VectorNear(corners[i], expected[i])) << "corner " << i;
}

TEST(FrustumUtilityTest, APortionLiesBetweenItsTwoFractions)
{
    Vector3f corners[8];
    for (int i = 0; i < 4; ++i)
    {
        // Near corner i pairs with far corner i + 4. The differing x values would reveal a wrong
        // pairing.
        corners[i] = Vector3f(float(i), 0, 0);
        corners[i + 4] = Vector3f(float(i), 0, -100);
    }
    Vector3f portion[8];
    GetFrustumPortion(corners, 0.25f, 0.5f, portion);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(VectorNear(portion[i], Vector3f(float(i), 0, -25))) << i;
        EXPECT_TRUE(VectorNear(portion[i + 4], Vector3f(float(i), 0, -50))) << i;
    }
    // In place: the far corners are computed from the original near corners.
    GetFrustumPortion(corners, 0.5f, 1, corners);
    // Halfway from z = 0 to z = -100 is -50; the fraction 1 leaves the far corner where it was.
    EXPECT_TRUE(VectorNear(corners[0], Vector3f(0, 0, -50)));
    EXPECT_TRUE(VectorNear(corners[4], Vector3f(0, 0, -100)));
}

TEST(FrustumUtilityTest, BoundingSphereOfAFrustumByItsThreeRules)
{
    struct Case
    {
        const char* name;
        Vector3f p0, p3, p5, p7;
        Vector3f center;
        float radius;
    };
    const Vector3f c(1, 2, 3);
    // In the first row corners 5 and 7 span a diameter: half their distance is the square root of
    // 20000, about 141.4, and the near corners lie about 99 from its middle. In the third row
    // neither pair's sphere holds the other two corners. The coplanar row has no sphere through
    // all four points, yet must still give one that encloses them.
    const Case cases[] = {
        {"the far diagonal holds the near corners", {-1, -1, -1}, {-1, 1, -1}, {100, -100, -100}, {-100, 100, -100},
         {0, 0, -100}, std::sqrt(20000.0f)},
        {"the near edge holds the far corners", {0, -10, 0}, {0, 10, 0}, {1, -1, -1}, {-1, 1, -1}, {0, 0, 0}, 10},
        {"the sphere through all four", c + Vector3f(5, 0, 0), c + Vector3f(0, 5, 0), c + Vector3f(0, 0, 5),
         c + Vector3f(-5, 0, 0), c, 5},
        {"coplanar corners", {4, 0, 0}, {0, 1, 0}, {-4, 0, 0}, {0, -1, 0}, {0, 0, 0}, 4},
    };
    for (const Case& k : cases)
    {
        Vector3f corners[8];
        // A far-off filler: reading one of these corners would visibly shift the sphere.
        for (Vector3f& corner : corners)
            corner = Vector3f(99, 99, 99); // unused corners
        corners[0] = k.p0;
        corners[3] = k.p3;
        corners[5] = k.p5;
        corners[7] = k.p7;
        Vector3f center;
        float radius = -1;
        CalculateFrustumBoundingSphere(corners, center, radius);
        EXPECT_TRUE(VectorNear(center, k.center, 1e-3f)) << k.name;
        EXPECT_NEAR(radius, k.radius, 1e-3f) << k.name;
        // Corners may lie exactly on the sphere, so it is widened slightly to absorb rounding.
        const Sphere bounds(center, radius * 1.0001f);
        for (int i : {0, 3, 5, 7})
            EXPECT_TRUE(bounds.IsInside(corners[i])) << k.name << ", corner " << i;
    }
}

TEST(FrustumUtilityTest, SpotPyramidPoints)
{
    Matrix4x4f m;
    m.SetTR(Vector3f(1, 2, 3), Quaternionf::identity);
    Vector3f points[5];
    CalculateSpotPyramidPoints(m, 10, 2, points);
    // The tip is the matrix position; the base lies 10 further along +z, at 13, with corners 5 to
    // either side, in ring order.
    const Vector3f expected[5] = {{1, 2, 3}, {-4, -3, 13}, {6, -3, 13}, {6, 7, 13}, {-4, 7, 13}};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(VectorNear(points[i], expected[i])) << "point " << i;
}
