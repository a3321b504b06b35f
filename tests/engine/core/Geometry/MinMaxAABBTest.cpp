#include "engine/core/Geometry/MinMaxAABB.h"

#include "engine/core/Geometry/AABB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(MinMaxAABBTest, TheResetBoxHoldsNothingUntilTheFirstPointSetsBothCorners)
{
    const float inf = std::numeric_limits<float>::infinity();
    MinMaxAABB box;
    EXPECT_EQ(box.m_Min, Vector3f(inf, inf, inf));
    EXPECT_EQ(box.m_Max, Vector3f(-inf, -inf, -inf));
    EXPECT_FALSE(box.IsValid());

    box.Encapsulate(Vector3f(1, 2, 3));
    EXPECT_EQ(box.m_Min, Vector3f(1, 2, 3));
    EXPECT_EQ(box.m_Max, Vector3f(1, 2, 3));
    EXPECT_TRUE(box.IsValid());

    box.Encapsulate(Vector3f(-1, 5, 3));
    box.Encapsulate(Vector3f(0, 0, 7));
    EXPECT_EQ(box.m_Min, Vector3f(-1, 0, 3));
    EXPECT_EQ(box.m_Max, Vector3f(1, 5, 7));

    // A NaN component leaves its axis unchanged.
    box.Encapsulate(Vector3f(std::nanf(""), 10, std::nanf("")));
    EXPECT_EQ(box.m_Min, Vector3f(-1, 0, 3));
    EXPECT_EQ(box.m_Max, Vector3f(1, 10, 7));

    box.Init();
    EXPECT_EQ(box, MinMaxAABB());
}

TEST(MinMaxAABBTest, EncapsulatingABoxIsTheUnionAndAResetBoxAddsNothing)
{
    MinMaxAABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    box.Encapsulate(MinMaxAABB());
    EXPECT_EQ(box, MinMaxAABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
    box.Encapsulate(MinMaxAABB(Vector3f(-2, 0.5f, 0.5f), Vector3f(0.5f, 3, 0.5f)));
    EXPECT_EQ(box, MinMaxAABB(Vector3f(-2, 0, 0), Vector3f(1, 3, 1)));
}

TEST(MinMaxAABBTest, CornersAreInRingOrder)
{
    const MinMaxAABB box(Vector3f(-1, -2, -3), Vector3f(1, 2, 3));
    Vector3f corners[8];
    GetMinMaxAABBCorners(box, corners);
    const Vector3f expected[8] = {
        {-1, -2, -3}, {1, -2, -3}, {1, 2, -3}, {-1, 2, -3}, {-1, -2, 3}, {1, -2, 3}, {1, 2, 3}, {-1, 2, 3},
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], expected[i]) << "corner " << i;
}

TEST(MinMaxAABBTest, ConvertsToAndFromCentreAndExtents)
{
    const AABB box(Vector3f(1, 2, 3), Vector3f(0.5f, 0, 2));
    const MinMaxAABB minMax(box);
    EXPECT_EQ(minMax.m_Min, Vector3f(0.5f, 2, 1));
    EXPECT_EQ(minMax.m_Max, Vector3f(1.5f, 2, 5));
    EXPECT_TRUE(minMax.IsValid()); // a flat box is still a box
    EXPECT_EQ(minMax.ToAABB(), box);
    EXPECT_EQ(minMax.GetSize(), Vector3f(1, 0, 4));
}
