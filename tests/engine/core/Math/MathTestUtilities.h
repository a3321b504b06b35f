// Tolerance comparisons, angles and rotations shared by the maths tests.
#pragma once

#include "engine/core/Math/Matrix3x3f.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"

#include <gtest/gtest.h>

#include <cmath>

// Multiplying degrees by kDeg gives radians: 90 * kDeg is about 1.5708.
inline constexpr float kMathPI = 3.14159265358979323846f;
inline constexpr float kDeg = kMathPI / 180.0f;
// An absolute bound per component, not relative to size, so tests with large values may need to
// pass their own.
inline constexpr float kTolerance = 1e-5f;

// The rotation by `angle` radians about `axis` (any length).
inline Quaternionf AxisAngle(const Vector3f& axis, float angle)
{
    // A quaternion holds the half angle: the unit axis times its sine, then its cosine as w. A
    // turn of pi about (0, 0, 2) gives (0, 0, 1) and a w close to 0.
    const Vector3f a = Normalize(axis) * std::sin(angle * 0.5f);
    return Quaternionf(a.x, a.y, a.z, std::cos(angle * 0.5f));
}

// Compares each component by itself rather than the distance between the points. The bound is
// inclusive, so a tolerance of 0 asks for equal values, and a NaN fails because its comparison is
// false.
inline ::testing::AssertionResult VectorNear(const Vector3f& actual, const Vector3f& expected, float tolerance = kTolerance)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Equal as rotations: q and -q are the same rotation.
inline ::testing::AssertionResult SameRotation(const Quaternionf& actual, const Quaternionf& expected, float tolerance = kTolerance)
{
    // A negative dot product means the two lie in opposite halves, so the expected value is
    // negated before comparing. For (0, 0, 0, 1) against (0, 0, 0, -1) the dot is -1 and the
    // flipped value matches.
    const float sign = Dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    const Quaternionf e = expected * sign;
    if (std::fabs(actual.x - e.x) <= tolerance && std::fabs(actual.y - e.y) <= tolerance &&
        std::fabs(actual.z - e.z) <= tolerance && std::fabs(actual.w - e.w) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                                         << ") is not the rotation (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ", " << expected.w << ")";
}

// kSize can't be deduced from the arguments, so the MatrixNear overloads name both template
// arguments.
template<class Matrix, int kSize>
::testing::AssertionResult ElementsNear(const Matrix& actual, const Matrix& expected, float tolerance)
{
    for (int row = 0; row < kSize; ++row)
    {
        for (int column = 0; column < kSize; ++column)
        {
            // Written as a negated <= so that a NaN element is reported; a plain > would be false
            // for NaN and let it pass.
            if (!(std::fabs(actual.Get(row, column) - expected.Get(row, column)) <= tolerance))
                return ::testing::AssertionFailure() << "element (" << row << ", " << column << ") is "
                                                     << actual.Get(row, column) << ", expected "
                                                     << expected.Get(row, column);
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult MatrixNear(const Matrix3x3f& actual, const Matrix3x3f& expected, float tolerance = kTolerance)
{
    return ElementsNear<Matrix3x3f, 3>(actual, expected, tolerance);
}

inline ::testing::AssertionResult MatrixNear(const Matrix4x4f& actual, const Matrix4x4f& expected, float tolerance = kTolerance)
{
    return ElementsNear<Matrix4x4f, 4>(actual, expected, tolerance);
}

// Builds a 3x3 matrix from its rows as written on paper.
inline Matrix3x3f Rows3(const float (&rows)[3][3])
{
    // The loops assign all nine elements, so the result doesn't depend on what the constructor
    // leaves in m.
    Matrix3x3f m;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            m.Get(row, column) = rows[row][column];
    }
    return m;
}

// Goes through Get(row, column) because Matrix4x4f keeps its elements column by column; copying
// the rows straight into memory would build the transpose.
inline Matrix4x4f Rows4(const float (&rows)[4][4])
{
    Matrix4x4f m;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
            m.Get(row, column) = rows[row][column];
    }
    return m;
}
