// NuvraEngine.Vector2, Vector3 and Vector4: the script value types of points, directions and
// sizes, laid out as two, three and four floats so that they cross into internal calls by
// address. All arithmetic is single precision in the order written here; `==` compares the
// squared distance with the strict tolerance kVectorEqualityTolerance. The indexers raise
// IndexOutOfRangeException outside their range. Registered as value types of "NuvraEngine.dll" by
// `RegisterNuvraEngineMathTypes` (Quaternion.h). Plain values; any thread.
#pragma once

#include <cstdint>
#include <cstring>

namespace Runtime
{
// A declaration is enough here, since the structs mention the builder by reference alone. Sources
// that register fields include the full header.
template <class T>
class ClassBuilder;
}

namespace System
{
class Object;
class String;
} // namespace System

namespace NuvraEngine
{
// This limits a squared distance, so it stands for a distance of about 1e-5.
constexpr float kVectorEqualityTolerance = 9.9999994e-11f;
// Unlike the tolerance above, this is compared with a plain length, not a squared one.
constexpr float kNormalizeThreshold = 1e-05f;

// The raw pattern of a float as an int, the base of the value types' hash codes.
inline int32_t FloatBits(float value)
{
    // Copying the bytes avoids reading a float through an int pointer, which the language's
    // aliasing rules forbid. 1.0f gives 0x3F800000.
    int32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}
// The runtime's float equality: equal, or both NaN.
inline bool FloatEquals(float a, float b)
{
    // A NaN differs from itself, so a != a is the NaN test; plain == would make a vector holding
    // NaN unequal to its own copy. Positive and negative zero compare equal.
    return a == b || (a != a && b != b);
}

// Vector2 names Vector3 in its conversions before that struct is defined. A declaration may return
// an incomplete type, but a body may not, which is why those bodies sit in the source file.
struct Vector3;

struct Vector2
{
    // Brace initialisers such as Vector2{x, y} fill the members by position, so reordering them
    // would silently swap values across the code.
    float x;
    float y;

    static Vector2 zero() { return Vector2{0.0f, 0.0f}; }
    static Vector2 one() { return Vector2{1.0f, 1.0f}; }
    static Vector2 up() { return Vector2{0.0f, 1.0f}; }
    static Vector2 right() { return Vector2{1.0f, 0.0f}; }

    float Get(int32_t index) const;
    void Set(int32_t index, float value);
    void Set(float newX, float newY)
    {
        x = newX;
        y = newY;
    }
    // Multiplies component by component, giving a vector; Dot sums the same products into one
    // number.
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return Vector2{a.x * b.x, a.y * b.y}; }
    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float SqrMagnitude(const Vector2& v) { return v.x * v.x + v.y * v.y; }
    static float Angle(const Vector2& from, const Vector2& to);
    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Changes this vector in place, while normalized() works on a copy and leaves it as it was.
    void Normalize();
    Vector2 normalized() const;
    float magnitude() const;
    float sqrMagnitude() const { return x * x + y * y; }
    // Shifting y makes the order of the components count: without it (1, 2) and (2, 1) would hash
    // alike, and any vector with x equal to y would hash to 0.
    int32_t GetHashCode() const { return FloatBits(x) ^ (FloatBits(y) << 2); }
    bool Equals(System::Object* other) const;
    // The generic collections' equality (List.IndexOf ...): Equals(object) without the box.
    bool Equals(const Vector2& other) const { return FloatEquals(x, other.x) && FloatEquals(y, other.y); }
    System::String* ToString() const;

    static Vector2 FromVector3(const Vector3& v);
    Vector3 ToVector3() const;

    static void RegisterClass(Runtime::ClassBuilder<Vector2>& builder);
};

inline Vector2 operator+(const Vector2& a, const Vector2& b)
{
    return Vector2{a.x + b.x, a.y + b.y};
}
inline Vector2 operator-(const Vector2& a, const Vector2& b)
{
    return Vector2{a.x - b.x, a.y - b.y};
}
inline Vector2 operator-(const Vector2& a)
{
    return Vector2{-a.x, -a.y};
}
inline Vector2 operator*(const Vector2& a, float d)
{
    return Vector2{a.x * d, a.y * d};
}
inline Vector2 operator/(const Vector2& a, float d)
{
    // A zero divisor raises nothing: the components become infinite, or NaN for 0 / 0.
    return Vector2{a.x / d, a.y / d};
}
inline bool operator==(const Vector2& a, const Vector2& b)
{
    // Components 1e-6 apart give a squared distance near 1e-12 and count as equal; 2e-5 apart
    // gives 4e-10 and doesn't. Such equality isn't transitive, so it doesn't suit hashing or
    // lookup. A NaN component makes the comparison false, even against the same vector.
    return Vector2::SqrMagnitude(a - b) < kVectorEqualityTolerance;
}
inline bool operator!=(const Vector2& a, const Vector2& b)
{
    // Defined as the negation, so vectors holding NaN are reported as different.
    return !(a == b);
}

struct Vector3
{
    float x;
    float y;
    float z;

    static Vector3 zero() { return Vector3{0.0f, 0.0f, 0.0f}; }
    static Vector3 one() { return Vector3{1.0f, 1.0f, 1.0f}; }
    // Forward is +z, with +x to the right and +y up; Cross(right(), up()) gives this vector.
    static Vector3 forward() { return Vector3{0.0f, 0.0f, 1.0f}; }
    static Vector3 back() { return Vector3{0.0f, 0.0f, -1.0f}; }
    static Vector3 up() { return Vector3{0.0f, 1.0f, 0.0f}; }
    static Vector3 down() { return Vector3{0.0f, -1.0f, 0.0f}; }
    static Vector3 left() { return Vector3{-1.0f, 0.0f, 0.0f}; }
    static Vector3 right() { return Vector3{1.0f, 0.0f, 0.0f}; }

    float Get(int32_t index) const;
    void Set(int32_t index, float value);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return Vector3{a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Scales in place. Passing the vector itself is fine, because each line reads just the
    // component it is about to change.
    void Scale(const Vector3& s)
    {
        x *= s.x;
        y *= s.y;
        z *= s.z;
    }
    // The order of the arguments matters: swapping them flips the sign of the result. Parallel
    // vectors give zero.
    static Vector3 Cross(const Vector3& a, const Vector3& b)
    {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Normalize(const Vector3& v);
    // The argument selects the static overload, which does the work; the call without arguments is
    // the one that changes this vector.
    void Normalize() { *this = Normalize(*this); }
    Vector3 normalized() const { return Normalize(*this); }
    static float Angle(const Vector3& from, const Vector3& to);
    static float Distance(const Vector3& a, const Vector3& b);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static float Magnitude(const Vector3& v);
    float magnitude() const { return Magnitude(*this); }
    // Needs no square root, so it is the cheaper choice when lengths are merely compared, as
    // ClampMagnitude does.
    static float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
    float sqrMagnitude() const { return SqrMagnitude(*this); }
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
    // Different shifts for y and z keep equal components from cancelling out and make their
    // positions count. A lone 1.0f contributes 0x3F800000 as x but 0x0FE00000 as z.
    int32_t GetHashCode() const { return FloatBits(x) ^ (FloatBits(y) << 2) ^ (FloatBits(z) >> 2); }
    bool Equals(System::Object* other) const;
    // The generic collections' equality (List.IndexOf ...): Equals(object) without the box.
    bool Equals(const Vector3& other) const { return FloatEquals(x, other.x) && FloatEquals(y, other.y) && FloatEquals(z, other.z); }
    System::String* ToString() const;
    // Each component in the numeric format first.
    System::String* ToString(System::String* format) const;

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
inline Vector3 operator-(const Vector3& a)
{
    return Vector3{-a.x, -a.y, -a.z};
}
inline Vector3 operator*(const Vector3& a, float s)
{
    return Vector3{a.x * s, a.y * s, a.z * s};
}
// Lets a script-style factor stand on the left; the result matches the overload above.
inline Vector3 operator*(float s, const Vector3& a)
{
    return Vector3{a.x * s, a.y * s, a.z * s};
}
inline Vector3 operator/(const Vector3& a, float d)
{
    return Vector3{a.x / d, a.y / d, a.z / d};
}
inline bool operator==(const Vector3& a, const Vector3& b)
{
    // The tolerance applies to the whole distance, not to each axis: three differences of 8e-6 sum
    // to about 1.9e-10 and count as unequal, though each alone would pass. Subtracting equal
    // infinities gives NaN, so such vectors are unequal here but equal under Equals.
    return Vector3::SqrMagnitude(a - b) < kVectorEqualityTolerance;
}
inline bool operator!=(const Vector3& a, const Vector3& b)
{
    return !(a == b);
}

struct Vector4
{
    float x;
    float y;
    float z;
    float w;

    static Vector4 zero() { return Vector4{0.0f, 0.0f, 0.0f, 0.0f}; }

    float Get(int32_t index) const;
    void Set(int32_t index, float value);
    // Here w is an ordinary fourth component, not a homogeneous divisor.
    static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float SqrMagnitude(const Vector4& v) { return Dot(v, v); }
    float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const;
    int32_t GetHashCode() const
    {
        // Each component has its own shift, so vectors with the same values in another order
        // usually hash differently.
        return FloatBits(x) ^ (FloatBits(y) << 2) ^ (FloatBits(z) >> 2) ^ (FloatBits(w) >> 1);
    }
    bool Equals(System::Object* other) const;
    // The generic collections' equality (List.IndexOf ...): Equals(object) without the box.
    bool Equals(const Vector4& other) const { return FloatEquals(x, other.x) && FloatEquals(y, other.y) && FloatEquals(z, other.z) && FloatEquals(w, other.w); }
    System::String* ToString() const;
    // Drops z and w without dividing by w.
    Vector2 ToVector2() const { return Vector2{x, y}; }

    static void RegisterClass(Runtime::ClassBuilder<Vector4>& builder);
};

inline Vector4 operator+(const Vector4& a, const Vector4& b)
{
    return Vector4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline Vector4 operator-(const Vector4& a, const Vector4& b)
{
    return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline Vector4 operator*(const Vector4& a, float d)
{
    return Vector4{a.x * d, a.y * d, a.z * d, a.w * d};
}
inline Vector4 operator/(const Vector4& a, float d)
{
    return Vector4{a.x / d, a.y / d, a.z / d, a.w / d};
}
inline bool operator==(const Vector4& a, const Vector4& b)
{
    // A difference in w alone is enough to make two vectors unequal.
    return Vector4::SqrMagnitude(a - b) < kVectorEqualityTolerance;
}
inline bool operator!=(const Vector4& a, const Vector4& b)
{
    return !(a == b);
}
} // namespace NuvraEngine
