/*
 * Computes lengths, angles, clamped blends and per-component results for vectors of two, three and
 * four floats, on top of the inline arithmetic in the header. An angle runs through a chain: both
 * inputs are normalised, their dot product is taken, and one shared helper turns it into degrees.
 * Normalising turns very short vectors into zero, and the angle and length-limiting methods
 * inherit that. Nothing is shared between calls, so they may come in any order.
 */
#include "engine/scripting/api/math/Vector3.h"

#include "engine/scripting/api/math/Mathf.h"
#include "engine/scripting/api/math/internal/MathSupport.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"

#include <cmath>

namespace NuvraEngine
{
namespace
{
// Turns the dot product of two unit vectors into degrees: 0 gives 90, 1 gives 0 and -1 gives 180.
float ClampedAngle(float dot)
{
    // Rounding can push the dot product of two unit vectors slightly past 1, as in 1.0000001, and
    // acos would then return NaN.
    if (dot < -1.0f)
        dot = -1.0f;
    else if (dot > 1.0f)
        dot = 1.0f;
    return std::acos(dot) * 57.29578f;
}
} // namespace

float Vector2::Get(int32_t index) const
{
    // No return follows the switch, so the default case relies on the throw helper not coming
    // back.
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    default: Runtime::ThrowIndexOutOfRange("Invalid Vector2 index!");
    }
}

void Vector2::Set(int32_t index, float value)
{
    switch (index)
    {
    case 0: x = value; break;
    case 1: y = value; break;
    default: Runtime::ThrowIndexOutOfRange("Invalid Vector2 index!");
    }
}

float Vector2::magnitude() const
{
    return std::sqrt(x * x + y * y);
}

void Vector2::Normalize()
{
    const float length = magnitude();
    // Dividing by a tiny or zero length would give huge, infinite or NaN components, so such a
    // vector becomes zero. A NaN length fails the comparison too and ends the same way. (3, 4) has
    // length 5 and becomes (0.6, 0.8).
    if (length > kNormalizeThreshold)
        *this = *this / length;
    else
        *this = zero();
}

Vector2 Vector2::normalized() const
{
    Vector2 copy = *this;
    copy.Normalize();
    return copy;
}

float Vector2::Angle(const Vector2& from, const Vector2& to)
{
    // A zero or very short input normalises to zero, so the dot product is 0 and the angle comes
    // out as 90.
    return ClampedAngle(Dot(from.normalized(), to.normalized()));
}

float Vector2::Distance(const Vector2& a, const Vector2& b)
{
    return (a - b).magnitude();
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength)
{
    // Comparing squares spares vectors within the limit a square root. (3, 4) limited to 2
    // compares 25 with 4 and becomes (1.2, 1.6).
    if (v.sqrMagnitude() > maxLength * maxLength)
        return v.normalized() * maxLength;
    return v;
}

bool Vector2::Equals(System::Object* other) const
{
    const Vector2* value = BoxedValueOf<Vector2>(other);
    return value != nullptr && FloatEquals(x, value->x) && FloatEquals(y, value->y);
}

Vector2 Vector2::FromVector3(const Vector3& v)
{
    return Vector2{v.x, v.y};
}

Vector3 Vector2::ToVector3() const
{
    return Vector3{x, y, 0.0f};
}

float Vector3::Get(int32_t index) const
{
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: Runtime::ThrowIndexOutOfRange("Invalid Vector3 index!");
    }
}

void Vector3::Set(int32_t index, float value)
{
    switch (index)
    {
    case 0: x = value; break;
    case 1: y = value; break;
    case 2: z = value; break;
    default: Runtime::ThrowIndexOutOfRange("Invalid Vector3 index!");
    }
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t)
{
    // Clamping t keeps the result on the segment from a to b: t = -1 gives a.
    return a + (b - a) * Mathf::Clamp01(t);
}

float Vector3::Magnitude(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Vector3 Vector3::Normalize(const Vector3& v)
{
    const float length = Magnitude(v);
    // Same threshold rule as the Vector2 version, but the input is left alone and the result
    // returned.
    return length > kNormalizeThreshold ? v / length : zero();
}

float Vector3::Angle(const Vector3& from, const Vector3& to)
{
    return ClampedAngle(Dot(Normalize(from), Normalize(to)));
}

float Vector3::Distance(const Vector3& a, const Vector3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength)
{
    if (SqrMagnitude(v) > maxLength * maxLength)
        return Normalize(v) * maxLength;
    return v;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b)
{
    // Works on each component separately, so the result may equal neither input: (1, 5, 0) and (2,
    // 3, 0) give (1, 3, 0).
    return Vector3{Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b)
{
    return Vector3{Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

bool Vector3::Equals(System::Object* other) const
{
    // Components are compared exactly, without the tolerance of ==, so two vectors can be == and
    // still fail here. A boxed Vector2 or Vector4 yields null and false.
    const Vector3* value = BoxedValueOf<Vector3>(other);
    return value != nullptr && FloatEquals(x, value->x) && FloatEquals(y, value->y) && FloatEquals(z, value->z);
}

float Vector4::Get(int32_t index) const
{
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: Runtime::ThrowIndexOutOfRange("Invalid Vector4 index!");
    }
}

void Vector4::Set(int32_t index, float value)
{
    switch (index)
    {
    case 0: x = value; break;
    case 1: y = value; break;
    case 2: z = value; break;
    case 3: w = value; break;
    default: Runtime::ThrowIndexOutOfRange("Invalid Vector4 index!");
    }
}

float Vector4::magnitude() const
{
    // All four components count, w included: (1, 1, 1, 1) has length 2.
    return std::sqrt(Dot(*this, *this));
}

bool Vector4::Equals(System::Object* other) const
{
    const Vector4* value = BoxedValueOf<Vector4>(other);
    return value != nullptr && FloatEquals(x, value->x) && FloatEquals(y, value->y) && FloatEquals(z, value->z) &&
           FloatEquals(w, value->w);
}

void Vector4::RegisterClass(Runtime::ClassBuilder<Vector4>& builder)
{
    // Each script-visible name is tied to its member through a member pointer, so the order of the
    // fields in the struct doesn't matter to these calls.
    builder.Field("x", &Vector4::x, Runtime::kFieldPublic);
    builder.Field("y", &Vector4::y, Runtime::kFieldPublic);
    builder.Field("z", &Vector4::z, Runtime::kFieldPublic);
    builder.Field("w", &Vector4::w, Runtime::kFieldPublic);
}
} // namespace NuvraEngine
