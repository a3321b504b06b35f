#include "engine/scripting/api/math/Quaternion.h"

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
}
