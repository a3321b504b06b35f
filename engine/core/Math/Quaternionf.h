// Rotation quaternion (x, y, z, w; identity (0, 0, 0, 1)) and the rotation helpers built on it:
// Hamilton products, vector rotation, Euler-angle conversion, spherical interpolation and the
// look rotation. A unit quaternion q rotates v as q·v·q⁻¹; q1·q2 applies q2 first. Euler angles
// are radians and rotate about Z first, then X, then Y. Plain value type: any thread may use it;
// nothing allocates, locks or fails other than by a returned flag.
#pragma once

#include "engine/core/Math/Vector3f.h"

struct Quaternionf
{
    float x, y, z, w;

    Quaternionf() = default;
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    bool operator==(const Quaternionf& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quaternionf& q) const { return !(*this == q); }

    static const Quaternionf identity;
};

inline Quaternionf operator+(const Quaternionf& a, const Quaternionf& b) { return Quaternionf(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
inline Quaternionf operator-(const Quaternionf& a, const Quaternionf& b) { return Quaternionf(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
inline Quaternionf operator-(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, -q.w); }
inline Quaternionf operator*(const Quaternionf& q, float s) { return Quaternionf(q.x * s, q.y * s, q.z * s, q.w * s); }
inline Quaternionf operator*(float s, const Quaternionf& q) { return Quaternionf(q.x * s, q.y * s, q.z * s, q.w * s); }
inline Quaternionf operator/(const Quaternionf& q, float s) { return Quaternionf(q.x / s, q.y / s, q.z / s, q.w / s); }

// Hamilton product: the rotation b followed by the rotation a.
inline Quaternionf operator*(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                       a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                       a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                       a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

// Four-component dot product.
inline float Dot(const Quaternionf& a, const Quaternionf& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// x, y and z negated: the inverse rotation of a unit quaternion.
inline Quaternionf Conjugate(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, q.w); }

float Magnitude(const Quaternionf& q);
// q divided by its length; a zero quaternion gives non-finite components.
Quaternionf Normalize(const Quaternionf& q);
// q divided by its length, or the identity when the length is below 1e-5.
Quaternionf NormalizeSafe(const Quaternionf& q);

// v rotated by q, computed as QuaternionToMatrix3x3(q) times v (q is not normalised first).
Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v);

// Rotation about Z by euler.z, then X by euler.x, then Y by euler.y (radians): qy·qx·qz.
Quaternionf EulerToQuaternion(const Vector3f& euler);
// Euler angles (radians, each in [-0.0001, 2π - 0.0001]) of q through its rotation matrix; at the
// two gimbal limits z is 0 and y carries the whole turn about the vertical.
Vector3f QuaternionToEuler(const Quaternionf& q);

// Shortest-path interpolation from q1 (t = 0) to q2 (t = 1); t is not clamped. Nearly equal
// rotations (dot of at least 0.95) use a normalised linear interpolation.
Quaternionf Slerp(const Quaternionf& q1, const Quaternionf& q2, float t);
// Angle in radians between the two rotations: 2·acos(min(|q1·q2|, 1)).
float AngularDistance(const Quaternionf& q1, const Quaternionf& q2);

// The rotation whose Z axis looks along view with Y as close to up as possible. Returns false and
// leaves out untouched when view is (nearly) zero or parallel to up.
bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf& out);
