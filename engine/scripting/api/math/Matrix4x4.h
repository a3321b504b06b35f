// NuvraEngine.Matrix4x4 and NuvraEngine.Color: the script value types of 4x4 matrices (sixteen
// floats, column-major: m00, m10, m20, m30, m01 ...) and of RGBA colours (four floats), laid out
// so that they cross into internal calls by address. Only what the core API uses so far is here.
// Registered with the other math types by `RegisterNuvraEngineMathTypes` (Quaternion.h). Plain
// values; any thread.
#pragma once

#include <cstring>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace NuvraEngine
{
struct Matrix4x4
{
    float m00, m10, m20, m30;
    float m01, m11, m21, m31;
    float m02, m12, m22, m32;
    float m03, m13, m23, m33;

    // Element (row r, column c), stored at index 4c + r.
    float Get(int row, int column) const
    {
        float values[16];
        std::memcpy(values, this, sizeof(values));
        return values[column * 4 + row];
    }

    static void RegisterClass(Runtime::ClassBuilder<Matrix4x4>& builder);
};

struct Color
{
    float r;
    float g;
    float b;
    float a;

    static Color white() { return Color{1.0f, 1.0f, 1.0f, 1.0f}; }

    static void RegisterClass(Runtime::ClassBuilder<Color>& builder);
};
} // namespace NuvraEngine
