/*
 * Pins the corner order of a box and its default value, comparing exactly because the values are
 * small whole numbers.
 */
#include "engine/core/Geometry/AABB.h"

#include <gtest/gtest.h>

TEST(AABBTest, CornersVaryXFastestAroundTheCentre)
{
    const AABB box(Vector3f(10, 20, 30), Vector3f(1, 2, 3));
    Vector3f corners[8];
    GetAABBCorners(box, corners);
    // Bit 0 of the index picks the x side, bit 1 y, bit 2 z: corner 5 is (11, 18, 33).
    const Vector3f expected[8] = {
        {9, 18, 27}, {11, 18, 27}, {9, 22, 27}, {11, 22, 27}, {9, 18, 33}, {11, 18, 33}, {9, 22, 33}, {11, 22, 33},
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], expected[i]) << "corner " << i;
}

TEST(AABBTest, DefaultIsTheZeroBox)
{
    const AABB box;
    EXPECT_EQ(box, AABB::zero);
    EXPECT_EQ(box.m_Center, Vector3f::zero);
    EXPECT_EQ(box.m_Extent, Vector3f::zero);
    EXPECT_EQ(AABB(Vector3f(1, 2, 3), Vector3f(1, 1, 1)).GetMin(), Vector3f(0, 1, 2));
    EXPECT_EQ(AABB(Vector3f(1, 2, 3), Vector3f(1, 1, 1)).GetMax(), Vector3f(2, 3, 4));
}
