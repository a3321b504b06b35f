#include "engine/core/Math/Quaternionf.h"

#include "engine/core/Math/Matrix3x3f.h"
#include "tests/engine/core/Math/MathTestUtilities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Rotations about one axis, written out by hand.
Matrix3x3f RotationX(float a)
{
    return Rows3({{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}});
}
Matrix3x3f RotationY(float a)
{
    return Rows3({{std::cos(a), 0, std::sin(a)}, {0, 1, 0}, {-std::sin(a), 0, std::cos(a)}});
}
Matrix3x3f RotationZ(float a)
{
    return Rows3({{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}});
}

TEST(QuaternionfTest, EulerAnglesRotateAboutZThenXThenY)
{
    struct Case
    {
        Vector3f eulerDegrees;
        Vector3f input;
        Vector3f expected;
    };
    // Each case gives a different answer under any other order of the three turns.
    const Case cases[] = {
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "euler (" << c.eulerDegrees.x << ", " << c.eulerDegrees.y << ", " << c.eulerDegrees.z << ")");
        const Quaternionf q = EulerToQuaternion(c.eulerDegrees * kDeg);
        EXPECT_TRUE(VectorNear(RotateVectorByQuat(q, c.input), c.expected));
    }

    const Vector3f angles[] = {{0.3f, -1.2f, 2.5f}, {-2.0f, 0.7f, 0.1f}, {1.0f, 2.0f, 3.0f}};
    for (const Vector3f& e : angles)
    {
        const Matrix3x3f expected = RotationY(e.y) * RotationX(e.x) * RotationZ(e.z);
        EXPECT_TRUE(MatrixNear(QuaternionToMatrix3x3(EulerToQuaternion(e)), expected));
    }
}

TEST(QuaternionfTest, QuaternionToEulerReproducesAnglesAwayFromTheGimbalLimits)
{
    // x comes from an arcsine, so the reproducible x range is [0, π/2) and (3π/2, 2π).
    const Vector3f angles[] = {
        {0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.5f}, {1.4f, 3.0f, 6.0f}, {5.0f, 0.2f, 4.0f},
        {6.2f, 6.2f, 6.2f}, {0.01f, 3.14f, 0.0f}, {4.8f, 2.0f, 0.3f},
    };
    for (const Vector3f& e : angles)
    {
        SCOPED_TRACE(::testing::Message() << "euler (" << e.x << ", " << e.y << ", " << e.z << ")");
        EXPECT_TRUE(VectorNear(QuaternionToEuler(EulerToQuaternion(e)), e, 1e-4f));
    }

    // Any other angles come back as an equivalent rotation.
    const Vector3f others[] = {{2.0f, 1.0f, 0.5f}, {3.5f, 5.0f, 2.0f}, {-1.0f, -2.0f, -3.0f}};
    for (const Vector3f& e : others)
    {
        const Quaternionf q = EulerToQuaternion(e);
        const Vector3f back = QuaternionToEuler(q);
        EXPECT_TRUE(SameRotation(EulerToQuaternion(back), q, 1e-4f));
        for (float angle : {back.x, back.y, back.z})
        {
            EXPECT_GE(angle, -0.0001f);
            EXPECT_LE(angle, 2.0f * kMathPI - 0.0001f);
        }
    }
}

TEST(QuaternionfTest, SlerpFollowsTheShortArcAndSwitchesToNormalizedLerpAtDot095)
{
    const Quaternionf q1 = AxisAngle(Vector3f(1, 2, 3), 0.4f);

    // q2 = -q1 is the same rotation: every t gives q1.
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f, 1.7f})
        EXPECT_TRUE(SameRotation(Slerp(q1, -q1, t), q1)) << "t " << t;

    // Slerp branch (dot below 0.95): constant angular speed, t not clamped.
    const Quaternionf a = Quaternionf::identity;
    const Quaternionf b = AxisAngle(Vector3f(0, 1, 0), 2.0f);
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f, 1.5f, -0.5f})
        EXPECT_TRUE(SameRotation(Slerp(a, b, t), AxisAngle(Vector3f(0, 1, 0), 2.0f * t))) << "t " << t;
    // The far side of the sphere is taken the short way round.
    EXPECT_TRUE(SameRotation(Slerp(a, -b, 0.5f), AxisAngle(Vector3f(0, 1, 0), 1.0f)));

    // The unnormalised q2 = (0, 0, 0, 0.95) tells the branches apart: the normalised lerp of two
    // parallel quaternions is q1 exactly, the slerp formula is not unit length.
    const Quaternionf parallel(0.0f, 0.0f, 0.0f, 0.95f);
    EXPECT_TRUE(SameRotation(Slerp(a, parallel, 0.25f), a, 1e-7f));
    const Quaternionf below(0.0f, 0.0f, 0.0f, 0.9499f);
    const float angle = std::acos(0.9499f);
    const float expectedW = (std::sin(0.75f * angle) + 0.9499f * std::sin(0.25f * angle)) / std::sin(angle);
    EXPECT_NEAR(Slerp(a, below, 0.25f).w, expectedW, 1e-6f);
    EXPECT_GT(std::fabs(expectedW - 1.0f), 1e-4f);
}

TEST(QuaternionfTest, AngularDistanceIsTheRotationAngleBetween)
{
    const Quaternionf q = AxisAngle(Vector3f(1, 1, 0), 0.3f);
    EXPECT_NEAR(AngularDistance(q, q * AxisAngle(Vector3f(0, 0, 1), 1.2f)), 1.2f, 1e-4f);
    EXPECT_NEAR(AngularDistance(q, -q), 0.0f, 1e-3f);
    // A dot slightly above 1 from rounding is clamped rather than giving NaN.
    const Quaternionf longer(0.0f, 0.0f, 0.0f, 1.0000001f);
    EXPECT_EQ(AngularDistance(Quaternionf::identity, longer), 0.0f);
}

TEST(QuaternionfTest, LookRotationLooksAlongViewOrFailsWithoutTouchingTheOutput)
{
    Quaternionf q;
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(3, 0, 0), Vector3f(0, 2, 0), q));
    EXPECT_TRUE(VectorNear(RotateVectorByQuat(q, Vector3f(0, 0, 1)), Vector3f(1, 0, 0)));
    EXPECT_TRUE(VectorNear(RotateVectorByQuat(q, Vector3f(0, 1, 0)), Vector3f(0, 1, 0)));

    // The up vector is only a hint: the resulting Y axis is perpendicular to the view.
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(0, 1, 1), Vector3f(0, 1, 0), q));
    EXPECT_TRUE(VectorNear(RotateVectorByQuat(q, Vector3f(0, 0, 1)), Normalize(Vector3f(0, 1, 1))));
    EXPECT_TRUE(VectorNear(RotateVectorByQuat(q, Vector3f(0, 1, 0)), Normalize(Vector3f(0, 1, -1))));

    const Quaternionf sentinel(1.0f, 2.0f, 3.0f, 4.0f);
    const struct
    {
        Vector3f view, up;
    } failures[] = {
        {{0, 2, 0}, {0, 1, 0}},      // up parallel to view
        {{0, -1, 0}, {0, 1, 0}},     // up opposite to view
        {{0, 0, 0}, {0, 1, 0}},      // no view direction
        {{1e-6f, 0, 0}, {0, 1, 0}},  // view too short
    };
    for (const auto& f : failures)
    {
        q = sentinel;
        EXPECT_FALSE(LookRotationToQuaternion(f.view, f.up, q));
        EXPECT_EQ(q, sentinel);
    }

    // What a caller that needs a rotation anyway does: the from-to rotation from +Z.
    const Vector3f view = Normalize(Vector3f(0, 2, 0));
    const Quaternionf fallback = MatrixToQuaternion(FromToRotation(Vector3f(0, 0, 1), view));
    EXPECT_TRUE(VectorNear(RotateVectorByQuat(fallback, Vector3f(0, 0, 1)), view));
}

TEST(QuaternionfTest, ProductAppliesTheRightOperandFirst)
{
    const Quaternionf turnZ = AxisAngle(Vector3f(0, 0, 1), kMathPI / 2);
    const Quaternionf turnX = AxisAngle(Vector3f(1, 0, 0), kMathPI / 2);
    // Z first: (1,0,0) -> (0,1,0), then X: -> (0,0,1).
    EXPECT_TRUE(VectorNear(RotateVectorByQuat(turnX * turnZ, Vector3f(1, 0, 0)), Vector3f(0, 0, 1)));
    EXPECT_TRUE(VectorNear(RotateVectorByQuat(Conjugate(turnZ) * turnZ, Vector3f(0.2f, 0.5f, 0.7f)), Vector3f(0.2f, 0.5f, 0.7f)));
}

TEST(QuaternionfTest, NormalizeSafeGivesIdentityForDegenerateInput)
{
    EXPECT_EQ(NormalizeSafe(Quaternionf(0, 0, 0, 0)), Quaternionf::identity);
    EXPECT_EQ(NormalizeSafe(Quaternionf(0, 9e-6f, 0, 0)), Quaternionf::identity);
    EXPECT_TRUE(SameRotation(NormalizeSafe(Quaternionf(0, 0, 3, 4)), Quaternionf(0, 0, 0.6f, 0.8f)));
    EXPECT_TRUE(SameRotation(NormalizeSafe(Quaternionf(0, 2e-5f, 0, 0)), Quaternionf(0, 1, 0, 0)));
}
}
