/*
 * Tests Matrix4x4f: products, builders, projections, inverses, comparisons, classification and
 * point transforms. Small helpers build operands and expected results, and General supplies a
 * matrix full of non-zero values. It serves as an operand that breaks any affine assumption, and
 * as old content in outputs so that an element left unwritten shows up. Many operations run a
 * second time with the output aliasing an input, which they must support. Failed inversions are
 * expected to return false and leave all zeros.
 */
#include "engine/core/Math/Matrix4x4f.h"

#include "engine/core/Math/Matrix3x3f.h"
#include "engine/core/Math/Quaternionf.h"
#include "tests/engine/core/Math/MathTestUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

Matrix4x4f Zero()
{
    Matrix4x4f m;
    m.SetZero();
    return m;
}

// Returns the result by value so that products can be nested in one expression, with the
// right-hand operand applied to a point first.
Matrix4x4f Product(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(a, b, out);
    return out;
}

// A full matrix with no zero elements, bottom row included.
Matrix4x4f General()
{
    return Rows4({{2, -1, 0.5f, 3}, {1, 4, -2, 0.25f}, {0.3f, 1, 5, -1}, {0.1f, -0.2f, 0.4f, 2}});
}

TEST(Matrix4x4fTest, ProductAppliesTheRightMatrixFirst)
{
    Matrix4x4f translate, scale;
    translate.SetTranslate(Vector3f(1, 2, 3));
    scale.SetScale(Vector3f(2, 3, 4));
    // The point is scaled to (2, 3, 4) and then moved by (1, 2, 3). In the other order it is moved
    // first and the offset is scaled as well, giving (4, 9, 16).
    EXPECT_TRUE(VectorNear(Product(translate, scale).MultiplyPoint3(Vector3f(1, 1, 1)), Vector3f(3, 5, 7)));
    EXPECT_TRUE(VectorNear(Product(scale, translate).MultiplyPoint3(Vector3f(1, 1, 1)), Vector3f(4, 9, 16)));

    // Element-wise against the textbook row-times-column definition.
    const Matrix4x4f a = General();
    Matrix4x4f b = General();
    // Transposing makes b differ from a, so swapping the operands changes the product.
    b.Transpose();
    const Matrix4x4f ab = Product(a, b);
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            float expected = 0.0f;
            for (int k = 0; k < 4; ++k)
                expected += a.Get(row, k) * b.Get(k, column);
            EXPECT_NEAR(ab.Get(row, column), expected, 1e-5f);
        }
    }

    Matrix4x4f inPlace = a;
    inPlace.MultiplyInPlace(b);
    EXPECT_TRUE(MatrixNear(inPlace, ab, 0.0f));
    Matrix4x4f aliased = a;
    // The output is also the left operand. The product must read what it needs before overwriting
    // it, or later elements would be computed from results.
    MultiplyMatrices4x4(aliased, b, aliased);
    EXPECT_TRUE(MatrixNear(aliased, ab, 0.0f));
}

TEST(Matrix4x4fTest, ScaleAndTranslatePostMultiplyOverAllFourRows)
{
    const Vector3f s(2, -3, 0.5f);
    const Vector3f t(1, -2, 4);
    Matrix4x4f scale, translate;
    scale.SetScale(s);
    translate.SetTranslate(t);
    EXPECT_TRUE(MatrixNear(scale, Rows4({{2, 0, 0, 0}, {0, -3, 0, 0}, {0, 0, 0.5f, 0}, {0, 0, 0, 1}}), 0.0f));
    EXPECT_TRUE(MatrixNear(translate, Rows4({{1, 0, 0, 1}, {0, 1, 0, -2}, {0, 0, 1, 4}, {0, 0, 0, 1}}), 0.0f));

    Matrix4x4f m = General();
    // Scaling on the right multiplies whole columns, bottom row included: (0.1, -0.2, 0.4, 2)
    // becomes (0.2, 0.6, 0.2, 2). Skipping the fourth row would go unnoticed with an affine
    // matrix.
    m.Scale(s);
    EXPECT_TRUE(MatrixNear(m, Product(General(), scale)));
    m = General();
    // Only the last column changes. In row 0 it becomes 2 * 1 + (-1) * (-2) + 0.5 * 4 + 3 = 9.
    m.Translate(t);
    EXPECT_TRUE(MatrixNear(m, Product(General(), translate)));
}

TEST(Matrix4x4fTest, BasisBuildersPlaceAxesInColumnsOrRows)
{
    const Vector3f x(1, 2, 3), y(4, 5, 6), z(7, 8, 9), p(10, 11, 12);
    // The matrix is refilled before each builder, so the checks prove that all sixteen elements
    // are written, with position and bottom row reset where no position is given.
    Matrix4x4f m = General();
    m.SetBasis(x, y, z);
    EXPECT_TRUE(MatrixNear(m, Rows4({{1, 4, 7, 0}, {2, 5, 8, 0}, {3, 6, 9, 0}, {0, 0, 0, 1}}), 0.0f));
    m = General();
    m.SetBasisTransposed(x, y, z);
    EXPECT_TRUE(MatrixNear(m, Rows4({{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {0, 0, 0, 1}}), 0.0f));
    m = General();
    m.SetPositionAndBasis(p, x, y, z);
    EXPECT_TRUE(MatrixNear(m, Rows4({{1, 4, 7, 10}, {2, 5, 8, 11}, {3, 6, 9, 12}, {0, 0, 0, 1}}), 0.0f));
    EXPECT_TRUE(VectorNear(m.GetAxisY(), y, 0.0f));
    EXPECT_TRUE(VectorNear(m.GetPosition(), p, 0.0f));

    const Matrix3x3f m3 = Rows3({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // Widening adds a zero position and the row (0, 0, 0, 1); narrowing, checked next, drops the
    // position and the bottom row.
    EXPECT_TRUE(MatrixNear(Matrix4x4f(m3), Rows4({{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {0, 0, 0, 1}}), 0.0f));
    EXPECT_TRUE(MatrixNear(Matrix3x3f(General()), Rows3({{2, -1, 0.5f}, {1, 4, -2}, {0.3f, 1, 5}}), 0.0f));
}

TEST(Matrix4x4fTest, TRSBuildersComposeAndInvert)
{
    const Vector3f p(1, -2, 3);
    const Quaternionf q = AxisAngle(Vector3f(1, 2, -1), 1.1f);
    const Vector3f s(2, 0.5f, -3);

    Matrix4x4f translate, rotate, scale;
    translate.SetTranslate(p);
    rotate = QuaternionToMatrix4x4(q);
    scale.SetScale(s);

    Matrix4x4f tr, trs, inverse;
    tr.SetTR(p, q);
    trs.SetTRS(p, q, s);
    // Takes the same position and rotation as SetTR, not values that are already inverted.
    inverse.SetTRInverse(p, q);
    EXPECT_TRUE(MatrixNear(tr, Product(translate, rotate)));
    // The scale is applied to a point first, then the rotation, then the translation.
    EXPECT_TRUE(MatrixNear(trs, Product(Product(translate, rotate), scale)));
    EXPECT_TRUE(MatrixNear(Product(inverse, tr), Identity()));
    EXPECT_TRUE(MatrixNear(Product(tr, inverse), Identity()));
}

TEST(Matrix4x4fTest, ProjectionsMatchHandValues)
{
    Matrix4x4f m;
    // The cotangent of half of 90 degrees is 1, and divided by the aspect 2 it gives 0.5 for x.
    // With near 1 and far 3 the depth terms are -(3 + 1) / (3 - 1) = -2 and -2 * 3 * 1 / (3 - 1) =
    // -3.
    m.SetPerspective(90.0f, 2.0f, 1.0f, 3.0f);
    EXPECT_TRUE(MatrixNear(m, Rows4({{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}}), 1e-6f));

    // The first argument is the cotangent itself and there is no aspect, so x and y both get 2.
    m.SetPerspectiveCotan(2.0f, 1.0f, 3.0f);
    EXPECT_TRUE(MatrixNear(m, Rows4({{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}}), 0.0f));

    // The third argument is the top edge: (1,2) is (top + bottom) / (top - bottom).
    m.SetFrustum(-1.0f, 3.0f, 3.0f, -1.0f, 1.0f, 5.0f);
    // With edges -1 and 3 the width is 4, so the scale is 2 * 1 / 4 = 0.5 and the offset (3 - 1) /
    // 4 = 0.5. Depth runs from 1 to 5, giving -6 / 4 and -10 / 4.
    EXPECT_TRUE(MatrixNear(m, Rows4({{0.5f, 0, 0.5f, 0}, {0, 0.5f, 0.5f, 0}, {0, 0, -1.5f, -2.5f}, {0, 0, -1, 0}}), 0.0f));

    // Here bottom comes before top, the reverse of SetFrustum. Swapping them would flip the sign
    // of element (1, 1).
    m.SetOrtho(-1.0f, 3.0f, -1.0f, 3.0f, 1.0f, 5.0f);
    EXPECT_TRUE(MatrixNear(m, Rows4({{0.5f, 0, 0, -0.5f}, {0, 0.5f, 0, -0.5f}, {0, 0, -0.5f, -1.5f}, {0, 0, 0, 1}}), 0.0f));
}

TEST(Matrix4x4fTest, InvertFullInvertsAndFailsWithAnAllZeroResult)
{
    Matrix4x4f out = General();
    ASSERT_TRUE(InvertMatrix4x4Full(Identity(), out));
    EXPECT_TRUE(MatrixNear(out, Identity(), 0.0f));

    ASSERT_TRUE(InvertMatrix4x4Full(General(), out));
    EXPECT_TRUE(MatrixNear(Product(General(), out), Identity()));
    EXPECT_TRUE(MatrixNear(Product(out, General()), Identity()));

    // In place reads the input before writing: the same bits as into a separate matrix.
    Matrix4x4f inPlace = General();
    ASSERT_TRUE(InvertMatrix4x4Full(inPlace, inPlace));
    // out still holds the inverse of General from the separate call above, so nothing may
    // overwrite it in between. Comparing bytes is stricter than a tolerance of 0, which treats 0
    // and -0 as equal.
    EXPECT_EQ(std::memcmp(inPlace.GetPtr(), out.GetPtr(), sizeof(float) * 16), 0);

    // Zero diagonal: only row pivoting finds the inverse (a permutation's inverse is its transpose).
    const Matrix4x4f permutation = Rows4({{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 0, 0}});
    Matrix4x4f transposed = permutation;
    transposed.Transpose();
    ASSERT_TRUE(InvertMatrix4x4Full(permutation, out));
    EXPECT_TRUE(MatrixNear(out, transposed, 0.0f));

    struct Failure
    {
        const char* name;
        Matrix4x4f m;
    };
    // The cases run out of usable pivots at different stages of the elimination: at the first
    // column, at the third, and at the last element. Each stage must give up in the same way.
    const Failure failures[] = {
        {"zero column 0", Rows4({{0, 1, 2, 3}, {0, 4, 5, 6}, {0, 7, 8, 9}, {0, 0, 0, 1}})},
        {"zero column 2", Rows4({{1, 2, 0, 3}, {4, 5, 0, 6}, {7, 8, 0, 9}, {0, 0, 0, 1}})},
        {"last pivot zero", Rows4({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}})},
        {"all zero", Zero()},
    };
    for (const Failure& f : failures)
    {
        SCOPED_TRACE(f.name);
        // Refilled for each case, because the zeros from the previous failure would otherwise
        // satisfy the check.
        out = General();
        EXPECT_FALSE(InvertMatrix4x4Full(f.m, out));
        EXPECT_TRUE(MatrixNear(out, Zero(), 0.0f));
        // On failure in place the input is lost: the caller's matrix ends up all zero.
        Matrix4x4f self = f.m;
        EXPECT_FALSE(InvertMatrix4x4Full(self, self));
        EXPECT_TRUE(MatrixNear(self, Zero(), 0.0f));
    }
}

TEST(Matrix4x4fTest, InvertAffineFailsBelowSquaredDeterminant1e25)
{
    struct Case
    {
        Vector3f scale;
        bool expected;
    };
    // The test is on the determinant, not on single scales: 1e-4 * 1e-4 * 1e-5 is 1e-13, whose
    // square 1e-26 is too small, while three times 1e-4 gives 1e-12 and passes.
    const Case cases[] = {
        {{1e-13f, 1, 1}, false},  // det² = 1e-26
        {{1e-12f, 1, 1}, true},   // det² = 1e-24
        {{1e-4f, 1e-4f, 1e-5f}, false},
        {{1e-4f, 1e-4f, 1e-4f}, true},
        {{0, 1, 1}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "scale (" << c.scale.x << ", " << c.scale.y << ", " << c.scale.z << ")");
        Matrix4x4f m;
        m.SetScale(c.scale);
        m.SetPosition(Vector3f(1, 2, 3));
        Matrix4x4f out = General();
        ASSERT_EQ(Matrix4x4f::InvertAffine(m, out), c.expected);
        if (c.expected)
            EXPECT_TRUE(MatrixNear(Product(out, m), Identity(), 1e-5f));
        else
            EXPECT_TRUE(MatrixNear(out, Zero(), 0.0f));
    }

    // A general affine matrix; the bottom row of the input is ignored.
    Matrix4x4f trs;
    trs.SetTRS(Vector3f(3, -1, 2), AxisAngle(Vector3f(0.3f, 1, -0.5f), 2.0f), Vector3f(2, -0.5f, 4));
    Matrix4x4f expected;
    // The full inverse serves as the reference, so the affine version must agree with it when the
    // bottom row is (0, 0, 0, 1).
    ASSERT_TRUE(InvertMatrix4x4Full(trs, expected));
    Matrix4x4f withBottomRow = trs;
    withBottomRow.Get(3, 0) = 5;
    withBottomRow.Get(3, 1) = -7;
    withBottomRow.Get(3, 3) = 9;
    Matrix4x4f out;
    ASSERT_TRUE(Matrix4x4f::InvertAffine(withBottomRow, out));
    EXPECT_TRUE(MatrixNear(out, expected));
    // Input and output are the same object, so the input has to be read before it is overwritten.
    ASSERT_TRUE(Matrix4x4f::InvertAffine(trs, trs));
    EXPECT_TRUE(MatrixNear(trs, expected));
}

TEST(Matrix4x4fTest, MultiplyMatrices3x4TreatsBothAsAffine)
{
    Matrix4x4f a, b;
    a.SetTRS(Vector3f(1, 2, 3), AxisAngle(Vector3f(1, 0, 1), 0.7f), Vector3f(2, 2, 1));
    b.SetTRS(Vector3f(-3, 0.5f, 1), AxisAngle(Vector3f(0, 1, 0), -1.3f), Vector3f(1, 3, 0.5f));
    const Matrix4x4f expected = Product(a, b);

    // Bottom rows are neither read nor kept.
    Matrix4x4f aNoisy = a, bNoisy = b;
    // With these values a full 4x4 product would differ from expected; the affine one must treat
    // both bottom rows as (0, 0, 0, 1).
    aNoisy.Get(3, 0) = 4;
    aNoisy.Get(3, 3) = 2;
    bNoisy.Get(3, 1) = -6;
    Matrix4x4f out;
    MultiplyMatrices3x4(aNoisy, bNoisy, out);
    EXPECT_TRUE(MatrixNear(out, expected));
    // Overwrites a, so it has to come after the other uses of a. The reference product was
    // computed earlier for the same reason.
    MultiplyMatrices3x4(a, b, a);
    EXPECT_TRUE(MatrixNear(a, expected));
}

TEST(Matrix4x4fTest, IdentityAndApproximateComparisonUseInclusiveTolerances)
{
    EXPECT_TRUE(Identity().IsIdentity(0.0f));
    Matrix4x4f m = Identity();
    // Both changes are half of 1e-5 away from the identity, so they pass at 1e-5 and fail at 1e-6.
    // One lies on the diagonal, to check that it is measured from 1 and not from 0.
    m.Get(2, 1) = 0.5e-5f;
    m.Get(3, 3) = 1.0f - 0.5e-5f;
    EXPECT_TRUE(m.IsIdentity(1e-5f));
    EXPECT_FALSE(m.IsIdentity(1e-6f));
    // The position column counts too: 2e-5 there is enough to fail.
    m.Get(0, 3) = 2e-5f;
    EXPECT_FALSE(m.IsIdentity(1e-5f));

    Matrix4x4f other = General();
    EXPECT_TRUE(CompareApproximately(General(), other, 0.0f));
    other.Get(3, 2) += 0.25f;
    EXPECT_TRUE(CompareApproximately(General(), other, 0.25f));
    // The same difference of 0.25 passes with a bound of 0.25 and fails with 0.2.
    EXPECT_FALSE(CompareApproximately(General(), other, 0.2f));
}

TEST(Matrix4x4fTest, DeterminantIsComputedInDoublePrecision)
{
    EXPECT_DOUBLE_EQ(Identity().GetDeterminant(), 1.0);
    // Hand-expanded: this matrix's determinant is 30.
    EXPECT_DOUBLE_EQ(Rows4({{1, 0, 2, 0}, {0, 3, 0, 0}, {0, 0, 1, 4}, {1, 0, 0, 2}}).GetDeterminant(), 30.0);
    // The identity with two rows swapped; one swap flips the sign of the determinant.
    const Matrix4x4f permutation = Rows4({{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    EXPECT_DOUBLE_EQ(permutation.GetDeterminant(), -1.0);
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, -3, 0.5f));
    EXPECT_DOUBLE_EQ(scale.GetDeterminant(), -3.0);
    // Products of these diagonal elements overflow and underflow a float.
    Matrix4x4f extreme = Zero();
    // 1e30 * 1e30 is 1e60, far above the largest float (about 3.4e38), and 1e-60 would underflow
    // to 0. In double the four multiply back to about 1; the tolerance is there because the float
    // constants aren't exact powers of ten.
    extreme.Get(0, 0) = 1e30f;
    extreme.Get(1, 1) = 1e30f;
    extreme.Get(2, 2) = 1e-30f;
    extreme.Get(3, 3) = 1e-30f;
    EXPECT_NEAR(extreme.GetDeterminant(), 1.0, 1e-6);
}

TEST(Matrix4x4fTest, ComputeTransformTypeClassifiesColumnLengths)
{
    struct Case
    {
        Vector3f scale;
        int expected;
    };
    // The result is 0 when all three column lengths are about 1, 1 when they are equal to each
    // other but not 1, and 2 otherwise, which includes three zero lengths. For 0.5 and 0.500002
    // the ratio is 1.000004, inside the 1e-5 bound, so they count as equal.
    const Case cases[] = {
        {{1, 1, 1}, 0},
        {{2, 2, 2}, 1},
        {{1, 1, 1.000005f}, 0},
        {{1, 1, 1.00002f}, 2},  // the ratio test uses the same 1 + ε bound
        {{1, 2, 1}, 2},
        {{0, 1, 1}, 2},
        {{0, 0, 0}, 2},
        {{-1, -1, -1}, 0},  // lengths only: a mirror does not count here
        {{0.5f, 0.500002f, 0.5f}, 1},
    };
    const Quaternionf q = AxisAngle(Vector3f(1, -2, 0.5f), 0.8f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "scale (" << c.scale.x << ", " << c.scale.y << ", " << c.scale.z << ")");
        Matrix4x4f m;
        m.SetScale(c.scale);
        // A position must not influence the class, which depends on the three axis columns.
        m.SetPosition(Vector3f(5, 6, 7));
        EXPECT_EQ(ComputeTransformType(m, 1e-5f), c.expected);
    }
    Matrix4x4f rotated;
    // Rotation keeps column lengths, so a turned matrix with scale 3 is still uniform.
    rotated.SetTRS(Vector3f(1, 2, 3), q, Vector3f(3, 3, 3));
    EXPECT_EQ(ComputeTransformType(rotated, 1e-5f), 1);
    rotated.SetTR(Vector3f(1, 2, 3), q);
    EXPECT_EQ(ComputeTransformType(rotated, 1e-5f), 0);
}

TEST(Matrix4x4fTest, TransformPointsWalkPackedAndStridedArrays)
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(10, 20, 30), AxisAngle(Vector3f(0, 0, 1), kMathPI / 2), Vector3f(2, 2, 2));
    const Vector3f points[3] = {{1, 0, 0}, {0, 1, 0}, {1, 2, 3}};
    // The points after scale 2 and a quarter turn about Z, without the position: (1, 2, 3) becomes
    // (2, 4, 6) and then (-4, 2, 6). The 3x4 calls add (10, 20, 30) to these.
    const Vector3f rotated[3] = {{0, 2, 0}, {-2, 0, 0}, {-4, 2, 6}};

    Vector3f packed[3];
    TransformPoints3x3(m, points, packed, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(VectorNear(packed[i], rotated[i]));

    // Interleaved vertices (position + uv, 20 bytes) starting at an odd address, written to a
    // 16-byte-stride output.
    const size_t inStride = 20, outStride = 16;
    // The fill bytes mark what a transform must leave alone. Element i of the input starts at byte
    // 1 + 20i, which isn't aligned for float, so the test moves vectors in and out with memcpy
    // instead of casting the pointer.
    std::vector<unsigned char> input(1 + inStride * 3, 0xAB), output(outStride * 3, 0xCD);
    for (int i = 0; i < 3; ++i)
        std::memcpy(&input[1 + i * inStride], &points[i], sizeof(Vector3f));
    TransformPoints3x3(m, &input[1], inStride, output.data(), outStride, 3);
    for (int i = 0; i < 3; ++i)
    {
        Vector3f v;
        std::memcpy(&v, &output[i * outStride], sizeof(v));
        EXPECT_TRUE(VectorNear(v, rotated[i]));
        // A Vector3f takes 12 of the 16 bytes, so byte 12 is the first that a store of four floats
        // would overwrite.
        EXPECT_EQ(output[i * outStride + 12], 0xCD) << "bytes past each element stay untouched";
    }
    TransformPoints3x4(m, &input[1], inStride, output.data(), outStride, 3);
    for (int i = 0; i < 3; ++i)
    {
        Vector3f v;
        std::memcpy(&v, &output[i * outStride], sizeof(v));
        EXPECT_TRUE(VectorNear(v, rotated[i] + Vector3f(10, 20, 30)));
    }

    // In place over one array.
    TransformPoints3x4(m, &input[1], inStride, &input[1], inStride, 3);
    // points still holds the original positions, so the expected values don't depend on the
    // overwritten buffer. The tolerance of 0 requires the same result as transforming each point
    // singly.
    for (int i = 0; i < 3; ++i)
    {
        Vector3f v;
        std::memcpy(&v, &input[1 + i * inStride], sizeof(v));
        EXPECT_TRUE(VectorNear(v, m.MultiplyPoint3(points[i]), 0.0f));
    }
}
}
