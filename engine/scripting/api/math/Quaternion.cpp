/*
 * Backs most of the quaternion operations with engine routines, each bound to its managed
 * signature string, and computes only the angle and the boxed equality test itself. The public
 * methods take const references, copy them into locals and hand the engine pointers to those
 * copies, while the INTERNAL_CALL forwarders pass the caller's pointers straight on. The Euler
 * methods work in degrees and convert around calls that work in radians. The last part registers
 * the math types in the "NuvraEngine.dll" image, skipping any class that is already there.
 */
#include "engine/scripting/api/math/Quaternion.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/math/AnimationCurve.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Matrix4x4.h"
#include "engine/scripting/api/math/SphericalHarmonics.h"
#include "engine/scripting/api/math/internal/MathSupport.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

#include <cmath>

namespace NuvraEngine
{
namespace
{
// The C++ signature and the text must be kept in step by hand: System.Single stands for float and
// a trailing & for a pointer, in the same order. The compiler can't compare the two, so a changed
// parameter has to be changed in both places.
InternalCall<Quaternion(float, Vector3*)> s_QuaternionAngleAxis{
    "NuvraEngine.Quaternion::INTERNAL_CALL_AngleAxis(System.Single,NuvraEngine.Vector3&)"};
InternalCall<Quaternion(Vector3*, Vector3*)> s_QuaternionLookRotation{
    "NuvraEngine.Quaternion::INTERNAL_CALL_LookRotation(NuvraEngine.Vector3&,NuvraEngine.Vector3&)"};
InternalCall<Quaternion(Quaternion*, Quaternion*, float)> s_QuaternionSlerp{
    "NuvraEngine.Quaternion::INTERNAL_CALL_Slerp(NuvraEngine.Quaternion&,NuvraEngine.Quaternion&,System.Single)"};
InternalCall<Quaternion(Quaternion*, Quaternion*, float)> s_QuaternionLerp{
    "NuvraEngine.Quaternion::INTERNAL_CALL_Lerp(NuvraEngine.Quaternion&,NuvraEngine.Quaternion&,System.Single)"};
InternalCall<Quaternion(Quaternion*)> s_QuaternionInverse{
    "NuvraEngine.Quaternion::INTERNAL_CALL_Inverse(NuvraEngine.Quaternion&)"};
InternalCall<Vector3(Quaternion*)> s_QuaternionToEulerRad{
    "NuvraEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(NuvraEngine.Quaternion&)"};
InternalCall<Quaternion(Vector3*)> s_QuaternionFromEulerRad{
    "NuvraEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(NuvraEngine.Vector3&)"};

// 180/π and π/180 as rounded floats, so a trip from degrees to radians and back may differ in the
// last digits.
constexpr float kQuaternionDegreesPerRadian = 57.29578f;
constexpr float kQuaternionRadiansPerDegree = 0.017453292f;
} // namespace

// The forwarders make no copy, so here the engine works on the caller's own storage.
Quaternion Quaternion::INTERNAL_CALL_AngleAxis(float degrees, Vector3* axis)
{
    return s_QuaternionAngleAxis(degrees, axis);
}
Quaternion Quaternion::INTERNAL_CALL_LookRotation(Vector3* forward, Vector3* upwards)
{
    return s_QuaternionLookRotation(forward, upwards);
}
Quaternion Quaternion::INTERNAL_CALL_Slerp(Quaternion* a, Quaternion* b, float t)
{
    return s_QuaternionSlerp(a, b, t);
}
Quaternion Quaternion::INTERNAL_CALL_Lerp(Quaternion* a, Quaternion* b, float t)
{
    return s_QuaternionLerp(a, b, t);
}
Quaternion Quaternion::INTERNAL_CALL_Inverse(Quaternion* q)
{
    return s_QuaternionInverse(q);
}
Vector3 Quaternion::INTERNAL_CALL_Internal_ToEulerRad(Quaternion* q)
{
    return s_QuaternionToEulerRad(q);
}
Quaternion Quaternion::INTERNAL_CALL_Internal_FromEulerRad(Vector3* radians)
{
    return s_QuaternionFromEulerRad(radians);
}

// The engine call wants a mutable pointer, so it gets a local copy and the caller's const axis
// stays out of its reach. The pointer is good only until this method returns.
Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis)
{
    Vector3 copy = axis;
    return s_QuaternionAngleAxis(degrees, &copy);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards)
{
    Vector3 f = forward;
    Vector3 u = upwards;
    return s_QuaternionLookRotation(&f, &u);
}

// t goes to the engine as given; no clamping happens on this side.
Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    Quaternion from = a;
    Quaternion to = b;
    return s_QuaternionSlerp(&from, &to, t);
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    Quaternion from = a;
    Quaternion to = b;
    return s_QuaternionLerp(&from, &to, t);
}

Quaternion Quaternion::Inverse(const Quaternion& q)
{
    Quaternion copy = q;
    return s_QuaternionInverse(&copy);
}

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// doubling. From identity to a 90 degree turn about z the dot is 0.7071, acos gives 0.7854, and
// doubling and converting gives 90. fabs makes q and -q count as one rotation.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    float d = std::fabs(Dot(a, b));
    // Rounding can push the dot of two equal rotations just above 1, where acos would return NaN.
    // Written as a negated <=, the test also catches a NaN dot, which then yields an angle of 0.
    if (!(d <= 1.0f))
        d = 1.0f;
    return std::acos(d) * 2.0f * kQuaternionDegreesPerRadian;
}

Vector3 Quaternion::Internal_ToEulerRad(const Quaternion& q)
{
    Quaternion copy = q;
    return s_QuaternionToEulerRad(&copy);
}

Quaternion Quaternion::Internal_FromEulerRad(const Vector3& radians)
{
    Vector3 copy = radians;
    return s_QuaternionFromEulerRad(&copy);
}

Vector3 Quaternion::eulerAngles() const
{
    return Internal_ToEulerRad(*this) * kQuaternionDegreesPerRadian;
}

// The scaling must come before the call, which takes radians: 90 becomes about 1.5708.
Quaternion Quaternion::Euler(float x, float y, float z)
{
    return Internal_FromEulerRad(Vector3{x, y, z} * kQuaternionRadiansPerDegree);
}

// False when no Quaternion value can be had from the object, which the null test must settle
// before the fields are read. It goes component by component, not by the dot product behind !=, so
// the two tests answer different questions.
bool Quaternion::Equals(System::Object* other) const
{
    const Quaternion* value = BoxedValueOf<Quaternion>(other);
    return value != nullptr && FloatEquals(x, value->x) && FloatEquals(y, value->y) && FloatEquals(z, value->z) &&
           FloatEquals(w, value->w);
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

// Each string is the field's name on the managed side and is tied to the member only by this line,
// so renaming the C++ member leaves the managed name as it was.
void Quaternion::RegisterClass(Runtime::ClassBuilder<Quaternion>& builder)
{
    builder.Field("x", &Quaternion::x, Runtime::kFieldPublic);
    builder.Field("y", &Quaternion::y, Runtime::kFieldPublic);
    builder.Field("z", &Quaternion::z, Runtime::kFieldPublic);
    builder.Field("w", &Quaternion::w, Runtime::kFieldPublic);
}
} // namespace NuvraEngine

namespace
{
// The lookup before registering is what lets the whole registration run more than once. T and the
// name are independent arguments, so a wrong pairing would still compile.
template <class T>
void RegisterMathValueType(Runtime::Image* engine, const char* nameSpace, const char* name)
{
    if (Runtime::MetadataRegistry::FindClass(engine, nameSpace, name) == nullptr)
        Runtime::RegisterValueType<T>(engine, nameSpace, name);
}
} // namespace

void RegisterNuvraEngineMathTypes()
{
    using namespace NuvraEngine;
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    RegisterMathValueType<Vector2>(engine, "NuvraEngine", "Vector2");
    RegisterMathValueType<Vector3>(engine, "NuvraEngine", "Vector3");
    RegisterMathValueType<Vector4>(engine, "NuvraEngine", "Vector4");
    RegisterMathValueType<Quaternion>(engine, "NuvraEngine", "Quaternion");
    RegisterMathValueType<Matrix4x4>(engine, "NuvraEngine", "Matrix4x4");
    RegisterMathValueType<Color>(engine, "NuvraEngine", "Color");
    RegisterMathValueType<Color32>(engine, "NuvraEngine", "Color32");
    RegisterMathValueType<Rect>(engine, "NuvraEngine", "Rect");
    // Qualified so that a Ray in the global namespace could not make the name ambiguous under the
    // using directive.
    RegisterMathValueType<NuvraEngine::Ray>(engine, "NuvraEngine", "Ray");
    RegisterMathValueType<Bounds>(engine, "NuvraEngine", "Bounds");
    RegisterMathValueType<Plane>(engine, "NuvraEngine", "Plane");
    RegisterMathValueType<LayerMask>(engine, "NuvraEngine", "LayerMask");
    RegisterMathValueType<GradientColorKey>(engine, "NuvraEngine", "GradientColorKey");
    RegisterMathValueType<GradientAlphaKey>(engine, "NuvraEngine", "GradientAlphaKey");
    RegisterMathValueType<Rendering::SphericalHarmonicsL2>(engine, "NuvraEngine.Rendering", "SphericalHarmonicsL2");
    // Gradient is a class derived from System::Object, not a value type, so the helper above
    // doesn't fit and its lookup is repeated by hand.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Gradient") == nullptr)
        Runtime::RegisterClass<Gradient, System::Object>(engine, "NuvraEngine", "Gradient");
    RegisterMathValueType<Keyframe>(engine, "NuvraEngine", "Keyframe");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "AnimationCurve") == nullptr)
        Runtime::RegisterClass<AnimationCurve, System::Object>(engine, "NuvraEngine", "AnimationCurve",
                                                               Runtime::kClassPublic | Runtime::kClassSealed);
}
