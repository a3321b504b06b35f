/*
 * Exercises NormalizeRobust, OrthoNormalVector and OrthoNormalize on ordinary and degenerate
 * vectors. Vectors are compared through VectorNear, while inverse lengths get a relative
 * tolerance. The fallbacks tie the tests together: the vector that OrthoNormalVector gives for an
 * axis is the one OrthoNormalize must return when its second argument is parallel to the first.
 */
#include "engine/core/Math/Vector3f.h"

#include "tests/engine/core/Math/MathTestUtilities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct NormalizeRobustCase
{
    Vector3f input;
    Vector3f expected;
    float expectedInvLength;
};

TEST(Vector3fTest, NormalizeRobustDropsTinyComponentsAndDividesByTheLargest)
{
    const NormalizeRobustCase cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f},
        {{0.000005f, 3.0f, 4.0f}, {0.0f, 0.6f, 0.8f}, 0.2f},
        // Every component at most 1e-5: treated as the zero vector.
        {{1e-5f, -1e-5f, 0.5e-5f}, {0.0f, 1.0f, 0.0f}, 0.0f},
        {{-3.0f, 0.0f, 4.0f}, {-0.6f, 0.0f, 0.8f}, 0.2f},
        {{0.0f, -5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.2f},
        {{2.0f, 2.0f, 1.0f}, {2.0f / 3.0f, 2.0f / 3.0f, 1.0f / 3.0f}, 1.0f / 3.0f},
        // Squaring these directly would overflow or underflow a float.
        {{3e30f, 4e30f, 0.0f}, {0.6f, 0.8f, 0.0f}, 2e-31f},
        {{3e-4f, 0.0f, -4e-4f}, {0.6f, 0.0f, -0.8f}, 2000.0f},
        // Dividing by any component but the largest would overflow the squares.
        {{0.0f, 1.0f, 1e20f}, {0.0f, 1e-20f, 1.0f}, 1e-20f},
        {{1.0f, -1e20f, 0.0f}, {1e-20f, -1.0f, 0.0f}, 1e-20f},
        {{1.0f, 0.0f, 1e20f}, {1e-20f, 0.0f, 1.0f}, 1e-20f},
        {{1e20f, 1.0f, 1.0f}, {1.0f, 1e-20f, 1e-20f}, 1e-20f},
    };
    for (const NormalizeRobustCase& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "input (" << c.input.x << ", " << c.input.y << ", " << c.input.z << ")");
        // No case expects a negative value, so an output left unwritten at -1 fails.
        float invLength = -1.0f;
        const Vector3f result = NormalizeRobust(c.input, invLength);
        EXPECT_TRUE(VectorNear(result, c.expected));
        // The tolerance is relative, since the nonzero expected values run from 2e-31 to 2000. For
        // an expected 0 it is 0, so the degenerate inputs must give exactly 0.
        EXPECT_NEAR(invLength, c.expectedInvLength, std::fabs(c.expectedInvLength) * 1e-5f);
    }
}

TEST(Vector3fTest, OrthoNormalVectorIsUnitAndPerpendicular)
{
    const Vector3f inputs[] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
                               {0.3f, -0.2f, 0.9f}, {0.5f, 0.5f, 0.70710677f}, {2.0f, -3.0f, 0.5f}};
    for (const Vector3f& n : inputs)
    {
        // The last input has a length of about 3.64, so the result must be unit length even when n
        // is not.
        const Vector3f v = OrthoNormalVector(n);
        EXPECT_NEAR(Magnitude(v), 1.0f, kTolerance);
        EXPECT_NEAR(Dot(v, n), 0.0f, kTolerance);
    }
    // The branch on |n.z| decides which component is left 0.
    EXPECT_TRUE(VectorNear(OrthoNormalVector(Vector3f(0.0f, 0.0f, 1.0f)), Vector3f(0.0f, -1.0f, 0.0f)));
    EXPECT_TRUE(VectorNear(OrthoNormalVector(Vector3f(1.0f, 0.0f, 0.0f)), Vector3f(0.0f, 1.0f, 0.0f)));
}

TEST(Vector3fTest, OrthoNormalizeBuildsAnOrthonormalPair)
{
    struct Case
    {
        Vector3f a, b;
        Vector3f expectedA, expectedB;
    };
    // First case: a becomes (1, 0, 0), b loses its part along a and goes from (1, 3, 0) to (0, 3,
    // 0), then to (0, 1, 0).
    const Case cases[] = {
        {{2.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        // A near-zero a becomes the X axis.
        {{1e-6f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        // b parallel to a falls back to OrthoNormalVector(a).
        {{0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, -7.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        // OrthoNormalize writes both results over its arguments, so it is given copies of the
        // const case.
        Vector3f a = c.a;
        Vector3f b = c.b;
        OrthoNormalize(a, b);
        EXPECT_TRUE(VectorNear(a, c.expectedA));
        EXPECT_TRUE(VectorNear(b, c.expectedB));
    }
}
}
