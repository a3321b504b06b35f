/*
 * Builds the non-inline quaternion operations on the header's operators. Vector rotation, Euler
 * extraction and the look rotation go through a 3x3 matrix, while Euler input is composed directly
 * from three half-angle axis quaternions.
 */
#include "engine/core/Math/Quaternionf.h"

#include "engine/core/Math/Matrix3x3f.h"

#include <algorithm>
#include <cmath>

const Quaternionf Quaternionf::identity(0.0f, 0.0f, 0.0f, 1.0f);

float Magnitude(const Quaternionf& q)
{
    return std::sqrt(Dot(q, q));
}

Quaternionf Normalize(const Quaternionf& q)
{
    return q / Magnitude(q);
}

Quaternionf NormalizeSafe(const Quaternionf& q)
{
    const float length = Magnitude(q);
    if (length < 1e-5f)
        return Quaternionf::identity;
    return q / length;
}

Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v)
{
    return QuaternionToMatrix3x3(q).MultiplyVector3(v);
}

Quaternionf EulerToQuaternion(const Vector3f& euler)
{
    const float hx = euler.x * 0.5f;
    const float hy = euler.y * 0.5f;
    const float hz = euler.z * 0.5f;
    const Quaternionf qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternionf qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternionf qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    return (qy * qx) * qz;
}

Vector3f QuaternionToEuler(const Quaternionf& q)
{
    Vector3f euler;
    MatrixToEuler(QuaternionToMatrix3x3(q), euler);
    return euler;
}

Quaternionf Slerp(const Quaternionf& q1, const Quaternionf& q2In, float t)
{
    Quaternionf q2 = q2In;
    float d = Dot(q1, q2);
    // q and -q are the same rotation, so a negative dot marks the longer arc; negating q2 turns d
    // = -0.8 into 0.8.
    if (d < 0.0f)
    {
        d = -d;
        q2 = -q2;
    }

    // Below 0.95 the angle exceeds about 0.317, which keeps the sin(angle) divisor above 0.31;
    // closer rotations would divide by almost zero.
    if (d < 0.95f)
    {
        const float angle = std::acos(d);
        return (q1 * std::sin((1.0f - t) * angle) + q2 * std::sin(t * angle)) / std::sin(angle);
    }
    return Normalize(q1 + (q2 - q1) * t);
}

float AngularDistance(const Quaternionf& q1, const Quaternionf& q2)
{
    // Rounding can push the dot of unit quaternions just past 1, where acos gives NaN.
    return 2.0f * std::acos(std::min(std::fabs(Dot(q1, q2)), 1.0f));
}

bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf& out)
{
    Matrix3x3f m;
    if (!LookRotationToMatrix(view, up, m))
        return false;
    out = MatrixToQuaternion(m);
    return true;
}
