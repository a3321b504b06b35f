// 3x3 float matrix (rotations, rotation-and-scale), column-major: element (row r, column c) at
// index 3c + r; vectors are columns multiplied on the right (M·v). Also the conversions between
// rotation matrices, quaternions and Euler angles, and the from-to and look rotations. Plain value
// type: any thread may use it; nothing allocates, locks or fails other than by a returned flag.
// The default constructor leaves the elements unset.
#pragma once

#include "engine/core/Math/Vector3f.h"

class Matrix4x4f;
struct Quaternionf;

class Matrix3x3f
{
public:
    Matrix3x3f() = default;
    // The 3x3 part (rows 0-2 of columns 0-2) of m.
    explicit Matrix3x3f(const Matrix4x4f& m);

    float& Get(int row, int column) { return m_Data[column * 3 + row]; }
    float Get(int row, int column) const { return m_Data[column * 3 + row]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetColumn(int column) const;
    void SetColumn(int column, const Vector3f& v);

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    // Diagonal matrix of s.
    Matrix3x3f& SetScale(const Vector3f& s);
    Matrix3x3f& Transpose();

    // Inverts in place through the general 4x4 inverse. On failure (singular matrix) every
    // element becomes 0 and false is returned.
    bool Invert();
    // Invert, then Transpose; returns Invert's flag.
    bool InvertTranspose();

    Vector3f MultiplyVector3(const Vector3f& v) const;

private:
    float m_Data[9];
};

// a·b: the matrix that applies b first, then a.
Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b);

// Rotation matrix of q; q is not normalised first.
Matrix3x3f QuaternionToMatrix3x3(const Quaternionf& q);
// Unit quaternion of a rotation matrix.
Quaternionf MatrixToQuaternion(const Matrix3x3f& m);
// Euler angles (radians, Z then X then Y) of a rotation matrix, each in [-0.0001, 2π - 0.0001].
// Returns false at the gimbal limits (|m(1,2)| >= 0.999), where x is π/2 or 3π/2, z is 0 and y
// holds the whole turn about the vertical.
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& euler);

// The rotation R with R·from = to, for unit vectors; opposite vectors give a half turn.
Matrix3x3f FromToRotation(const Vector3f& from, const Vector3f& to);
// Rotation whose columns are the right, up and forward axes of a view along `view` with `up`
// as the hint. When view is (nearly) zero or parallel to up, out becomes the identity and the
// result is false; when the axes found are not orthonormal the result is false and out is left
// unchanged.
bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f& out);
