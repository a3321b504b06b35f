// NuvraEngine.Quaternion: the script value type of rotations, four floats x, y, z, w. Only the
// members the core API uses so far are here (Euler angles in degrees, products, inverse, look
// rotation). `RegisterNuvraEngineMathTypes` registers Vector2, Vector3, Quaternion, Matrix4x4 and
// Color in "NuvraEngine.dll" (main thread, registry open, idempotent). Plain values; any thread.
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
    // Rotation about z, then x, then y, in degrees.
    static Quaternion Euler(const Vector3& degrees);
    static Quaternion Inverse(const Quaternion& q);
    // The rotation whose z axis looks along forward with y as close to up as possible; the
    // identity when forward is zero or parallel to up.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up);
    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;

    static void RegisterClass(Runtime::ClassBuilder<Quaternion>& builder);
};

Quaternion operator*(const Quaternion& a, const Quaternion& b);
Vector3 operator*(const Quaternion& rotation, const Vector3& point);
} // namespace NuvraEngine

void RegisterNuvraEngineMathTypes();
