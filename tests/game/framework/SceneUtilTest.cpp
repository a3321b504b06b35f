// The planar range test: only x and z count, the range itself is inside, and what is no number
// or a negative range is never within.
#include "game/framework/SceneUtil.h"

#include <gtest/gtest.h>

#include <limits>

TEST(SceneUtilTest, WithinPlanarRangeOverXAndZAlone)
{
    using NuvraEngine::Vector3;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        Vector3 a;
        Vector3 b;
        float range;
        bool within;
    };
    const Case cases[] = {
        {"1.9 apart", {0.5f, 0, 0.5f}, {2.4f, 0, 0.5f}, 2.0f, true},
        {"2.1 apart", {0.5f, 0, 0.5f}, {2.6f, 0, 0.5f}, 2.0f, false},
        {"exactly the range (3-4-5)", {0, 0, 0}, {3, 0, 4}, 5.0f, true},
        {"heights differ by 100", {0, 0, 0}, {1, 100, 1}, 2.0f, true},
        {"over z", {0, 0, 0}, {0, 0, -2.5f}, 2.0f, false},
        {"the same point, range 0", {1, 2, 3}, {1, 9, 3}, 0.0f, true},
        {"negative range", {1, 0, 1}, {1, 0, 1}, -1.0f, false},
        {"no number", {nan, 0, 0}, {0, 0, 0}, 2.0f, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SceneUtil::IsWithinPlanarRange(c.a, c.b, c.range), c.within) << c.what;
        EXPECT_EQ(SceneUtil::IsWithinPlanarRange(c.b, c.a, c.range), c.within) << c.what << " (swapped)";
    }
}
