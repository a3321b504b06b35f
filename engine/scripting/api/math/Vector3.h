// NuvraEngine.Vector2 and NuvraEngine.Vector3: the script value types of points, directions and
// sizes, laid out as two and three floats so that they cross into internal calls by address. Only
// the members the core API uses so far are here. Registered as value types of "NuvraEngine.dll"
// by `RegisterNuvraEngineMathTypes` (Quaternion.h). Plain values; any thread.
#pragma once

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace NuvraEngine
{
struct Vector2
{
    float x;
    float y;

    static void RegisterClass(Runtime::ClassBuilder<Vector2>& builder);
};

struct Vector3
{
    float x;
    float y;
    float z;

    static Vector3 zero() { return Vector3{0.0f, 0.0f, 0.0f}; }
    static Vector3 up() { return Vector3{0.0f, 1.0f, 0.0f}; }
    static Vector3 forward() { return Vector3{0.0f, 0.0f, 1.0f}; }

    static void RegisterClass(Runtime::ClassBuilder<Vector3>& builder);
};

inline Vector3 operator+(const Vector3& a, const Vector3& b)
{
    return Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator*(const Vector3& a, float s)
{
    return Vector3{a.x * s, a.y * s, a.z * s};
}
} // namespace NuvraEngine
