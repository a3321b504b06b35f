#include "engine/scripting/api/math/Quaternion.h"

#include "engine/scripting/api/math/Matrix4x4.h"

#include "engine/core/Math/Quaternionf.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

#include <cmath>

namespace NuvraEngine
{
namespace
{
constexpr float kDegreesToRadians = 0.017453294f;
constexpr float kRadiansToDegrees = 57.29578f;

Quaternionf ToEngine(const Quaternion& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}
Quaternion FromEngine(const Quaternionf& q)
{
    return Quaternion{q.x, q.y, q.z, q.w};
}

float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
} // namespace

Quaternion Quaternion::Euler(const Vector3& degrees)
{
    return FromEngine(EulerToQuaternion(
        Vector3f(degrees.x * kDegreesToRadians, degrees.y * kDegreesToRadians, degrees.z * kDegreesToRadians)));
}

Quaternion Quaternion::Inverse(const Quaternion& q)
{
    return FromEngine(Conjugate(ToEngine(q)));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up)
{
    Quaternionf result(0.0f, 0.0f, 0.0f, 1.0f);
    if (!LookRotationToQuaternion(Vector3f(forward.x, forward.y, forward.z), Vector3f(up.x, up.y, up.z), result))
        return identity();
    return FromEngine(result);
}

Vector3 Quaternion::eulerAngles() const
{
    const Vector3f radians = QuaternionToEuler(ToEngine(*this));
    return Vector3{WrapDegrees(radians.x * kRadiansToDegrees), WrapDegrees(radians.y * kRadiansToDegrees),
                   WrapDegrees(radians.z * kRadiansToDegrees)};
}

Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    return FromEngine(ToEngine(a) * ToEngine(b));
}

Vector3 operator*(const Quaternion& rotation, const Vector3& point)
{
    const Vector3f rotated = RotateVectorByQuat(ToEngine(rotation), Vector3f(point.x, point.y, point.z));
    return Vector3{rotated.x, rotated.y, rotated.z};
}

void Vector2::RegisterClass(Runtime::ClassBuilder<Vector2>& builder)
{
    builder.Field("x", &Vector2::x, Runtime::kFieldPublic);
    builder.Field("y", &Vector2::y, Runtime::kFieldPublic);
}

void Vector3::RegisterClass(Runtime::ClassBuilder<Vector3>& builder)
{
    builder.Field("x", &Vector3::x, Runtime::kFieldPublic);
    builder.Field("y", &Vector3::y, Runtime::kFieldPublic);
    builder.Field("z", &Vector3::z, Runtime::kFieldPublic);
}

void Quaternion::RegisterClass(Runtime::ClassBuilder<Quaternion>& builder)
{
    builder.Field("x", &Quaternion::x, Runtime::kFieldPublic);
    builder.Field("y", &Quaternion::y, Runtime::kFieldPublic);
    builder.Field("z", &Quaternion::z, Runtime::kFieldPublic);
    builder.Field("w", &Quaternion::w, Runtime::kFieldPublic);
}
void Matrix4x4::RegisterClass(Runtime::ClassBuilder<Matrix4x4>& builder)
{
    builder.Field("m00", &Matrix4x4::m00, Runtime::kFieldPublic);
    builder.Field("m10", &Matrix4x4::m10, Runtime::kFieldPublic);
    builder.Field("m20", &Matrix4x4::m20, Runtime::kFieldPublic);
    builder.Field("m30", &Matrix4x4::m30, Runtime::kFieldPublic);
    builder.Field("m01", &Matrix4x4::m01, Runtime::kFieldPublic);
    builder.Field("m11", &Matrix4x4::m11, Runtime::kFieldPublic);
    builder.Field("m21", &Matrix4x4::m21, Runtime::kFieldPublic);
    builder.Field("m31", &Matrix4x4::m31, Runtime::kFieldPublic);
    builder.Field("m02", &Matrix4x4::m02, Runtime::kFieldPublic);
    builder.Field("m12", &Matrix4x4::m12, Runtime::kFieldPublic);
    builder.Field("m22", &Matrix4x4::m22, Runtime::kFieldPublic);
    builder.Field("m32", &Matrix4x4::m32, Runtime::kFieldPublic);
    builder.Field("m03", &Matrix4x4::m03, Runtime::kFieldPublic);
    builder.Field("m13", &Matrix4x4::m13, Runtime::kFieldPublic);
    builder.Field("m23", &Matrix4x4::m23, Runtime::kFieldPublic);
    builder.Field("m33", &Matrix4x4::m33, Runtime::kFieldPublic);
}

void Color::RegisterClass(Runtime::ClassBuilder<Color>& builder)
{
    builder.Field("r", &Color::r, Runtime::kFieldPublic);
    builder.Field("g", &Color::g, Runtime::kFieldPublic);
    builder.Field("b", &Color::b, Runtime::kFieldPublic);
    builder.Field("a", &Color::a, Runtime::kFieldPublic);
}
} // namespace NuvraEngine

void RegisterNuvraEngineMathTypes()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Vector2") == nullptr)
        Runtime::RegisterValueType<NuvraEngine::Vector2>(engine, "NuvraEngine", "Vector2");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Vector3") == nullptr)
        Runtime::RegisterValueType<NuvraEngine::Vector3>(engine, "NuvraEngine", "Vector3");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Quaternion") == nullptr)
        Runtime::RegisterValueType<NuvraEngine::Quaternion>(engine, "NuvraEngine", "Quaternion");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Matrix4x4") == nullptr)
        Runtime::RegisterValueType<NuvraEngine::Matrix4x4>(engine, "NuvraEngine", "Matrix4x4");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Color") == nullptr)
        Runtime::RegisterValueType<NuvraEngine::Color>(engine, "NuvraEngine", "Color");
}
