// 4x4 float matrix, column-major: element (row r, column c) at index 4c + r. Columns 0-2 are the
// X, Y and Z axes, column 3 the translation; an affine matrix has bottom row (0, 0, 0, 1). Points
// are columns multiplied on the right (M·p), so a·b applies b first. Holds the builders (scale,
// translation, TRS, projections), the general and affine inverses, the transform-type
// classification and the batch point transforms. Plain value type: any thread may use it;
// nothing allocates, locks or fails other than by a returned flag. All arithmetic is single
// precision except where a comment names double precision. The default constructor leaves the
// elements unset.
#pragma once

#include "engine/core/Math/Vector3f.h"

#include <cstddef>

class Matrix3x3f;
struct Quaternionf;

class Matrix4x4f
{
public:
    Matrix4x4f() = default;
    // m's elements in the 3x3 part, translation 0, bottom row (0, 0, 0, 1).
    explicit Matrix4x4f(const Matrix3x3f& m);

    float& Get(int row, int column) { return m_Data[column * 4 + row]; }
    float Get(int row, int column) const { return m_Data[column * 4 + row]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetAxisX() const { return Vector3f(m_Data[0], m_Data[1], m_Data[2]); }
    Vector3f GetAxisY() const { return Vector3f(m_Data[4], m_Data[5], m_Data[6]); }
    Vector3f GetAxisZ() const { return Vector3f(m_Data[8], m_Data[9], m_Data[10]); }
    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }
    // Rows 0-2 of column 3; row 3 is left as it is.
    void SetPosition(const Vector3f& p) { m_Data[12] = p.x; m_Data[13] = p.y; m_Data[14] = p.z; }

    // 3x3 part times p plus the translation (the bottom row is ignored).
    Vector3f MultiplyPoint3(const Vector3f& p) const;
    // 3x3 part times v.
    Vector3f MultiplyVector3(const Vector3f& v) const;

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    // Diagonal (s.x, s.y, s.z, 1).
    Matrix4x4f& SetScale(const Vector3f& s);
    // Identity with column 3 = (t, 1).
    Matrix4x4f& SetTranslate(const Vector3f& t);
    // this = this·S(s): columns 0-2 (all four rows) times s.x, s.y, s.z.
    Matrix4x4f& Scale(const Vector3f& s);
    // this = this·T(t).
    Matrix4x4f& Translate(const Vector3f& t);
    // this = this·b.
    Matrix4x4f& MultiplyInPlace(const Matrix4x4f& b);

    // Columns 0-2 = the axes, column 3 = (0, 0, 0, 1).
    Matrix4x4f& SetBasis(const Vector3f& xAxis, const Vector3f& yAxis, const Vector3f& zAxis);
    // Rows 0-2 of the 3x3 part = a, b, c; translation 0; bottom row (0, 0, 0, 1).
    Matrix4x4f& SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    // Columns 0-2 = the axes, column 3 = (position, 1).
    Matrix4x4f& SetPositionAndBasis(const Vector3f& position, const Vector3f& xAxis, const Vector3f& yAxis, const Vector3f& zAxis);

    // Rotation of q (not normalised first), then column 3 = (position, 1).
    Matrix4x4f& SetTR(const Vector3f& position, const Quaternionf& q);
    // As SetTR with the axes scaled by s.
    Matrix4x4f& SetTRS(const Vector3f& position, const Quaternionf& q, const Vector3f& s);
    // The inverse of SetTR(position, q) for a unit q.
    Matrix4x4f& SetTRInverse(const Vector3f& position, const Quaternionf& q);

    // Right-handed perspective projection to clip z in [-1, 1]; fovY in degrees.
    Matrix4x4f& SetPerspective(float fovY, float aspect, float zNear, float zFar);
    // As SetPerspective with the cotangent of half the field of view given and aspect 1.
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float zNear, float zFar);
    // Off-centre perspective projection. Note the edge order: the third argument is the top edge.
    Matrix4x4f& SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);

    Matrix4x4f& Transpose();

    // Every diagonal element within epsilon of 1 and every other element within epsilon of 0.
    bool IsIdentity(float epsilon) const;
    // Full determinant by cofactor expansion, in double precision.
    double GetDeterminant() const;

    // Inverse of an affine matrix (in's bottom row is ignored). When the 3x3 part is (nearly)
    // singular (squared determinant below 1e-25), out becomes all zero and false is returned.
    // in and out may be the same matrix.
    static bool InvertAffine(const Matrix4x4f& in, Matrix4x4f& out);

private:
    float m_Data[16];
};

// out = a·b. out may be a or b.
void MultiplyMatrices4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
// out = a·b for affine a and b: only their 3x4 parts are read; out's bottom row is
// (0, 0, 0, 1). out may be a or b.
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);

// General inverse by Gauss-Jordan elimination with partial pivoting. On failure (singular
// matrix) every element of out becomes 0 and false is returned. in and out may be the same matrix.
bool InvertMatrix4x4Full(const Matrix4x4f& in, Matrix4x4f& out);

// Every element of a within epsilon of the same element of b.
bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon);

// Scale class of the 3x3 part from its column lengths: 0 when all are within epsilon of 1,
// 1 when they agree with each other within a ratio of 1 + epsilon, else 2.
int ComputeTransformType(const Matrix4x4f& m, float epsilon);

// Rotation of q (not normalised first) with translation 0 and bottom row (0, 0, 0, 1).
Matrix4x4f QuaternionToMatrix4x4(const Quaternionf& q);
// Unit quaternion of the 3x3 part.
Quaternionf MatrixToQuaternion(const Matrix4x4f& m);

// output[i] = 3x3 part · input[i] over packed arrays. input and output may be the same array.
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* input, Vector3f* output, size_t count);
// The same over byte-strided arrays (interleaved vertex data; no alignment is required).
void TransformPoints3x3(const Matrix4x4f& m, const void* input, size_t inputStride, void* output, size_t outputStride, size_t count);
// output[i] = 3x3 part · input[i] + translation over byte-strided arrays.
void TransformPoints3x4(const Matrix4x4f& m, const void* input, size_t inputStride, void* output, size_t outputStride, size_t count);
