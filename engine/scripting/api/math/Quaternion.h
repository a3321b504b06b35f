// NuvraEngine.Quaternion: the script value type of rotations, four floats x, y, z, w (unit length
// assumed, never normalised here). Products, dot, angle and the inequality test are computed here
// in the order written in Quaternion.cpp; angle-axis, look rotation, interpolation, inversion and
// the Euler conversions are the engine's internal calls, each with the managed forwarder of its
// own name. `RegisterNuvraEngineMathTypes` registers all math value types in "NuvraEngine.dll"
// (main thread, registry open, idempotent). Plain values; any thread that may call the engine.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

namespace NuvraEngine
{
struct Quaternion
{
    float x;
    float y;
    float z;
    float w;

    static Quaternion identity() { return Quaternion{0.0f, 0.0f, 0.0f, 1.0f}; }
    static float Dot(const Quaternion& a, const Quaternion& b)
    {
        return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w;
    }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards);
    static Quaternion LookRotation(const Vector3& forward) { return LookRotation(forward, Vector3::up()); }
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Inverse(const Quaternion& q);
    // In degrees, [0, 180]; q and -q are the same rotation.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // The engine's Euler angles (radians) in degrees, not wrapped further.
    Vector3 eulerAngles() const;
    // Rotation about z, then x, then y, in degrees.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Vector3 Internal_ToEulerRad(const Quaternion& q);
    static Quaternion Internal_FromEulerRad(const Vector3& radians);

    // The forwarders of the internal calls (reference arguments passed unchanged).
    static Quaternion INTERNAL_CALL_AngleAxis(float degrees, Vector3* axis);
    static Quaternion INTERNAL_CALL_LookRotation(Vector3* forward, Vector3* upwards);
    static Quaternion INTERNAL_CALL_Slerp(Quaternion* a, Quaternion* b, float t);
    static Quaternion INTERNAL_CALL_Lerp(Quaternion* a, Quaternion* b, float t);
    static Quaternion INTERNAL_CALL_Inverse(Quaternion* q);
    static Vector3 INTERNAL_CALL_Internal_ToEulerRad(Quaternion* q);
    static Quaternion INTERNAL_CALL_Internal_FromEulerRad(Vector3* radians);

    int32_t GetHashCode() const
    {
        return FloatBits(x) ^ (FloatBits(y) << 2) ^ (FloatBits(z) >> 2) ^ (FloatBits(w) >> 1);
    }
    bool Equals(System::Object* other) const;
    System::String* ToString() const;

    static void RegisterClass(Runtime::ClassBuilder<Quaternion>& builder);
};

// Hamilton product, each line summed left to right.
inline Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    return Quaternion{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Vector3 operator*(const Quaternion& q, const Vector3& p)
{
    const float X = q.x * 2.0f;
    const float Y = q.y * 2.0f;
    const float Z = q.z * 2.0f;
    const float xx = q.x * X;
    const float yy = q.y * Y;
    const float zz = q.z * Z;
    const float xy = q.x * Y;
    const float xz = q.x * Z;
    const float yz = q.y * Z;
    const float wx = q.w * X;
    const float wy = q.w * Y;
    const float wz = q.w * Z;
    return Vector3{(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
                   (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
                   (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
}

// No managed equality operator exists; `!=` is the dot-product test.
inline bool operator!=(const Quaternion& a, const Quaternion& b)
{
    return Quaternion::Dot(a, b) <= 0.999999f;
}
} // namespace NuvraEngine

void RegisterNuvraEngineMathTypes();
