/*
 * Checks the geometry that turns obstacle shapes into cutting volumes and into flat slices. The
 * first tests follow the carving path: a shape becomes points, the points become an outline in x
 * and z, the outline grows by a radius, and the result is a list of planes whose positive side is
 * outside. The later ones cut boxes and capsules with a height band from lo to hi and measure how
 * deep a circle reaches into the slice.
 */
#include "engine/modules/navigation/mesh/carving/CarveHulls.h"
#include "engine/modules/navigation/mesh/carving/ObstacleFootprints.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
ObstacleCarveShape UprightShape(uint32_t kind, const Vector3f& center, const Vector3f& extents)
{
    ObstacleCarveShape shape;
    shape.kind = kind;
    shape.center = center;
    shape.extents = extents;
    shape.axisX = Vector3f(1, 0, 0);
    shape.axisY = Vector3f(0, 1, 0);
    shape.axisZ = Vector3f(0, 0, 1);
    // Centre plus and minus extents is exact only while the axes are the world axes; a test that
    // turns the shape has to set the bounds again.
    shape.bounds = MinMaxAABB(center - extents, center + extents);
    return shape;
}

void UnitBoxCorners(Vector3f corners[8])
{
    // The bits of i pick the signs of x, y and z in that order: corner 5 (binary 101) is (0.5,
    // -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        corners[i] = Vector3f((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
}
} // namespace

TEST(CarveHullsTest, UprightCapsulePointsStayNearTheCentre)
{
    const Vector3f center(3, 1, 4);
    // With the half height equal to the radius the capsule has no straight part and is a sphere of
    // radius 1, so one distance bounds all its points.
    const ObstacleCarveShape capsule = UprightShape(kCarveCapsule, center, Vector3f(1, 1, 1));
    Vector3f points[34];
    CapsuleCarvePoints(capsule, Vector3f(0, 0, 0), points);
    float farthest = 0.0f;
    for (const Vector3f& p : points)
        farthest = std::fmax(farthest, Magnitude(p - center));
    // An octagon drawn around a circle of radius 1 has its corners at 1 / cos(22.5 degrees) =
    // 1.0823922, so the points reach slightly past the true surface and the hull does not cut the
    // shape short.
    EXPECT_LE(farthest, 1.0824f);
    EXPECT_GT(farthest, 1.08f); // the octagon around the circle
    EXPECT_FLOAT_EQ(points[33].y, 1.0f + 1.0823922f);

    DynamicArray<Plane> planes;
    ASSERT_TRUE(BuildCapsuleCarvePoints(planes, capsule, Vector3f(0, 0, 0), 2.0f, 0.5f));
    // Side planes of the grown octagon, then bottom and top (upright: no level planes).
    EXPECT_EQ(planes.size(), 8u + 2u);
}

TEST(CarveHullsTest, BoxCornersGrowIntoOneMiterPointEach)
{
    const ObstacleCarveShape box = UprightShape(kCarveBox, Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    Vector3f corners[8];
    BoxCarvePoints(box, Vector3f(0, 0, 0), corners);
    Vector2f flat[8];
    // Dropping y makes the eight corners fall together in pairs on four points, and the hull has
    // to remove these duplicates.
    for (int i = 0; i < 8; ++i)
        flat[i] = Vector2f(corners[i].x, corners[i].z);
    DynamicArray<Vector2f> outline, grown;
    ConvexHull2D(flat, 8, outline);
    ASSERT_EQ(outline.size(), 4u);
    GrowOutline2D(outline, 0.5f, grown);
    ASSERT_EQ(grown.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        // Relies on GrowOutline2D keeping the order, so that grown[i] belongs to outline[i]. A
        // right-angled corner such as (1, 1) moves to (1.5, 1.5), which is 0.5 * sqrt(2) away.
        const float dx = grown[i].x - outline[i].x, dz = grown[i].y - outline[i].y;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 0.5f * std::sqrt(2.0f), 1e-5f);
        // Outward: farther from the centre than the corner.
        EXPECT_GT(std::fabs(grown[i].x), 1.0f);
        EXPECT_GT(std::fabs(grown[i].y), 1.0f);
    }

    DynamicArray<Plane> planes;
    ASSERT_TRUE(BuildBoxCarvePoints(planes, box, Vector3f(0, 0, 0), 2.0f, 0.5f));
    ASSERT_EQ(planes.size(), 6u);
    // Inside the grown box and down to H below it; outside beyond the miter or above.
    auto inside = [&](const Vector3f& p) {
        for (const Plane& plane : planes)
            if (plane.GetDistanceToPoint(p) > 0.0f)
                return false;
        return true;
    };
    // The sides stand at 1 + 0.5 = 1.5, the bottom at -1 - 2 = -3 and the top stays at 1. The four
    // probes lie 0.1 to either side of these limits.
    EXPECT_TRUE(inside(Vector3f(1.4f, -2.9f, 0.0f)));
    EXPECT_FALSE(inside(Vector3f(1.6f, 0.0f, 0.0f)));
    EXPECT_FALSE(inside(Vector3f(0.0f, -3.1f, 0.0f)));
    EXPECT_FALSE(inside(Vector3f(0.0f, 1.1f, 0.0f)));

    // A pole leaning 45 degrees gets the two level planes at its bounds, the lower one H below.
    const float c = std::sqrt(0.5f);
    ObstacleCarveShape pole = UprightShape(kCarveBox, Vector3f(0, 0, 0), Vector3f(0.2f, 2.0f, 0.2f));
    pole.axisX = Vector3f(c, c, 0);
    pole.axisY = Vector3f(-c, c, 0);
    // The exact reach in x and y is (0.2 + 2) * 0.7071 = 1.556. The rounder 1.6 shows below that
    // the level planes are taken from these bounds and not from the corners.
    pole.bounds = MinMaxAABB(Vector3f(-1.6f, -1.6f, -0.2f), Vector3f(1.6f, 1.6f, 0.2f));
    ASSERT_TRUE(BuildBoxCarvePoints(planes, pole, Vector3f(0, 0, 0), 2.0f, 0.5f));
    // The array still held the six planes of the upright box, so a size of 8 also shows that the
    // call replaces old contents.
    ASSERT_EQ(planes.size(), 8u);
    EXPECT_FLOAT_EQ(planes[6].m_Normal.y, -1.0f);
    // A plane's distance is the constant added to normal dot point. With the normal pointing down,
    // -y - 3.6 is positive below y = -3.6, which is the lower bound -1.6 less the height 2.
    EXPECT_FLOAT_EQ(planes[6].m_Distance, -1.6f - 2.0f);
    EXPECT_FLOAT_EQ(planes[7].m_Distance, -1.6f);
}

TEST(CarveHullsTest, OutlinesOfFewPointsAndNearlyStraightRuns)
{
    DynamicArray<Vector2f> outline;
    const Vector2f one[1] = {Vector2f(1, 1)};
    ConvexHull2D(one, 1, outline);
    EXPECT_EQ(outline.size(), 0u);
    const Vector2f two[2] = {Vector2f(1, 1), Vector2f(0, 0)};
    ConvexHull2D(two, 2, outline);
    EXPECT_EQ(outline.size(), 2u);
    // A square with a point just off the middle of one side: the hull keeps it, the
    // simplification drops it.
    const Vector2f square[5] = {Vector2f(0, 0), Vector2f(0, 2), Vector2f(2, 2), Vector2f(2, 0), Vector2f(1, -0.001f)};
    ConvexHull2D(square, 5, outline);
    EXPECT_EQ(outline.size(), 5u);
    SimplifyOutline2D(outline, 0.01f);
    EXPECT_EQ(outline.size(), 4u);
}

TEST(ObstacleFootprintsTest, BoxSlicesAcrossBands)
{
    Vector3f corners[8];
    UnitBoxCorners(corners);
    struct Case
    {
        float lo, hi;
        size_t points;
        size_t outline;
    };
    const Case cases[] = {
        {-1.0f, 1.0f, 8, 4},  // every corner inside, no edge crossing
        {0.0f, 1.0f, 8, 4},   // the top corners and the vertical edges at lo
        {-0.5f, 0.5f, 0, 0},  // touching both corner heights adds nothing
        {0.5f, 2.0f, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lo);
        DynamicArray<Vector2f> points, segments, outline;
        // The band's limits are exclusive: corners at y = -0.5 and 0.5 add nothing to a band from
        // -0.5 to 0.5. With the band from 0 to 1, four points are the top corners and four are the
        // vertical edges cut at y = 0.
        CalcBoxSlicePoints(points, corners, 8, c.lo, c.hi);
        EXPECT_EQ(points.size(), c.points);
        EXPECT_EQ(static_cast<size_t>(CalcBoxSliceEdges(segments, outline, corners, 8, c.lo, c.hi, 0.25f)), c.outline);
        if (c.outline == 4)
            for (size_t k = 0; k < 4; ++k)
            {
                EXPECT_FLOAT_EQ(std::fabs(outline[k].x), 0.5f);
                EXPECT_FLOAT_EQ(std::fabs(outline[k].y), 0.5f);
                // Each edge moved out by the distance.
                const Vector2f& a = segments[k * 2];
                EXPECT_FLOAT_EQ(std::fmax(std::fabs(a.x), std::fabs(a.y)), 0.75f);
            }
    }
    DynamicArray<Vector2f> none;
    // Seven corners are no box, so nothing is added although the band would span them all.
    CalcBoxSlicePoints(none, corners, 7, -1.0f, 1.0f);
    EXPECT_EQ(none.size(), 0u);
}

TEST(ObstacleFootprintsTest, CirclePenetration)
{
    const Vector2f square[4] = {Vector2f(-1, -1), Vector2f(-1, 1), Vector2f(1, 1), Vector2f(1, -1)};
    struct Case
    {
        Vector2f center;
        float radius;
        int hit;
        float depth;
    };
    const Case cases[] = {
        {Vector2f(0.5f, 0.0f), 0.25f, 1, 0.5f + 0.25f}, // inside: to the edge of its wedge, plus R
        {Vector2f(1.5f, 0.0f), 0.75f, 1, 0.25f},        // outside, reaching in
        {Vector2f(2.0f, 0.0f), 0.5f, 0, 0.0f},          // outside, just touching
    };
    for (const Case& c : cases)
    {
        // Starts at a value no case expects, so the miss also proves that the function writes a
        // depth of 0.
        float depth = -1.0f;
        EXPECT_EQ(CirclePolygonPenetration(depth, square, 4, c.center, c.radius), c.hit);
        EXPECT_FLOAT_EQ(depth, c.depth);
    }
    Vector3f corners[8];
    UnitBoxCorners(corners);
    float depth;
    // The slice ends at x = 0.5 and the circle reaches back from 0.6 to 0.4, a depth of 0.1. The
    // second call moves the band above the box, where there is no slice to hit.
    EXPECT_EQ(CalcBoxSlicePenetration(depth, corners, 8, Vector3f(0.6f, 0, 0), 0.2f, -1.0f, 1.0f), 1);
    EXPECT_NEAR(depth, 0.1f, 1e-6f);
    EXPECT_EQ(CalcBoxSlicePenetration(depth, corners, 8, Vector3f(0.6f, 0, 0), 0.2f, 2.0f, 3.0f), 0);
}

TEST(ObstacleFootprintsTest, CapsuleSlicesAndExtents)
{
    const Vector3f up(0, 1, 0);
    Vector2f a, b;
    float radius;
    // Radius 1, half height 2: the segment runs from y -1 to 1; the band ends 0.5 below it.
    EXPECT_EQ(CalcCapsuleSlice(a, b, radius, Vector3f(0, 0, 0), Vector3f(1, 2, 1), up, -3.0f, -1.5f), 1);
    // Only the round end lies in the band, widest at its upper limit: 0.5 below the segment's end
    // a sphere of radius 1 has the radius sqrt(1 - 0.25).
    EXPECT_FLOAT_EQ(radius, std::sqrt(0.75f));
    // The capsule's lowest point is y = -2, so a band ending at -2.5 misses it. The next band
    // crosses the straight part, which gives 2 and the full radius.
    EXPECT_EQ(CalcCapsuleSlice(a, b, radius, Vector3f(0, 0, 0), Vector3f(1, 2, 1), up, -5.0f, -2.5f), 0);
    EXPECT_EQ(CalcCapsuleSlice(a, b, radius, Vector3f(0, 0, 0), Vector3f(1, 2, 1), up, -0.5f, 0.5f), 2);
    EXPECT_FLOAT_EQ(radius, 1.0f);
    float depth;
    EXPECT_EQ(CalcCapsuleSlicePenetration(depth, Vector3f(0, 0, 0), Vector3f(1, 2, 1), up, Vector3f(1.5f, 0, 0), 1.0f,
                                          -0.5f, 0.5f),
              1);
    // Both radii are 1 and the centres lie 1.5 apart, so they overlap by 2 - 1.5 = 0.5.
    EXPECT_FLOAT_EQ(depth, 0.5f);

    const Vector3f e(0.5f, 1, 0.5f);
    // The half height includes the round ends: 1 - 0.5 leaves 0.5 of segment along the axis, and
    // the radius 0.5 is added in every direction. That gives 1 along the axis and 0.5 across it.
    const Vector3f upright = CalcCapsuleWorldExtents(e, up);
    const Vector3f lying = CalcCapsuleWorldExtents(e, Vector3f(1, 0, 0));
    EXPECT_FLOAT_EQ(upright.x, 0.5f);
    EXPECT_FLOAT_EQ(upright.y, 1.0f);
    EXPECT_FLOAT_EQ(lying.x, 1.0f);
    EXPECT_FLOAT_EQ(lying.y, 0.5f);
    // A quarter turn about z swaps the reach in x and y. The local y axis points to -x, so its
    // absolute value has to be used to get 2 and not -2.
    const Vector3f box = CalcBoxWorldExtents(Vector3f(1, 2, 3), Vector3f(0, 1, 0), Vector3f(-1, 0, 0), Vector3f(0, 0, 1));
    EXPECT_FLOAT_EQ(box.x, 2.0f);
    EXPECT_FLOAT_EQ(box.y, 1.0f);
}
