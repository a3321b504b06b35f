/*
 * Does element access, products, comparisons and simple builders in plain C++, and passes
 * inversion, transposition, the identity test, TRS and the projections to internal calls. The
 * sixteen floats are treated as one flat array, column after column, so row r of column c is
 * element 4 * c + r. Wrappers that take const references hand the engine local copies, while the
 * INTERNAL_CALL_ forms pass the caller's pointers straight on.
 */
#include "engine/scripting/api/math/Matrix4x4.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/math/internal/MathSupport.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"

#include <cstring>

namespace NuvraEngine
{
namespace
{
InternalCall<Matrix4x4(Matrix4x4*)> s_MatrixInverse{"NuvraEngine.Matrix4x4::INTERNAL_CALL_Inverse(NuvraEngine.Matrix4x4&)"};
InternalCall<Matrix4x4(Matrix4x4*)> s_MatrixTranspose{
    "NuvraEngine.Matrix4x4::INTERNAL_CALL_Transpose(NuvraEngine.Matrix4x4&)"};
// Invert and the identity test answer with a 32-bit integer, which the wrappers turn into bool by
// comparing it with 0.
InternalCall<int32_t(Matrix4x4*, Matrix4x4*)> s_MatrixInvert{
    "NuvraEngine.Matrix4x4::INTERNAL_CALL_Invert(NuvraEngine.Matrix4x4&,NuvraEngine.Matrix4x4&)"};
InternalCall<int32_t(Matrix4x4*)> s_MatrixIsIdentity{"NuvraEngine.Matrix4x4::get_isIdentity()"};
InternalCall<Matrix4x4(Vector3*, Quaternion*, Vector3*)> s_MatrixTRS{
    "NuvraEngine.Matrix4x4::INTERNAL_CALL_TRS(NuvraEngine.Vector3&,NuvraEngine.Quaternion&,NuvraEngine.Vector3&)"};
InternalCall<Matrix4x4(float, float, float, float, float, float)> s_MatrixOrtho{
    "NuvraEngine.Matrix4x4::Ortho(System.Single,System.Single,System.Single,System.Single,System.Single,System."
    "Single)"};
InternalCall<Matrix4x4(float, float, float, float)> s_MatrixPerspective{
    "NuvraEngine.Matrix4x4::Perspective(System.Single,System.Single,System.Single,System.Single)"};

float* MatrixElements(Matrix4x4& m)
{
    return &m.m00;
}
const float* MatrixElements(const Matrix4x4& m)
{
    return &m.m00;
}
} // namespace

// Flat indexing from m00 steps across all the members, so padding between them would send an index
// to the wrong place.
static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "sixteen packed floats");

float Matrix4x4::Get(int32_t index) const
{
    if (index < 0 || index > 15)
        Runtime::ThrowIndexOutOfRange("Invalid matrix index!");
    // Index 9 is row 1 of column 2, as 9 = 4 * 2 + 1.
    return MatrixElements(*this)[index];
}

void Matrix4x4::Set(int32_t index, float value)
{
    if (index < 0 || index > 15)
        Runtime::ThrowIndexOutOfRange("Invalid matrix index!");
    MatrixElements(*this)[index] = value;
}

void Matrix4x4::SetColumn(int32_t i, const Vector4& v)
{
    // Column 1 fills elements 4 to 7. With i = 4 the first index is already 16, so Set throws
    // before anything is written.
    Set(4 * i, v.x);
    Set(4 * i + 1, v.y);
    Set(4 * i + 2, v.z);
    Set(4 * i + 3, v.w);
}

void Matrix4x4::SetRow(int32_t i, const Vector4& v)
{
    // A row's elements lie four apart: row 1 is 1, 5, 9 and 13. Set checks the flat index alone,
    // so i has to be 0 to 3.
    Set(i, v.x);
    Set(i + 4, v.y);
    Set(i + 8, v.z);
    Set(i + 12, v.w);
}

Matrix4x4 Matrix4x4::INTERNAL_CALL_Inverse(Matrix4x4* m)
{
    return s_MatrixInverse(m);
}
Matrix4x4 Matrix4x4::INTERNAL_CALL_Transpose(Matrix4x4* m)
{
    return s_MatrixTranspose(m);
}
bool Matrix4x4::INTERNAL_CALL_Invert(Matrix4x4* m, Matrix4x4* result)
{
    return s_MatrixInvert(m, result) != 0;
}
Matrix4x4 Matrix4x4::INTERNAL_CALL_TRS(Vector3* position, Quaternion* rotation, Vector3* scale)
{
    return s_MatrixTRS(position, rotation, scale);
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& m)
{
    // The internal call takes a non-const pointer; the copy keeps the caller's const matrix out of
    // its reach.
    Matrix4x4 copy = m;
    return s_MatrixInverse(&copy);
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& m)
{
    Matrix4x4 copy = m;
    return s_MatrixTranspose(&copy);
}

bool Matrix4x4::Invert(const Matrix4x4& m, Matrix4x4& result)
{
    // The copy also lets result be the same object as m, since the engine then reads one matrix
    // and writes another.
    Matrix4x4 copy = m;
    return s_MatrixInvert(&copy, &result) != 0;
}

bool Matrix4x4::isIdentity() const
{
    Matrix4x4 copy = *this;
    return s_MatrixIsIdentity(&copy) != 0;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    Vector3 p = position;
    Quaternion q = rotation;
    Vector3 s = scale;
    return s_MatrixTRS(&p, &q, &s);
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    return s_MatrixOrtho(left, right, bottom, top, zNear, zFar);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar)
{
    return s_MatrixPerspective(fov, aspect, zNear, zFar);
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v)
{
    Matrix4x4 m = zero();
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    // Leaves w unscaled: Scale((2, 3, 4)) has the diagonal 2, 3, 4, 1.
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::zero()
{
    Matrix4x4 m;
    std::memset(&m, 0, sizeof(m));
    return m;
}

Matrix4x4 Matrix4x4::identity()
{
    Matrix4x4 m = zero();
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

int32_t Matrix4x4::GetHashCode() const
{
    return GetColumn(0).GetHashCode() ^ (GetColumn(1).GetHashCode() << 2) ^ (GetColumn(2).GetHashCode() >> 2) ^
           (GetColumn(3).GetHashCode() >> 1);
}

bool Matrix4x4::Equals(System::Object* other) const
{
    const Matrix4x4* value = BoxedValueOf<Matrix4x4>(other);
    if (value == nullptr)
        return false;
    for (int32_t column = 0; column < 4; ++column)
    {
        // Applies FloatEquals to each component, whereas operator== compares whole columns by
        // Vector4's own ==, a tolerance rule; one can't simply replace the other.
        const Vector4 a = GetColumn(column);
        const Vector4 b = value->GetColumn(column);
        if (!(FloatEquals(a.x, b.x) && FloatEquals(a.y, b.y) && FloatEquals(a.z, b.z) && FloatEquals(a.w, b.w)))
            return false;
    }
    return true;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    // The product is built in a separate matrix, so a and b may be the same object.
    Matrix4x4 c;
    const float* A = &a.m00;
    const float* B = &b.m00;
    float* C = &c.m00;
    for (int k = 0; k < 4; ++k)
    {
        const float b0 = B[4 * k], b1 = B[4 * k + 1], b2 = B[4 * k + 2], b3 = B[4 * k + 3];
        // Column k of the product is a applied to column k of b, so b acts first on a column
        // vector. With a = Scale((2, 2, 2)) and b a translation by 5 in x (element 12), C[12] = 2
        // * 5 + 0 + 0 + 0 * 1 = 10; with the operands swapped it is 5.
        for (int r = 0; r < 4; ++r)
            C[4 * k + r] = A[r] * b0 + A[4 + r] * b1 + A[8 + r] * b2 + A[12 + r] * b3;
    }
    return c;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    for (int32_t column = 0; column < 4; ++column)
    {
        if (!(a.GetColumn(column) == b.GetColumn(column)))
            return false;
    }
    return true;
}

void Matrix4x4::RegisterClass(Runtime::ClassBuilder<Matrix4x4>& builder)
{
    static const char* const kNames[16] = {"m00", "m10", "m20", "m30", "m01", "m11", "m21", "m31",
                                           "m02", "m12", "m22", "m32", "m03", "m13", "m23", "m33"};
    // Entry i must be the member that kNames[i] names, because the loop pairs the two tables by
    // position; both run column by column.
    float Matrix4x4::*const fields[16] = {&Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
                                          &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
                                          &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
                                          &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
    for (int i = 0; i < 16; ++i)
        builder.Field(kNames[i], fields[i], Runtime::kFieldPublic);
}
} // namespace NuvraEngine
