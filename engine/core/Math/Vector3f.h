// Three-component float vector, the engine's position, direction and scale type, with the vector
// helpers the maths code builds on (dot and cross products, lengths, the robust normalisation and
// the orthonormal-basis helpers). Plain value type: any thread may use it; no operation
// allocates, locks or fails. The default constructor leaves the components unset.
#pragma once

struct Vector3f
{
    float x, y, z;

    Vector3f() = default;
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}

    Vector3f& operator+=(const Vector3f& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3f& operator-=(const Vector3f& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3f& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3f& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    bool operator==(const Vector3f& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3f& v) const { return !(*this == v); }

    static const Vector3f zero;
    static const Vector3f one;
    static const Vector3f xAxis;
    static const Vector3f yAxis;
    static const Vector3f zAxis;
};

inline Vector3f operator+(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x + b.x, a.y + b.y, a.z + b.z); }
inline Vector3f operator-(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x - b.x, a.y - b.y, a.z - b.z); }
inline Vector3f operator-(const Vector3f& v) { return Vector3f(-v.x, -v.y, -v.z); }
inline Vector3f operator*(const Vector3f& v, float s) { return Vector3f(v.x * s, v.y * s, v.z * s); }
inline Vector3f operator*(float s, const Vector3f& v) { return Vector3f(v.x * s, v.y * s, v.z * s); }
inline Vector3f operator/(const Vector3f& v, float s) { return Vector3f(v.x / s, v.y / s, v.z / s); }

inline float Dot(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float SqrMagnitude(const Vector3f& v) { return Dot(v, v); }
// Component-wise product.
inline Vector3f Scale(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z); }

float Magnitude(const Vector3f& v);
// v divided by its length; a zero vector gives non-finite components (see NormalizeRobust).
Vector3f Normalize(const Vector3f& v);

// Unit vector along v that survives tiny and huge components: components of magnitude at most
// 1e-5 count as 0, the largest remaining component is divided out before squaring. A zero vector
// gives (0, 1, 0) with inverse length 0; otherwise invLength receives 1 / |v| of the cleaned v.
Vector3f NormalizeRobust(const Vector3f& v, float& invLength);

// A unit vector perpendicular to n (n need not be unit, but must not be zero in the plane the
// helper picks).
Vector3f OrthoNormalVector(const Vector3f& n);

// Makes a unit, then b the unit part of b perpendicular to a. A near-zero a becomes (1, 0, 0); a
// b that is (nearly) parallel to a is replaced by OrthoNormalVector(a).
void OrthoNormalize(Vector3f& a, Vector3f& b);
