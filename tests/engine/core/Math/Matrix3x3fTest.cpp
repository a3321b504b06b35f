/*
 * Tests Matrix3x3f and the conversions around it: quaternion to matrix and back, matrix to Euler
 * angles, rotations built from two directions, and inversion. Expected matrices are written as
 * rows on paper through Rows3 and compared with MatrixNear. Where a result has no single right
 * form, the tests check a property instead, such as being a rotation or rebuilding the same
 * matrix. Several also fix what happens on degenerate input, through both the return value and the
 * contents left in the output.
 */
#include "engine/core/Math/Matrix3x3f.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "tests/engine/core/Math/MathTestUtilities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The scalar triple product of the columns: 1 for a rotation, -1 for a reflection.
float Determinant(const Matrix3x3f& m)
{
    return Dot(m.GetColumn(0), Cross(m.GetColumn(1), m.GetColumn(2)));
}

::testing::AssertionResult IsRotation(const Matrix3x3f& m)
{
    // Transpose works in place, so it needs a copy. The transpose times the matrix is the identity
    // exactly when the columns are unit length and perpendicular.
    Matrix3x3f transposed = m;
    transposed.Transpose();
    Matrix3x3f identity;
    identity.SetIdentity();
    if (!MatrixNear(transposed * m, identity))
        return ::testing::AssertionFailure() << "not orthonormal";
    // Orthonormal columns alone would also admit a mirror such as diag(-1, 1, 1), whose
    // determinant is -1.
    if (std::fabs(Determinant(m) - 1.0f) > kTolerance)
        return ::testing::AssertionFailure() << "determinant " << Determinant(m);
    return ::testing::AssertionSuccess();
}

// For the raw (1, 0, 0, 1), 1 - 2(x² + z²) gives -1 and 2(yz - xw) gives -2. Normalising first
// would give 0 and -1, which is how the test tells the two apart.
TEST(Matrix3x3fTest, QuaternionToMatrixMatchesHandValuesWithoutNormalising)
{
    // Both the sine and the cosine of 45 degrees, the half angle of a quarter turn.
    const float h = std::sqrt(0.5f);
    // A quarter turn about Z.
    EXPECT_TRUE(MatrixNear(QuaternionToMatrix3x3(Quaternionf(0, 0, h, h)), Rows3({{0, -1, 0}, {1, 0, 0}, {0, 0, 1}})));
    // A half turn about Y.
    EXPECT_TRUE(MatrixNear(QuaternionToMatrix3x3(Quaternionf(0, 1, 0, 0)), Rows3({{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}})));
    // (1, 0, 0, 1) has length √2 and is used as given: the formula's raw values come out.
    EXPECT_TRUE(MatrixNear(QuaternionToMatrix3x3(Quaternionf(1, 0, 0, 1)), Rows3({{1, 0, 0}, {0, -1, -2}, {0, 2, -1}})));

    const Matrix4x4f wide = QuaternionToMatrix4x4(Quaternionf(0, 0, h, h));
    EXPECT_TRUE(MatrixNear(wide, Rows4({{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})));
}

TEST(Matrix3x3fTest, MatrixToQuaternionRoundTripsOnEveryBranch)
{
    // The trace is 1 + 2cos(angle), so the angle picks the branch: 0.5 radians gives about 2.76,
    // 2.8 gives about -0.88 and a half turn gives -1. At a half turn w is nearly 0, so the result
    // has to be built from the largest diagonal element instead.
    const Quaternionf rotations[] = {
        Quaternionf::identity,                        // trace 3
        AxisAngle(Vector3f(1, 2, 3), 0.5f),            // positive trace
        AxisAngle(Vector3f(1, 0, 0), kMathPI),         // trace -1, x largest
        AxisAngle(Vector3f(0, 1, 0), kMathPI),         // y largest
        AxisAngle(Vector3f(0, 0, 1), kMathPI),         // z largest
        AxisAngle(Vector3f(1, 1, 0), kMathPI),         // tie between x and y
        AxisAngle(Vector3f(-1, 0.2f, 0.4f), 2.8f),     // negative trace, general axis
        AxisAngle(Vector3f(0.1f, -0.3f, 1.0f), 3.0f),
    };
    for (const Quaternionf& q : rotations)
    {
        SCOPED_TRACE(::testing::Message() << "q (" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")");
        const Quaternionf back = MatrixToQuaternion(QuaternionToMatrix3x3(q));
        // The conversion may return either sign of the quaternion, so components can't be compared
        // directly.
        EXPECT_TRUE(SameRotation(back, q));
        EXPECT_NEAR(Magnitude(back), 1.0f, 1e-6f);
        EXPECT_TRUE(SameRotation(MatrixToQuaternion(QuaternionToMatrix4x4(q)), q));
    }

    // The result is divided by its length even when the matrix carries a uniform scale.
    Matrix3x3f scaled = QuaternionToMatrix3x3(rotations[1]);
    // All nine elements are doubled, which is a uniform scale. Only the length of the result is
    // checked here, not its direction.
    for (int i = 0; i < 9; ++i)
        scaled[i] *= 2.0f;
    EXPECT_NEAR(Magnitude(MatrixToQuaternion(scaled)), 1.0f, 1e-6f);
}

TEST(Matrix3x3fTest, MatrixToEulerFlagsTheGimbalLimits)
{
    Vector3f euler;
    const Matrix3x3f up = QuaternionToMatrix3x3(EulerToQuaternion(Vector3f(90 * kDeg, 0, 0)));
    // Element (1, 2) is minus the sine of the x angle, so 90 degrees brings it to about -1. The
    // assertion makes sure the input really lies in the limit zone before the results are judged.
    ASSERT_LE(up.Get(1, 2), -0.999f);
    EXPECT_FALSE(MatrixToEuler(up, euler));
    // Compared exactly, since at the limit x is the fixed value pi/2 and not a computed angle.
    EXPECT_EQ(euler.x, 1.5707964f);
    EXPECT_EQ(euler.z, 0.0f);

    const Matrix3x3f down = QuaternionToMatrix3x3(EulerToQuaternion(Vector3f(-90 * kDeg, 0, 0)));
    EXPECT_FALSE(MatrixToEuler(down, euler));
    // Minus 90 degrees is reported as 3pi/2, the same angle in the positive range.
    EXPECT_EQ(euler.x, 4.712389f);
    EXPECT_EQ(euler.z, 0.0f);

    // At the limits the turn about Z folds into y: y carries the whole visible rotation.
    const Vector3f limits[] = {{90 * kDeg, 0.4f, 0.3f}, {-90 * kDeg, 0.4f, 0.3f}, {90 * kDeg, 2.0f, -1.0f}};
    // z comes back folded into y, so the angles differ from the input although the rotation is the
    // same. The matrices are compared instead, with a looser tolerance than the default.
    for (const Vector3f& e : limits)
    {
        const Matrix3x3f m = QuaternionToMatrix3x3(EulerToQuaternion(e));
        EXPECT_FALSE(MatrixToEuler(m, euler));
        EXPECT_TRUE(MatrixNear(QuaternionToMatrix3x3(EulerToQuaternion(euler)), m, 1e-3f));
    }

    EXPECT_TRUE(MatrixToEuler(QuaternionToMatrix3x3(EulerToQuaternion(Vector3f(0.3f, 0.2f, 0.1f))), euler));
    EXPECT_TRUE(VectorNear(euler, Vector3f(0.3f, 0.2f, 0.1f)));
}

// A clearly negative angle gets 2pi added, while one just below zero is left alone so that
// rounding noise doesn't turn 0 into a full turn. The cases put the limit between 0.00005 and
// 0.001: -0.00005 stays, and -0.001 becomes about 6.2822.
TEST(Matrix3x3fTest, MatrixToEulerWrapsNegativeAnglesBelowTheTolerance)
{
    struct Case
    {
        Vector3f euler;
        Vector3f expected;
    };
    const float twoPI = 6.2831855f;
    const Case cases[] = {
        {{-0.00005f, 0, 0}, {-0.00005f, 0, 0}},
        {{0, -0.00005f, 0}, {0, -0.00005f, 0}},
        {{0, 0, -0.00005f}, {0, 0, -0.00005f}},
        {{-0.001f, 0, 0}, {twoPI - 0.001f, 0, 0}},
        {{0, -0.001f, 0}, {0, twoPI - 0.001f, 0}},
        {{0, 0, -0.001f}, {0, 0, twoPI - 0.001f}},
        {{-1.0f, -2.0f, -3.0f}, {twoPI - 1.0f, twoPI - 2.0f, twoPI - 3.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        Vector3f euler;
        EXPECT_TRUE(MatrixToEuler(QuaternionToMatrix3x3(EulerToQuaternion(c.euler)), euler));
        // 2e-6 is small enough to tell -0.00005 from 0, yet leaves room for a few float steps near
        // 2pi, which are about 5e-7 apart.
        EXPECT_TRUE(VectorNear(euler, c.expected, 2e-6f));
    }
}

TEST(Matrix3x3fTest, FromToRotationMapsFromOntoTo)
{
    struct Case
    {
        // Both directions have unit length in all the cases below.
        Vector3f from, to;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, {0.6f, 0, 0.8f}},
        {Normalize(Vector3f(1, 2, 3)), Normalize(Vector3f(-3, 1, 0.5f))},
        {{1, 0, 0}, {-1, 0, 0}},
        {{0, 0, 1}, {0, 0, -1}},
        {{0, 1, 0}, {0, -1, 0}},
        {Normalize(Vector3f(1, 1, 1)), Normalize(Vector3f(-1, -1, -1))},
        // Nearly opposite, on the Möller-Hughes side of the threshold.
        {{1, 0, 0}, Normalize(Vector3f(-1, 0.002f, 0))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "from (" << c.from.x << ", " << c.from.y << ", " << c.from.z << ") to ("
                                          << c.to.x << ", " << c.to.y << ", " << c.to.z << ")");
        const Matrix3x3f r = FromToRotation(c.from, c.to);
        EXPECT_TRUE(VectorNear(r.MultiplyVector3(c.from), c.to));
        // Mapping one vector correctly isn't enough: for opposite vectors, negating all three axes
        // would do it too, but that is a reflection.
        EXPECT_TRUE(IsRotation(r));
    }

    // Opposite vectors: (1, 0, 0) has y² + z² = 0, so the second auxiliary axis gives a half
    // turn about Y; (0, 0, 1) uses the first and turns about X.
    EXPECT_TRUE(MatrixNear(FromToRotation(Vector3f(1, 0, 0), Vector3f(-1, 0, 0)), Rows3({{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}})));
    EXPECT_TRUE(MatrixNear(FromToRotation(Vector3f(0, 0, 1), Vector3f(0, 0, -1)), Rows3({{1, 0, 0}, {0, -1, 0}, {0, 0, -1}})));

    // Nearly equal vectors give exactly the identity.
    Matrix3x3f identity;
    identity.SetIdentity();
    // The true turn would leave about 0.0001 off the diagonal, so a tolerance of 0 shows that the
    // shortcut to the identity was taken.
    EXPECT_TRUE(MatrixNear(FromToRotation(Vector3f(1, 0, 0), Normalize(Vector3f(1, 0.0001f, 0))), identity, 0.0f));
}

TEST(Matrix3x3fTest, LookRotationToMatrixResetsToIdentityOnDegenerateInput)
{
    Matrix3x3f identity;
    identity.SetIdentity();
    // Starts from a matrix that isn't the identity, so the check shows that a failed call still
    // writes its output.
    Matrix3x3f m = Rows3({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 0, 0), Vector3f(0, 1, 0), m));
    EXPECT_TRUE(MatrixNear(m, identity, 0.0f));

    m = Rows3({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // The up vector is parallel to the view direction, so their cross product is zero and gives no
    // sideways axis, whatever their lengths.
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 0, 1), Vector3f(0, 0, 5), m));
    EXPECT_TRUE(MatrixNear(m, identity, 0.0f));

    ASSERT_TRUE(LookRotationToMatrix(Vector3f(0, 0, 2), Vector3f(0, 1, 0), m));
    EXPECT_TRUE(MatrixNear(m, identity));
    // The view direction becomes the third column and up the second. The first is up cross
    // forward, here (0, 0, 1).
    ASSERT_TRUE(LookRotationToMatrix(Vector3f(-1, 0, 0), Vector3f(0, 1, 0), m));
    EXPECT_TRUE(MatrixNear(m, Rows3({{0, 0, -1}, {0, 1, 0}, {1, 0, 0}})));
}

TEST(Matrix3x3fTest, InvertUsesTheFullInverseAndZeroesSingularMatrices)
{
    // The determinant is 25 and the matrix isn't symmetric, so returning the transposed inverse by
    // mistake would fail.
    const Matrix3x3f m = Rows3({{2, 0, 1}, {1, 3, 0}, {0, 1, 4}});
    Matrix3x3f inverse = m;
    ASSERT_TRUE(inverse.Invert());
    Matrix3x3f identity;
    identity.SetIdentity();
    EXPECT_TRUE(MatrixNear(m * inverse, identity));
    EXPECT_TRUE(MatrixNear(inverse * m, identity));

    Matrix3x3f inverseTranspose = m;
    ASSERT_TRUE(inverseTranspose.InvertTranspose());
    inverse.Transpose();
    // A tolerance of 0 requires InvertTranspose to agree with Invert followed by Transpose in each
    // element.
    EXPECT_TRUE(MatrixNear(inverseTranspose, inverse, 0.0f));

    // The second row is twice the first, so the determinant is 0. The failed call must clear the
    // matrix rather than leave the input in place.
    Matrix3x3f singular = Rows3({{1, 2, 3}, {2, 4, 6}, {0, 0, 0}});
    EXPECT_FALSE(singular.Invert());
    Matrix3x3f zero;
    zero.SetZero();
    EXPECT_TRUE(MatrixNear(singular, zero, 0.0f));

    singular = Rows3({{0, 1, 0}, {0, 0, 1}, {0, 1, 1}});
    EXPECT_FALSE(singular.InvertTranspose());
    EXPECT_TRUE(MatrixNear(singular, zero, 0.0f));
}
}
