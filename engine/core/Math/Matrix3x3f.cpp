/*
 * Builds, inverts and multiplies 3x3 matrices, and converts rotations between matrix, quaternion
 * and Euler form. Elements are mostly reached through `Get(row, column)`, which hides the
 * column-major storage. Inversion borrows the general 4x4 routine by widening the matrix and
 * narrowing the result. The conversions expect pure rotations or unit quaternions and split off
 * the cases where a divisor would come close to zero.
 */
#include "engine/core/Math/Matrix3x3f.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"

#include <cmath>

Matrix3x3f::Matrix3x3f(const Matrix4x4f& m)
{
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
            Get(row, column) = m.Get(row, column);
    }
}

Vector3f Matrix3x3f::GetColumn(int column) const
{
    return Vector3f(Get(0, column), Get(1, column), Get(2, column));
}

void Matrix3x3f::SetColumn(int column, const Vector3f& v)
{
    Get(0, column) = v.x;
    Get(1, column) = v.y;
    Get(2, column) = v.z;
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    SetZero();
    Get(0, 0) = Get(1, 1) = Get(2, 2) = 1.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    for (float& element : m_Data)
        element = 0.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& s)
{
    SetZero();
    Get(0, 0) = s.x;
    Get(1, 1) = s.y;
    Get(2, 2) = s.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    for (int row = 0; row < 3; ++row)
    {
        // Starting right of the diagonal swaps each pair once; starting at column 0 would swap
        // every pair back again.
        for (int column = row + 1; column < 3; ++column)
        {
            const float t = Get(row, column);
            Get(row, column) = Get(column, row);
            Get(column, row) = t;
        }
    }
    return *this;
}

// Widening adds a border of zeros with a 1 in the corner, which inverts to itself, so the 3x3 part
// of the wide inverse is the inverse wanted. After a failure the wide matrix is all zero, and that
// is what gets copied back.
bool Matrix3x3f::Invert()
{
    Matrix4x4f wide(*this);
    const bool inverted = InvertMatrix4x4Full(wide, wide);
    *this = Matrix3x3f(wide);
    return inverted;
}

// This is the matrix that carries surface normals under a non-uniform scale. After a failed
// inversion the transpose merely reorders zeros.
bool Matrix3x3f::InvertTranspose()
{
    const bool inverted = Invert();
    Transpose();
    return inverted;
}

Vector3f Matrix3x3f::MultiplyVector3(const Vector3f& v) const
{
    return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                    m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                    m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
}

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f result;
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
            result.Get(row, column) = a.Get(row, 0) * b.Get(0, column) + a.Get(row, 1) * b.Get(1, column) + a.Get(row, 2) * b.Get(2, column);
    }
    return result;
}

// The formula assumes a unit q; another length gives a matrix that is no rotation. For q = (0, 0,
// 0.7071, 0.7071), zz and wz are both about 1, so column 0 becomes (0, 1, 0): a quarter turn
// taking x to y.
Matrix3x3f QuaternionToMatrix3x3(const Quaternionf& q)
{
    const float x2 = q.x * 2.0f;
    const float y2 = q.y * 2.0f;
    const float z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;

    Matrix3x3f m;
    m.Get(0, 0) = 1.0f - (yy + zz);
    m.Get(1, 0) = xy + wz;
    m.Get(2, 0) = xz - wy;
    m.Get(0, 1) = xy - wz;
    m.Get(1, 1) = 1.0f - (xx + zz);
    m.Get(2, 1) = yz + wx;
    m.Get(0, 2) = xz + wy;
    m.Get(1, 2) = yz - wx;
    m.Get(2, 2) = 1.0f - (xx + yy);
    return m;
}

Quaternionf MatrixToQuaternion(const Matrix3x3f& m)
{
    Quaternionf q;
    const float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    // For a rotation the trace is 4w² - 1, so a positive trace means |w| > 0.5 and the division by
    // s below is well conditioned. The identity has trace 3: s = 2, w = 1.
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f);
        q.w = 0.5f * s;
        s = 0.5f / s;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * s;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * s;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * s;
    }
    else
    {
        static const int kNext[3] = {1, 2, 0};
        int i = 0;
        if (m.Get(1, 1) > m.Get(0, 0))
            i = 1;
        // The comparison uses the i chosen so far, so i ends at the largest diagonal element,
        // which belongs to the largest of x, y and z.
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        const int j = kNext[i];
        const int k = kNext[j];

        // s is twice the size of component i, at least about 1 for a rotation in this branch. A
        // half turn about x has diagonal (1, -1, -1), giving i = 0, s = 2 and x = 1.
        float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        float v[3];
        v[i] = 0.5f * s;
        s = 0.5f / s;
        q.w = (m.Get(k, j) - m.Get(j, k)) * s;
        v[j] = (m.Get(j, i) + m.Get(i, j)) * s;
        v[k] = (m.Get(k, i) + m.Get(i, k)) * s;
        q.x = v[0];
        q.y = v[1];
        q.z = v[2];
    }
    return Normalize(q);
}

namespace
{
const float kHalfPI = 1.5707964f;
const float kThreeHalvesPI = 4.712389f;
const float kTwoPI = 6.2831855f;

// One added or removed turn is enough, because the asin and atan2 results passed in lie within
// [-π, π]. Tiny negatives are kept so that rounding noise around 0 does not jump to nearly 2π:
// -0.00005 stays, -0.5 becomes about 5.7832.
float WrapEulerAngle(float angle)
{
    if (angle < -0.0001f)
        return angle + kTwoPI;
    if (angle > 6.2830853f)
        return angle - kTwoPI;
    return angle;
}
}

// With the matrix read as Ry·Rx·Rz, m(1,2) is -sin x, and column 2 and row 1 give y and z once cos
// x is clear of zero.
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& euler)
{
    const float m12 = m.Get(1, 2);
    if (m12 < 0.999f && m12 > -0.999f)
    {
        euler.x = WrapEulerAngle(std::asin(-m12));
        euler.y = WrapEulerAngle(std::atan2(m.Get(0, 2), m.Get(2, 2)));
        euler.z = WrapEulerAngle(std::atan2(m.Get(1, 0), m.Get(1, 1)));
        return true;
    }
    // Near x = π/2 the y and z turns share one axis and only y - z can be recovered, so z is fixed
    // at 0. At the other limit it is y + z, hence the changed sign of m(0,1) there.
    if (m12 <= -0.999f)
    {
        euler.x = kHalfPI;
        euler.y = WrapEulerAngle(std::atan2(m.Get(0, 1), m.Get(0, 0)));
        euler.z = 0.0f;
        return false;
    }
    euler.x = kThreeHalvesPI;
    euler.y = WrapEulerAngle(std::atan2(-m.Get(0, 1), m.Get(0, 0)));
    euler.z = 0.0f;
    return false;
}

Matrix3x3f FromToRotation(const Vector3f& from, const Vector3f& to)
{
    Matrix3x3f r;
    const float e = Dot(from, to);
    if (static_cast<double>(e) > 0.999999)
        return r.SetIdentity();

    if (static_cast<double>(e) < -0.999999)
    {
        // Half turn about an axis b perpendicular to `from`: R = b·bᵀ − from·fromᵀ − a·aᵀ.
        Vector3f a(0.0f, from.z, -from.y);
        // When `from` lies almost along x, the first candidate is too short to normalise, so a
        // perpendicular in the xz plane replaces it. For from = (1, 0, 0) this gives a = (0, 0,
        // 1), b = (0, 1, 0) and R = diag(-1, 1, -1).
        if (from.y * from.y + from.z * from.z < 1e-6f)
            a = Vector3f(-from.z, 0.0f, from.x);
        a = Normalize(a);
        const Vector3f b = Cross(a, from);
        const float bv[3] = {b.x, b.y, b.z};
        const float fv[3] = {from.x, from.y, from.z};
        const float av[3] = {a.x, a.y, a.z};
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 3; ++column)
                r.Get(row, column) = bv[row] * bv[column] - fv[row] * fv[column] - av[row] * av[column];
        }
        return r;
    }

    const Vector3f v = Cross(from, to);
    // For unit vectors Dot(v, v) is 1 - e², so h equals 1 / (1 + e). The quotient would be 0/0 for
    // parallel or opposite vectors, which is why both returned earlier.
    const float h = (1.0f - e) / Dot(v, v);
    const float hvx = h * v.x;
    const float hvz = h * v.z;
    const float hvxy = hvx * v.y;
    const float hvxz = hvx * v.z;
    const float hvyz = hvz * v.y;
    r.Get(0, 0) = e + hvx * v.x;
    r.Get(0, 1) = hvxy - v.z;
    r.Get(0, 2) = hvxz + v.y;
    r.Get(1, 0) = hvxy + v.z;
    r.Get(1, 1) = e + h * v.y * v.y;
    r.Get(1, 2) = hvyz - v.x;
    r.Get(2, 0) = hvxz - v.y;
    r.Get(2, 1) = hvyz + v.x;
    r.Get(2, 2) = e + hvz * v.z;
    return r;
}

bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f& out)
{
    const float viewLength = Magnitude(view);
    if (viewLength < 1e-5f)
    {
        out.SetIdentity();
        return false;
    }
    const Vector3f z = view / viewLength;

    // x is perpendicular to both inputs, and y is then rebuilt from z and x, so the view direction
    // is kept exactly while `up` only picks the roll. The length tested next also shrinks with
    // `up` itself, so a near-zero hint fails like a parallel one.
    Vector3f x = Cross(up, z);
    const float xLength = Magnitude(x);
    if (xLength < 1e-5f)
    {
        out.SetIdentity();
        return false;
    }
    x /= xLength;

    const Vector3f y = Cross(z, x);
    // This test comes before the first write to `out`, which is how a failure here leaves the
    // caller's matrix as it was.
    if (std::fabs(SqrMagnitude(y) - 1.0f) > 1e-6f)
        return false;

    out.SetColumn(0, x);
    out.SetColumn(1, y);
    out.SetColumn(2, z);
    return true;
}
