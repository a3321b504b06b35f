#include "engine/core/Geometry/Plane.h"

#include "tests/engine/core/Math/MathTestUtilities.h"

#include <gtest/gtest.h>

TEST(PlaneTest, APointOnThePlaneIsOnTheKeptSide)
{
    // Keeps y >= 2.
    const Plane plane(0, 1, 0, -2);
    struct Case
    {
        Vector3f point;
        float distance;
        bool kept;
    };
    const Case cases[] = {
        {{5, 3, -1}, 1, true},
        {{5, 2, -1}, 0, true},
        {{5, 1.5f, -1}, -0.5f, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(plane.GetDistanceToPoint(c.point), c.distance);
        EXPECT_EQ(plane.IsOnKeptSide(c.point), c.kept) << c.point.y;
    }
}

TEST(PlaneTest, NormalAndPositionAndNormalisation)
{
    Plane plane;
    plane.SetNormalAndPosition(Vector3f(0, 0, 2), Vector3f(7, 8, 3));
    EXPECT_FLOAT_EQ(plane.m_Distance, -6);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint(Vector3f(-4, 1, 3)), 0);

    plane.Normalize();
    EXPECT_TRUE(VectorNear(plane.m_Normal, Vector3f(0, 0, 1)));
    EXPECT_FLOAT_EQ(plane.m_Distance, -3);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint(Vector3f(0, 0, 5)), 2);
}
