// NuvraEngine.Matrix4x4: the script value type of 4x4 matrices, sixteen floats stored column by
// column (m00, m10, m20, m30, m01 ...; mRC is row R, column C), so element index i is row i mod 4,
// column i div 4. Products, element access, point transforms and equality are computed here;
// inverse, transpose, the identity test, TRS and the projections are the engine's internal calls,
// each with the managed forwarder of its own name. Plain values; any thread that may call the
// engine. Registered by `RegisterNuvraEngineMathTypes` (Quaternion.h).
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Quaternion.h"

namespace NuvraEngine
{
struct Matrix4x4
{
    float m00, m10, m20, m30;
    float m01, m11, m21, m31;
    float m02, m12, m22, m32;
    float m03, m13, m23, m33;

    // Element index 0..15; IndexOutOfRangeException otherwise.
    float Get(int32_t index) const;
    void Set(int32_t index, float value);
    // Element row + 4·column, range-checked only as an index.
    float Get(int32_t row, int32_t column) const { return Get(row + column * 4); }
    void Set(int32_t row, int32_t column, float value) { Set(row + column * 4, value); }
    Vector4 GetColumn(int32_t i) const { return Vector4{Get(4 * i), Get(4 * i + 1), Get(4 * i + 2), Get(4 * i + 3)}; }
    Vector4 GetRow(int32_t i) const { return Vector4{Get(i), Get(i + 4), Get(i + 8), Get(i + 12)}; }
    void SetColumn(int32_t i, const Vector4& v);
    void SetRow(int32_t i, const Vector4& v);

    static Matrix4x4 Inverse(const Matrix4x4& m);
    Matrix4x4 inverse() const { return Inverse(*this); }
    static Matrix4x4 Transpose(const Matrix4x4& m);
    Matrix4x4 transpose() const { return Transpose(*this); }
    // False (and all zeros) for a singular matrix.
    static bool Invert(const Matrix4x4& m, Matrix4x4& result);
    bool isIdentity() const;
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    void SetTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
    {
        *this = TRS(position, rotation, scale);
    }
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);

    static Matrix4x4 INTERNAL_CALL_Inverse(Matrix4x4* m);
    static Matrix4x4 INTERNAL_CALL_Transpose(Matrix4x4* m);
    static bool INTERNAL_CALL_Invert(Matrix4x4* m, Matrix4x4* result);
    static Matrix4x4 INTERNAL_CALL_TRS(Vector3* position, Quaternion* rotation, Vector3* scale);

    Vector3 MultiplyPoint(const Vector3& v) const
    {
        const float x = ((m00 * v.x + m01 * v.y) + m02 * v.z) + m03;
        const float y = ((m10 * v.x + m11 * v.y) + m12 * v.z) + m13;
        const float z = ((m20 * v.x + m21 * v.y) + m22 * v.z) + m23;
        const float s = 1.0f / (((m30 * v.x + m31 * v.y) + m32 * v.z) + m33);
        return Vector3{x * s, y * s, z * s};
    }
    Vector3 MultiplyPoint3x4(const Vector3& v) const
    {
        return Vector3{((m00 * v.x + m01 * v.y) + m02 * v.z) + m03, ((m10 * v.x + m11 * v.y) + m12 * v.z) + m13,
                       ((m20 * v.x + m21 * v.y) + m22 * v.z) + m23};
    }
    Vector3 MultiplyVector(const Vector3& v) const
    {
        return Vector3{(m00 * v.x + m01 * v.y) + m02 * v.z, (m10 * v.x + m11 * v.y) + m12 * v.z,
                       (m20 * v.x + m21 * v.y) + m22 * v.z};
    }
    static Matrix4x4 Scale(const Vector3& v);
    static Matrix4x4 zero();
    static Matrix4x4 identity();

    int32_t GetHashCode() const;
    bool Equals(System::Object* other) const;
    // The elements in row order (m00, m01, m02, m03, m10 ...).
    System::String* ToString() const;
    System::String* ToString(System::String* format) const;

    static void RegisterClass(Runtime::ClassBuilder<Matrix4x4>& builder);
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
inline Vector4 operator*(const Matrix4x4& m, const Vector4& v)
{
    return Vector4{(m.m00 * v.x + m.m01 * v.y) + m.m02 * v.z + m.m03 * v.w,
                   (m.m10 * v.x + m.m11 * v.y) + m.m12 * v.z + m.m13 * v.w,
                   (m.m20 * v.x + m.m21 * v.y) + m.m22 * v.z + m.m23 * v.w,
                   (m.m30 * v.x + m.m31 * v.y) + m.m32 * v.z + m.m33 * v.w};
}
// Column by column, each with the vector tolerance.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b)
{
    return !(a == b);
}
} // namespace NuvraEngine
