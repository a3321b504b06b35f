/*
 * Implements affine and projective 4x4 matrices: builders, products, inverses, comparisons and
 * batch transforms of points. The builders overwrite the whole matrix and return it for chaining,
 * while `Scale`, `Translate` and `MultiplyInPlace` multiply onto the right of what is there.
 * Rotations come from the 3x3 code through `QuaternionToMatrix4x4`. Products and inverses finish
 * reading their inputs before they write a result, so they can work in place.
 */
#include "engine/core/Math/Matrix4x4f.h"

#include "engine/core/Math/Matrix3x3f.h"
#include "engine/core/Math/Quaternionf.h"

#include <algorithm>
#include <emmintrin.h>
#include <cmath>
#include <cstring>
#include <utility>

Matrix4x4f::Matrix4x4f(const Matrix3x3f& m)
{
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
            Get(row, column) = m.Get(row, column);
        Get(3, column) = 0.0f;
    }
    Get(0, 3) = Get(1, 3) = Get(2, 3) = 0.0f;
    Get(3, 3) = 1.0f;
}

// Nothing is divided by w, so this suits affine matrices; a projected point needs its own w and
// divide.
Vector3f Matrix4x4f::MultiplyPoint3(const Vector3f& p) const
{
    return Vector3f(m_Data[0] * p.x + m_Data[4] * p.y + m_Data[8] * p.z + m_Data[12],
                    m_Data[1] * p.x + m_Data[5] * p.y + m_Data[9] * p.z + m_Data[13],
                    m_Data[2] * p.x + m_Data[6] * p.y + m_Data[10] * p.z + m_Data[14]);
}

// Leaving out column 3 makes this right for directions and offsets, which a translation must not
// move.
Vector3f Matrix4x4f::MultiplyVector3(const Vector3f& v) const
{
    return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                    m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                    m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    SetZero();
    m_Data[0] = m_Data[5] = m_Data[10] = m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    for (float& element : m_Data)
        element = 0.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& s)
{
    SetZero();
    m_Data[0] = s.x;
    m_Data[5] = s.y;
    m_Data[10] = s.z;
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& t)
{
    SetIdentity();
    SetPosition(t);
    return *this;
}

// Row 3 is scaled too, so the result is the true product even for a projection matrix.
Matrix4x4f& Matrix4x4f::Scale(const Vector3f& s)
{
    for (int row = 0; row < 4; ++row)
    {
        Get(row, 0) *= s.x;
        Get(row, 1) *= s.y;
        Get(row, 2) *= s.z;
    }
    return *this;
}

// Column 3 gains the axes weighted by t. Columns 0-2 are only read, so no temporary is needed, and
// including row 3 keeps the product right for projections. With axes scaled by 2, t = (1, 0, 0)
// moves the position by 2 along x.
Matrix4x4f& Matrix4x4f::Translate(const Vector3f& t)
{
    for (int row = 0; row < 4; ++row)
        Get(row, 3) += Get(row, 0) * t.x + Get(row, 1) * t.y + Get(row, 2) * t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::MultiplyInPlace(const Matrix4x4f& b)
{
    // Passing this matrix as both input and output relies on `MultiplyMatrices4x4` loading its
    // inputs before it stores.
    MultiplyMatrices4x4(*this, b, *this);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetBasis(const Vector3f& xAxis, const Vector3f& yAxis, const Vector3f& zAxis)
{
    return SetPositionAndBasis(Vector3f(0.0f, 0.0f, 0.0f), xAxis, yAxis, zAxis);
}

// For orthonormal axes this is the inverse of `SetBasis` with the same three vectors, since the
// inverse of a rotation is its transpose.
Matrix4x4f& Matrix4x4f::SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    const Vector3f rows[3] = {a, b, c};
    for (int row = 0; row < 3; ++row)
    {
        Get(row, 0) = rows[row].x;
        Get(row, 1) = rows[row].y;
        Get(row, 2) = rows[row].z;
        Get(row, 3) = 0.0f;
    }
    Get(3, 0) = Get(3, 1) = Get(3, 2) = 0.0f;
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPositionAndBasis(const Vector3f& position, const Vector3f& xAxis, const Vector3f& yAxis, const Vector3f& zAxis)
{
    const Vector3f columns[4] = {xAxis, yAxis, zAxis, position};
    for (int column = 0; column < 4; ++column)
    {
        Get(0, column) = columns[column].x;
        Get(1, column) = columns[column].y;
        Get(2, column) = columns[column].z;
        Get(3, column) = 0.0f;
    }
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& position, const Quaternionf& q)
{
    *this = QuaternionToMatrix4x4(q);
    SetPosition(position);
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& position, const Quaternionf& q, const Vector3f& s)
{
    *this = QuaternionToMatrix4x4(q);
    // Scaling the columns, not the rows, puts the scale before the rotation: a point is scaled
    // along its own axes, then rotated, then moved. The position is set afterwards and is
    // therefore not scaled.
    for (int row = 0; row < 3; ++row)
    {
        Get(row, 0) *= s.x;
        Get(row, 1) *= s.y;
        Get(row, 2) *= s.z;
    }
    SetPosition(position);
    Get(3, 3) = 1.0f;
    return *this;
}

// The inverse of "rotate, then move" is "move back, then rotate back". The conjugate is the
// inverse rotation only for a unit q, and `Translate` multiplies on the right, so the move back is
// applied first.
Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& position, const Quaternionf& q)
{
    *this = QuaternionToMatrix4x4(Conjugate(q));
    return Translate(-position);
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovY, float aspect, float zNear, float zFar)
{
    // Halves the angle and turns degrees into radians: 90 degrees gives 0.7854, whose cotangent is
    // 1. An angle of 0 would divide by a zero sine.
    const float halfAngle = fovY * 0.5f / 360.0f * 2.0f * 3.1415927f;
    const float cotangent = std::cos(halfAngle) / std::sin(halfAngle);
    SetPerspectiveCotan(cotangent, zNear, zFar);
    // Must follow `SetPerspectiveCotan`, which clears the matrix and writes the value for aspect 1
    // here.
    Get(0, 0) = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float zNear, float zFar)
{
    // zNear and zFar are positive distances along -z and must differ. With 1 and 3, depth is -2,
    // m(2,2) is -2 and m(2,3) is -3: z = -1 gives -1 over w = 1, and z = -3 gives 3 over w = 3, so
    // the planes land on -1 and 1.
    const float depth = zNear - zFar;
    SetZero();
    Get(0, 0) = cotangent;
    Get(1, 1) = cotangent;
    Get(2, 2) = (zNear + zFar) / depth;
    Get(2, 3) = 2.0f * zNear * zFar / depth;
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar)
{
    const float width = right - left;
    const float height = top - bottom;
    // The depth has the opposite sign to the one in `SetPerspectiveCotan`, which is why the two z
    // terms below carry a minus. Opposite edges must differ, as must the two planes.
    const float depth = zFar - zNear;
    SetZero();
    Get(0, 0) = 2.0f * zNear / width;
    // These column 2 terms shift the centre of an off-centre view. They vanish when left = -right,
    // and likewise in the row below when bottom = -top.
    Get(0, 2) = (right + left) / width;
    Get(1, 1) = 2.0f * zNear / height;
    Get(1, 2) = (top + bottom) / height;
    Get(2, 2) = -(zNear + zFar) / depth;
    Get(2, 3) = -(2.0f * zFar * zNear) / depth;
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    const float width = right - left;
    const float height = top - bottom;
    const float depth = zFar - zNear;
    SetZero();
    Get(0, 0) = 2.0f / width;
    Get(0, 3) = -(left + right) / width;
    Get(1, 1) = 2.0f / height;
    Get(1, 3) = -(bottom + top) / height;
    // w stays 1, so z maps linearly. With planes 1 and 3 this element is -1 and the offset below
    // is -2, taking z = -1 to -1 and z = -3 to 1.
    Get(2, 2) = -2.0f / depth;
    Get(2, 3) = -(zNear + zFar) / depth;
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    for (int row = 0; row < 4; ++row)
    {
        // Only the elements above the diagonal are visited, so no pair is swapped back.
        for (int column = row + 1; column < 4; ++column)
            std::swap(Get(row, column), Get(column, row));
    }
    return *this;
}

bool Matrix4x4f::IsIdentity(float epsilon) const
{
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 4; ++row)
        {
            const float expected = row == column ? 1.0f : 0.0f;
            // Written as a negated <= so that a NaN element, for which every comparison is false,
            // makes the result false.
            if (!(std::fabs(Get(row, column) - expected) <= epsilon))
                return false;
        }
    }
    return true;
}

namespace
{
double Determinant3x3(double a, double b, double c, double d, double e, double f, double g, double h, double i)
{
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}
}

// Uses all four rows, so unlike `InvertAffine` it takes account of a bottom row other than (0, 0,
// 0, 1).
double Matrix4x4f::GetDeterminant() const
{
    double m[4][4];
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
            m[row][column] = Get(row, column);
    }

    // Expansion along row 0; minor c drops row 0 and column c.
    double det = 0.0;
    double sign = 1.0;
    for (int c = 0; c < 4; ++c)
    {
        int k[3];
        // Collects the three columns other than c in ascending order, for instance 0, 2, 3 for c =
        // 1. That order matters, because the alternating sign assumes it.
        for (int column = 0, n = 0; column < 4; ++column)
        {
            if (column != c)
                k[n++] = column;
        }
        const double minor = Determinant3x3(m[1][k[0]], m[1][k[1]], m[1][k[2]],
                                            m[2][k[0]], m[2][k[1]], m[2][k[2]],
                                            m[3][k[0]], m[3][k[1]], m[3][k[2]]);
        det += sign * m[0][c] * minor;
        sign = -sign;
    }
    return det;
}

// Divides the cofactors of the 3x3 part by its determinant, then derives the translation from that
// inverse.
bool Matrix4x4f::InvertAffine(const Matrix4x4f& in, Matrix4x4f& out)
{
    const float m00 = in.Get(0, 0), m01 = in.Get(0, 1), m02 = in.Get(0, 2);
    const float m10 = in.Get(1, 0), m11 = in.Get(1, 1), m12 = in.Get(1, 2);
    const float m20 = in.Get(2, 0), m21 = in.Get(2, 1), m22 = in.Get(2, 2);
    const Vector3f t = in.GetPosition();

    const float positive = m00 * m11 * m22 + m01 * m12 * m20 + m02 * m10 * m21;
    const float negative = -m02 * m11 * m20 - m01 * m10 * m22 - m00 * m12 * m21;
    const float det = positive + negative;
    // The square makes the test independent of sign, so mirrored matrices pass. The limit is about
    // 3.2e-13 on the determinant and depends on scale: a uniform scale of 0.0001 gives 1e-12 and
    // is inverted, while 0.00005 gives 1.25e-13 and is refused.
    if (static_cast<double>(det * det) < 1e-25)
    {
        out.SetZero();
        return false;
    }

    // A separate result keeps `in` intact when `out` is the same matrix.
    Matrix4x4f result;
    result.Get(0, 0) = (m11 * m22 - m12 * m21) / det;
    result.Get(0, 1) = (m02 * m21 - m01 * m22) / det;
    result.Get(0, 2) = (m01 * m12 - m02 * m11) / det;
    result.Get(1, 0) = (m12 * m20 - m10 * m22) / det;
    result.Get(1, 1) = (m00 * m22 - m02 * m20) / det;
    result.Get(1, 2) = (m02 * m10 - m00 * m12) / det;
    result.Get(2, 0) = (m10 * m21 - m11 * m20) / det;
    result.Get(2, 1) = (m01 * m20 - m00 * m21) / det;
    result.Get(2, 2) = (m00 * m11 - m01 * m10) / det;
    // Undoing p' = M·p + t gives p = M⁻¹·p' - M⁻¹·t. The 3x3 part must be complete by now;
    // `MultiplyVector3` does not read the elements of the result that are still unset.
    result.SetPosition(-result.MultiplyVector3(t));
    result.Get(3, 0) = result.Get(3, 1) = result.Get(3, 2) = 0.0f;
    result.Get(3, 3) = 1.0f;
    out = result;
    return true;
}

void MultiplyMatrices4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    // Each result column is one multiply-add chain over a's columns, summed left to right (the
    // same rounding as the scalar sum). Every input is loaded before out is written, so out may
    // be a or b.
    const float* pa = a.GetPtr();
    const float* pb = b.GetPtr();
    const __m128 a0 = _mm_loadu_ps(pa), a1 = _mm_loadu_ps(pa + 4), a2 = _mm_loadu_ps(pa + 8), a3 = _mm_loadu_ps(pa + 12);
    __m128 columns[4];
    for (int column = 0; column < 4; ++column)
    {
        // Column-major storage puts the four weights of a result column side by side in b. The
        // unaligned loads and stores are needed because the class promises no 16-byte alignment.
        const float* bc = pb + 4 * column;
        __m128 sum = _mm_mul_ps(a0, _mm_set1_ps(bc[0]));
        sum = _mm_add_ps(sum, _mm_mul_ps(a1, _mm_set1_ps(bc[1])));
        sum = _mm_add_ps(sum, _mm_mul_ps(a2, _mm_set1_ps(bc[2])));
        columns[column] = _mm_add_ps(sum, _mm_mul_ps(a3, _mm_set1_ps(bc[3])));
    }
    float* po = out.GetPtr();
    for (int column = 0; column < 4; ++column)
        _mm_storeu_ps(po + 4 * column, columns[column]);
}

void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    Matrix4x4f result;
    for (int column = 0; column < 4; ++column)
    {
        const float b0 = b.Get(0, column), b1 = b.Get(1, column), b2 = b.Get(2, column);
        for (int row = 0; row < 3; ++row)
            result.Get(row, column) = a.Get(row, 0) * b0 + a.Get(row, 1) * b1 + a.Get(row, 2) * b2;
        result.Get(3, column) = 0.0f;
    }
    // The translation of a is added to column 3 only, as the bottom row of b is taken to be (0, 0,
    // 0, 1).
    for (int row = 0; row < 3; ++row)
        result.Get(row, 3) += a.Get(row, 3);
    result.Get(3, 3) = 1.0f;
    out = result;
}

bool InvertMatrix4x4Full(const Matrix4x4f& in, Matrix4x4f& out)
{
    // Augmented rows [M | I], eight floats each; rows are reordered by swapping pointers.
    float rows[4][8];
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            rows[row][column] = in.Get(row, column);
            rows[row][column + 4] = row == column ? 1.0f : 0.0f;
        }
    }
    float* r[4] = {rows[0], rows[1], rows[2], rows[3]};

    for (int pivot = 0; pivot < 3; ++pivot)
    {
        // Bubble the row with the largest magnitude in this column to the lead; ties keep the
        // upper row.
        for (int row = 3; row > pivot; --row)
        {
            if (std::fabs(r[row][pivot]) > std::fabs(r[row - 1][pivot]))
                std::swap(r[row], r[row - 1]);
        }
        // Every candidate in this column is zero, so the matrix is singular. The test is exact: a
        // nearly singular matrix passes and yields very large elements, whereas `InvertAffine` has
        // a threshold.
        if (r[pivot][pivot] == 0.0f)
        {
            out.SetZero();
            return false;
        }
        for (int row = pivot + 1; row < 4; ++row)
        {
            const float factor = r[row][pivot] / r[pivot][pivot];
            // The entries in the pivot column itself are not cleared, since nothing below the
            // diagonal is read again.
            for (int column = pivot + 1; column < 8; ++column)
                r[row][column] -= factor * r[pivot][column];
        }
    }
    // The last pivot has no lower row to swap with, so it is checked by itself before the division
    // that follows.
    if (r[3][3] == 0.0f)
    {
        out.SetZero();
        return false;
    }

    // Back-substitution: scale each row by its pivot and eliminate it from the rows above.
    for (int pivot = 3; pivot >= 0; --pivot)
    {
        const float scale = 1.0f / r[pivot][pivot];
        // Only the right half is updated. The factors come from the left half above the diagonal,
        // which this phase leaves unchanged.
        for (int column = 4; column < 8; ++column)
            r[pivot][column] *= scale;
        for (int row = 0; row < pivot; ++row)
        {
            const float factor = r[row][pivot];
            for (int column = 4; column < 8; ++column)
                r[row][column] -= factor * r[pivot][column];
        }
    }

    for (int row = 0; row < 4; ++row)
    {
        // Reading through r instead of `rows` picks up the row swaps. On success this is the first
        // write to `out`, so it may be the input matrix.
        for (int column = 0; column < 4; ++column)
            out.Get(row, column) = r[row][column + 4];
    }
    return true;
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon)
{
    for (int i = 0; i < 16; ++i)
    {
        // The negated <= rejects NaN. Two equal infinities are rejected as well, because their
        // difference is NaN.
        if (!(std::fabs(a[i] - b[i]) <= epsilon))
            return false;
    }
    return true;
}

// Only the lengths of the axes are looked at, so neither the angles between them nor a mirrored
// axis affects the class. With a small epsilon, lengths (1, 1, 1) give 0, (2, 2, 2) give 1 and (1,
// 1, 2) give 2.
int ComputeTransformType(const Matrix4x4f& m, float epsilon)
{
    const float length0 = Magnitude(m.GetAxisX());
    const float length1 = Magnitude(m.GetAxisY());
    const float length2 = Magnitude(m.GetAxisZ());
    const float lo = std::min(std::min(length0, length1), length2);
    const float hi = std::max(std::max(length0, length1), length2);

    const double eps = epsilon;
    if (lo >= 1.0 - eps && hi <= 1.0 + eps)
        return 0;
    // The zero test guards the division and sends a matrix with a collapsed axis to class 2, even
    // when all three lengths are zero.
    if (lo != 0.0f && hi / lo < 1.0 + eps)
        return 1;
    return 2;
}

Matrix4x4f QuaternionToMatrix4x4(const Quaternionf& q)
{
    return Matrix4x4f(QuaternionToMatrix3x3(q));
}

Quaternionf MatrixToQuaternion(const Matrix4x4f& m)
{
    // The explicit narrowing selects the 3x3 overload. No scale is removed on the way, so the axes
    // should already have unit length.
    return MatrixToQuaternion(Matrix3x3f(m));
}

void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* input, Vector3f* output, size_t count)
{
    // Each vector is computed in full before it is stored, which makes equal arrays work. An
    // output starting partway into the input would overwrite elements not yet read.
    for (size_t i = 0; i < count; ++i)
        output[i] = m.MultiplyVector3(input[i]);
}

namespace
{
// Strided data may be unaligned (interleaved vertices), so elements are copied, never cast.
template<bool kWithTranslation>
void TransformStrided(const Matrix4x4f& m, const void* input, size_t inputStride, void* output, size_t outputStride, size_t count)
{
    const unsigned char* source = static_cast<const unsigned char*>(input);
    unsigned char* destination = static_cast<unsigned char*>(output);
    for (size_t i = 0; i < count; ++i)
    {
        // The element is copied out, transformed and copied back, so exact in-place use works.
        // Strides count bytes: with a stride of 32, element 2 starts at byte 64, and bytes between
        // the output elements are left alone.
        Vector3f v;
        std::memcpy(&v, source + i * inputStride, sizeof(v));
        const Vector3f result = kWithTranslation ? m.MultiplyPoint3(v) : m.MultiplyVector3(v);
        std::memcpy(destination + i * outputStride, &result, sizeof(result));
    }
}
}

void TransformPoints3x3(const Matrix4x4f& m, const void* input, size_t inputStride, void* output, size_t outputStride, size_t count)
{
    // The false argument drops the translation, as needed for normals and other directions;
    // `TransformPoints3x4` passes true for positions.
    TransformStrided<false>(m, input, inputStride, output, outputStride, count);
}

void TransformPoints3x4(const Matrix4x4f& m, const void* input, size_t inputStride, void* output, size_t outputStride, size_t count)
{
    TransformStrided<true>(m, input, inputStride, output, outputStride, count);
}
