// Internal calls of the math value types, Mathf's colour curves, the layer names and the script
// random generator.
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/AnimationCurve.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/SphericalHarmonicsL2.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/math/AnimationCurve.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Matrix4x4.h"
#include "engine/scripting/api/math/SphericalHarmonics.h"
#include "engine/core/Math/Gradient.h"
#include "engine/scripting/bindings/ScriptRandom.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "platform/runtime/System/ArrayOf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>

namespace Scripting::Bindings
{
namespace
{
using NuvraEngine::Bounds;
using NuvraEngine::Matrix4x4;
using NuvraEngine::Quaternion;
using NuvraEngine::Ray;
using NuvraEngine::Vector3;

// Expands one 32-bit seed into the four state words, each derived from the one before, with
// unsigned arithmetic that wraps. Seed 0 gives x = 0, y = 1, z = 1812433254. The words can never
// all be zero, since x = 0 makes y = 1; an all-zero state would make NextScriptRandom return 0 for
// ever.
ScriptRandomState SeededState(int32_t seed)
{
    ScriptRandomState state;
    state.x = static_cast<uint32_t>(seed);
    state.y = 1812433253u * state.x + 1u;
    state.z = 1812433253u * state.y + 1u;
    state.w = 1812433253u * state.z + 1u;
    return state;
}

// The one state behind all the random functions here. It starts from the clock, so runs differ
// until a script sets a seed.
ScriptRandomState s_ScriptRandom = SeededState(static_cast<int32_t>(std::time(nullptr)));

Quaternionf EngineQuaternion(const Quaternion* q)
{
    return Quaternionf(q->x, q->y, q->z, q->w);
}
Quaternion ApiQuaternion(const Quaternionf& q)
{
    return Quaternion{q.x, q.y, q.z, q.w};
}
Vector3f EngineVector(const Vector3* v)
{
    return Vector3f(v->x, v->y, v->z);
}
// Copies the raw bytes, so both matrix types must store their sixteen floats in the same order.
// The result is independent of the script's matrix, which lets MatrixInvert write its output over
// its input.
Matrix4x4f EngineMatrix(const Matrix4x4* m)
{
    Matrix4x4f result;
    std::memcpy(result.GetPtr(), m, sizeof(Matrix4x4));
    return result;
}
Matrix4x4 ApiMatrix(const Matrix4x4f& m)
{
    Matrix4x4 result;
    std::memcpy(&result, m.GetPtr(), sizeof(Matrix4x4));
    return result;
}
float QuaternionLength(const Quaternion& q)
{
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

// Builds (axis * sin(half angle), cos(half angle)) for an angle in degrees. The axis need not have
// unit length: 90 degrees about (0, 2, 0) gives half = 0.785, k = 0.354 and the result (0, 0.707,
// 0, 0.707).
Quaternion QuaternionAngleAxis(float degrees, Vector3* axis)
{
    const float length = std::sqrt(axis->x * axis->x + axis->y * axis->y + axis->z * axis->z);
    // An axis this short has no usable direction, and dividing by its length would give infinities
    // or NaN.
    if (length <= 1e-6f)
        return Quaternion::identity();
    const float half = degrees / 360.0f * 2.0f * 3.1415927f * 0.5f;
    const float k = std::sin(half) / length;
    return Quaternion{axis->x * k, axis->y * k, axis->z * k, std::cos(half)};
}

// The rotation turning (0, 0, 1) onto the unit vector to.
Quaternion FromForward(const Vector3f& to)
{
    const float d = to.z;
    // For a target almost straight backwards the quaternion built below shrinks to zero length and
    // cannot be normalized. A half turn about the y axis is returned instead.
    if (d < -0.999999f)
        return Quaternion{0.0f, 1.0f, 0.0f, 0.0f};
    // The vector part is the cross product of (0, 0, 1) and to, and w is 1 plus their dot product;
    // normalizing that gives the rotation between them. For to = (1, 0, 0) it is (0, 1, 0, 1),
    // which becomes (0, 0.707, 0, 0.707), 90 degrees about y.
    Quaternion q{-to.y, to.x, 0.0f, 1.0f + d};
    const float length = QuaternionLength(q);
    return Quaternion{q.x / length, q.y / length, q.z / length, q.w / length};
}

// Tries three answers in turn: the engine's look rotation with the up vector, then a rotation from
// forward alone, then the identity.
Quaternion QuaternionLookRotation(Vector3* forward, Vector3* up)
{
    Quaternionf result(0.0f, 0.0f, 0.0f, 1.0f);
    if (LookRotationToQuaternion(EngineVector(forward), EngineVector(up), result))
        return ApiQuaternion(result);
    const float length = std::sqrt(forward->x * forward->x + forward->y * forward->y + forward->z * forward->z);
    // The engine found no rotation, yet forward has a direction, so up is ignored. FromForward
    // needs a unit vector, hence the division.
    if (length > 1e-5f)
        return FromForward(Vector3f(forward->x / length, forward->y / length, forward->z / length));
    ReportEngineMessage("Look rotation viewing vector is zero", 0, "", __LINE__, 4);
    return Quaternion::identity();
}

// Blends the components linearly and scales the result back to unit length. It does not clamp t;
// its callers do.
Quaternion NormalizedLerp(const Quaternion& a, Quaternion b, float t)
{
    // q and -q are the same rotation. Flipping b when the dot product is negative takes the
    // shorter way round, and for unit inputs it also keeps the blend from passing through zero
    // length, where the division below would fail.
    if (Quaternion::Dot(a, b) < 0.0f)
        b = Quaternion{-b.x, -b.y, -b.z, -b.w};
    Quaternion q{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)};
    const float length = QuaternionLength(q);
    return Quaternion{q.x / length, q.y / length, q.z / length, q.w / length};
}

// A NaN fails both comparisons and comes back unchanged.
float ClampUnit(float t)
{
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

Quaternion QuaternionLerp(Quaternion* a, Quaternion* b, float t)
{
    return NormalizedLerp(*a, *b, ClampUnit(t));
}

Quaternion QuaternionSlerp(Quaternion* a, Quaternion* b, float t)
{
    t = ClampUnit(t);
    float d = Quaternion::Dot(*a, *b);
    Quaternion to = *b;
    // Takes the shorter way, as NormalizedLerp does. After this d is not negative, so the angle is
    // at most 90 degrees.
    if (d < 0.0f)
    {
        d = -d;
        to = Quaternion{-to.x, -to.y, -to.z, -to.w};
    }
    // Close rotations go to NormalizedLerp: as d nears 1, sin(angle) nears 0 and the division by s
    // loses precision, and at 1 it is a division by zero. The linear blend hardly differs over so
    // small an angle.
    if (d < 0.95f)
    {
        const float angle = std::acos(d);
        const float sa = std::sin((1.0f - t) * angle);
        const float sb = std::sin(t * angle);
        const float s = std::sin(angle);
        return Quaternion{(a->x * sa + to.x * sb) / s, (a->y * sa + to.y * sb) / s, (a->z * sa + to.z * sb) / s,
                          (a->w * sa + to.w * sb) / s};
    }
    return NormalizedLerp(*a, to, t);
}

// Returns the conjugate, which equals the inverse for a quaternion of unit length. No
// normalization is done, so the input should have unit length.
Quaternion QuaternionInverse(Quaternion* q)
{
    return Quaternion{-q->x, -q->y, -q->z, q->w};
}

Vector3 QuaternionToEulerRad(Quaternion* q)
{
    const float length = QuaternionLength(*q);
    // The conversion gets a unit quaternion. A zero one, such as a default-initialized script
    // value, cannot be normalized and counts as the identity.
    const Quaternionf unit = length < 1e-5f ? Quaternionf(0.0f, 0.0f, 0.0f, 1.0f)
                                            : Quaternionf(q->x / length, q->y / length, q->z / length, q->w / length);
    const Vector3f euler = QuaternionToEuler(unit);
    return Vector3{euler.x, euler.y, euler.z};
}

Quaternion QuaternionFromEulerRad(Vector3* radians)
{
    return ApiQuaternion(EulerToQuaternion(EngineVector(radians)));
}

// Drops the flag that tells whether the matrix could be inverted; MatrixInvert is the call that
// reports it.
Matrix4x4 MatrixInverse(Matrix4x4* m)
{
    Matrix4x4f result;
    InvertMatrix4x4Full(EngineMatrix(m), result);
    return ApiMatrix(result);
}

Matrix4x4 MatrixTranspose(Matrix4x4* m)
{
    Matrix4x4f result = EngineMatrix(m);
    result.Transpose();
    return ApiMatrix(result);
}

int32_t MatrixInvert(Matrix4x4* m, Matrix4x4* out)
{
    Matrix4x4f result;
    // The output is written whether or not the inversion succeeded, so a caller must test the
    // returned flag before using it.
    const bool inverted = InvertMatrix4x4Full(EngineMatrix(m), result);
    *out = ApiMatrix(result);
    return AsBoolean(inverted);
}

// Compares with a tolerance of 1e-5, so small rounding errors still count as the identity.
int32_t MatrixIsIdentity(Matrix4x4* m)
{
    return AsBoolean(EngineMatrix(m).IsIdentity(1e-5f));
}

Matrix4x4 MatrixTRS(Vector3* position, Quaternion* rotation, Vector3* scale)
{
    Matrix4x4f result;
    result.SetTRS(EngineVector(position), EngineQuaternion(rotation), EngineVector(scale));
    return ApiMatrix(result);
}

Matrix4x4 MatrixOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4f result;
    result.SetOrtho(left, right, bottom, top, zNear, zFar);
    return ApiMatrix(result);
}

Matrix4x4 MatrixPerspective(float fov, float aspect, float zNear, float zFar)
{
    Matrix4x4f result;
    result.SetPerspective(fov, aspect, zNear, zFar);
    return ApiMatrix(result);
}

// Lets the box functions loop over the axes; an index other than 0 or 1 reads z.
float AxisOf(const Vector3& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// The faces belong to the box: with centre 0 and extents 1, a point at x = 1 is inside.
int32_t BoundsContains(Bounds* bounds, Vector3* point)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        const float c = AxisOf(bounds->center, axis);
        const float e = AxisOf(bounds->extents, axis);
        const float p = AxisOf(*point, axis);
        if (p < c - e || p > c + e)
            return 0;
    }
    return 1;
}

// Adds up the squared overshoot on each axis, with no square root. For centre 0, extents 1 and the
// point (3, 0, -2) the overshoots are 2, 0 and 1, giving 5. A point inside gives 0.
float BoundsSqrDistance(Bounds* bounds, Vector3* point)
{
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float c = AxisOf(bounds->center, axis);
        const float e = AxisOf(bounds->extents, axis);
        const float p = AxisOf(*point, axis);
        float outside = 0.0f;
        if (p < c - e)
            outside = (c - e) - p;
        else if (p > c + e)
            outside = p - (c + e);
        sum += outside * outside;
    }
    return sum;
}

// Slab test; the entry distance is 0 for a ray that starts inside.
int32_t BoundsIntersectRay(Ray* ray, Bounds* bounds, float* distance)
{
    // near and far bound the part of the ray inside the slabs handled so far, starting with the
    // whole line. For a box with centre 0 and extents 1, a ray from (0, 0, -5) along (0, 0, 1)
    // ends with near = 4 and far = 6, so the distance is 4. Distances count in lengths of the
    // direction vector.
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis)
    {
        const float lo = AxisOf(bounds->center, axis) - AxisOf(bounds->extents, axis);
        const float hi = AxisOf(bounds->center, axis) + AxisOf(bounds->extents, axis);
        const float o = AxisOf(ray->origin, axis);
        const float d = AxisOf(ray->direction, axis);
        // A ray parallel to this slab never crosses its planes, so it misses unless its origin
        // lies between them. Dividing by 0 here could give NaN for an origin on a plane.
        if (d == 0.0f)
        {
            if (o < lo || o > hi)
                return 0;
            continue;
        }
        float t0 = (lo - o) / d;
        float t1 = (hi - o) / d;
        // A negative direction meets the hi plane first; the swap keeps t0 as the entry and t1 as
        // the exit.
        if (t0 > t1)
            std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far)
            return 0;
    }
    // The whole box lies behind the origin. On this and the other misses, *distance is left
    // unwritten.
    if (far < 0.0f)
        return 0;
    *distance = near > 0.0f ? near : 0.0f;
    return 1;
}

// Clamps each coordinate to the box, so a point already inside comes back unchanged.
Vector3 BoundsClosestPoint(Bounds* bounds, Vector3* point)
{
    const Vector3 lo = bounds->min();
    const Vector3 hi = bounds->max();
    return Vector3{std::min(std::max(point->x, lo.x), hi.x), std::min(std::max(point->y, lo.y), hi.y),
                   std::min(std::max(point->z, lo.z), hi.z)};
}

// The sRGB decoding curve: linear near black, a power segment up to 1, and a plain 2.2 power from
// 1 upwards. 0.5 gives about 0.214 and 2 about 4.59. Negative values take the linear branch and
// stay negative.
float GammaToLinear(float v)
{
    if (v <= 0.04045f)
        return v / 12.92f;
    if (v < 1.0f)
        return std::pow((v + 0.055f) / 1.055f, 2.4f);
    return std::pow(v, 2.2f);
}

// The opposite curve: 0.214 gives about 0.5. Negative input becomes 0 here, so a negative value
// does not survive a round trip through both functions.
float LinearToGamma(float v)
{
    if (v <= 0.0f)
        return 0.0f;
    if (v <= 0.0031308f)
        return 12.92f * v;
    if (v < 1.0f)
        return 1.055f * std::pow(v, 0.41666f) - 0.055f;
    return std::pow(v, 0.45454547f);
}

// Without a tag manager the script gets an empty string, not null.
ScriptingStringPtr LayerToName(int32_t layer)
{
    Nuvra::TagManager* tags = Nuvra::GetTagManagerPtr();
    if (tags == nullptr)
        return CreateScriptingString("");
    return CreateScriptingString(tags->GetLayerName(static_cast<uint32_t>(layer)).c_str());
}

// -1 stands for no layer when the name is null or there is no tag manager.
int32_t NameToLayer(ScriptingStringPtr name)
{
    Nuvra::TagManager* tags = Nuvra::GetTagManagerPtr();
    if (tags == nullptr || name == nullptr)
        return -1;
    return tags->LookUpLayerByName(ScriptingStringToCpp(name));
}

using ApiSH = NuvraEngine::Rendering::SphericalHarmonicsL2;
// The functions below copy whole objects between the two types with memcpy and rely on this.
static_assert(sizeof(ApiSH) == sizeof(SphericalHarmonicsL2), "the same 27 floats");

void SHClear(ApiSH* sh)
{
    std::memset(sh, 0, sizeof(ApiSH));
}

// The floats lie as three runs of nine, one per colour channel, so indices 0, 9 and 18 are the
// first coefficients of red, green and blue. The light is added to what is there, and alpha is not
// used.
void SHAddAmbient(NuvraEngine::Color* color, ApiSH* sh)
{
    float* c = &sh->shr0;
    c[0] += color->r;
    c[9] += color->g;
    c[18] += color->b;
}

// Works on an engine copy and writes it back, so the light adds to those already accumulated in
// sh.
void SHAddDirectional(Vector3* direction, NuvraEngine::Color* color, ApiSH* sh)
{
    SphericalHarmonicsL2 engine;
    std::memcpy(engine.GetPtr(), sh, sizeof(ApiSH));
    engine.AddDirectionalLight(EngineVector(direction), ColorRGBAf(color->r, color->g, color->b, color->a));
    std::memcpy(sh, engine.GetPtr(), sizeof(ApiSH));
}

void GradientInit(NuvraEngine::Gradient* self)
{
    if (self == nullptr)
        RaiseNullExceptionObject(nullptr);
    // The wrapper holds the gradient as a raw pointer and owns it until GradientCleanup deletes
    // it.
    self->m_Ptr = new GradientNEW();
}

// Raises for a null wrapper, unlike AnimationCurveCleanup. A null m_Ptr is harmless, as deleting
// null does nothing.
void GradientCleanup(NuvraEngine::Gradient* self)
{
    if (self == nullptr)
        RaiseNullExceptionObject(nullptr);
    delete static_cast<GradientNEW*>(self->m_Ptr);
}

// A new engine curve (no keys, both infinity modes clamp, caches invalidated) holding copies of
// the keys sorted by time (keys of one time keep their order).
void AnimationCurveInit(NuvraEngine::AnimationCurve* self, System::ArrayOf<NuvraEngine::Keyframe>* keys)
{
    if (self == nullptr)
        RaiseNullExceptionObject(nullptr);
    static_assert(sizeof(NuvraEngine::Keyframe) == sizeof(::Keyframe), "the script key has the engine key's layout");
    auto* curve = new ::AnimationCurve();
    // Null keys and an empty array both leave a curve without keys.
    if (keys != nullptr)
    {
        DynamicArray<::Keyframe>& stored = curve->GetKeys();
        stored.Resize(size_t(keys->GetLength()));
        if (keys->GetLength() > 0)
            std::memcpy(stored.data(), keys->Data(), stored.size() * sizeof(::Keyframe));
        curve->InvalidateCache();
        // The script may pass keys in any order. The stable sort matters for keys of equal time,
        // which would otherwise end up in an unspecified order.
        std::stable_sort(stored.begin(), stored.end(),
                         [](const ::Keyframe& a, const ::Keyframe& b) { return a.time < b.time; });
        // Sorting moved the keys, so whatever the curve had cached about them has to be dropped
        // again.
        curve->InvalidateCache();
    }
    self->m_Ptr = curve;
}

// Frees the engine curve; a null wrapper or pointer is left alone, and the wrapper keeps its
// pointer value.
void AnimationCurveCleanup(NuvraEngine::AnimationCurve* self)
{
    if (self != nullptr)
        delete static_cast<::AnimationCurve*>(self->m_Ptr);
}

void RandomSetSeed(int32_t seed)
{
    SeedScriptRandom(seed);
}

// Picks a point evenly spread over the sphere's surface: a uniform height z and a uniform angle
// around the axis do that. It takes two random numbers, z first; changing that order changes what
// a given seed produces.
Vector3 UnitSpherePoint(float& z)
{
    z = 1.0f - 2.0f * NextScriptRandomFraction();
    const float f2 = NextScriptRandomFraction();
    const float angle = f2 * 0.0f + (1.0f - f2) * 6.2831855f;
    // The radius of the circle at height z. The fraction stays within 0..1, so z stays within
    // -1..1 and the root is never taken of a negative number.
    const float q = std::sqrt(1.0f - z * z);
    return Vector3{q * std::cos(angle), q * std::sin(angle), z};
}

void RandomInsideUnitSphere(Vector3* out)
{
    float z = 0.0f;
    const Vector3 onSphere = UnitSpherePoint(z);
    // Volume grows with the cube of the radius, so the cube root keeps points from crowding at the
    // centre: a fraction of 0.125 gives radius 0.5, and that inner ball holds one eighth of the
    // volume. This is the third number drawn per call.
    const float radius = std::pow(NextScriptRandomFraction(), 0.33333334f);
    *out = Vector3{onSphere.x * radius, onSphere.y * radius, z * radius};
}

void RandomOnUnitSphere(Vector3* out)
{
    float z = 0.0f;
    *out = UnitSpherePoint(z);
}
} // namespace

// Returns the live state, not a copy: writing through the reference changes the numbers that
// follow.
ScriptRandomState& GetScriptRandomState()
{
    return s_ScriptRandom;
}

// Replaces all four words, so the same seed restarts the same sequence.
void SeedScriptRandom(int32_t seed)
{
    s_ScriptRandom = SeededState(seed);
}

// One step of a xorshift generator with 128 bits of state. The words move down by one and the new
// w mixes the old x and old w, so t must be computed before x is overwritten.
uint32_t NextScriptRandom()
{
    ScriptRandomState& s = s_ScriptRandom;
    const uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

// Scales the low 23 bits to 0..1. Both ends can occur: the largest value, 0x7FFFFF, rounds to
// 1.0f.
float NextScriptRandomFraction()
{
    return static_cast<float>(NextScriptRandom() & 0x7FFFFFu) * 1.1920930e-7f;
}

// The fraction weights min, so 0 gives max and 1 gives min. For 2 and 10 a fraction of 0.25 gives
// 0.5 + 7.5 = 8.
float ScriptRandomRange(float min, float max)
{
    const float f = NextScriptRandomFraction();
    return f * min + (1.0f - f) * max;
}

int32_t ScriptRandomRangeInt(int32_t min, int32_t max)
{
    // min can be returned and max cannot: for 0 and 10, r = 27 gives 7. The subtraction is
    // unsigned because max - min can exceed the range of int32_t.
    if (min < max)
    {
        const uint32_t r = NextScriptRandom();
        return static_cast<int32_t>(static_cast<uint32_t>(min) +
                                    r % (static_cast<uint32_t>(max) - static_cast<uint32_t>(min)));
    }
    // Reversed bounds count downwards from min, with max still excluded: 5 and 2 give 5, 4 or 3.
    if (min > max)
    {
        const uint32_t r = NextScriptRandom();
        return static_cast<int32_t>(static_cast<uint32_t>(min) -
                                    r % (static_cast<uint32_t>(min) - static_cast<uint32_t>(max)));
    }
    // Equal bounds would mean a remainder by zero. No random number is drawn, so the sequence does
    // not advance.
    return min;
}

void RegisterMathInternalCalls()
{
    // The casts hide the signatures from the compiler. Some functions take structs by pointer and
    // others return them by value, so a changed parameter list must be matched in the managed
    // declaration.
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Quaternion::INTERNAL_CALL_AngleAxis", reinterpret_cast<const void*>(&QuaternionAngleAxis)},
        {"NuvraEngine.Quaternion::INTERNAL_CALL_LookRotation", reinterpret_cast<const void*>(&QuaternionLookRotation)},
        {"NuvraEngine.Quaternion::INTERNAL_CALL_Slerp", reinterpret_cast<const void*>(&QuaternionSlerp)},
        {"NuvraEngine.Quaternion::INTERNAL_CALL_Lerp", reinterpret_cast<const void*>(&QuaternionLerp)},
        {"NuvraEngine.Quaternion::INTERNAL_CALL_Inverse", reinterpret_cast<const void*>(&QuaternionInverse)},
        {"NuvraEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad",
         reinterpret_cast<const void*>(&QuaternionToEulerRad)},
        {"NuvraEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
         reinterpret_cast<const void*>(&QuaternionFromEulerRad)},
        {"NuvraEngine.Matrix4x4::INTERNAL_CALL_Inverse", reinterpret_cast<const void*>(&MatrixInverse)},
        {"NuvraEngine.Matrix4x4::INTERNAL_CALL_Transpose", reinterpret_cast<const void*>(&MatrixTranspose)},
        {"NuvraEngine.Matrix4x4::INTERNAL_CALL_Invert", reinterpret_cast<const void*>(&MatrixInvert)},
        {"NuvraEngine.Matrix4x4::get_isIdentity", reinterpret_cast<const void*>(&MatrixIsIdentity)},
        {"NuvraEngine.Matrix4x4::INTERNAL_CALL_TRS", reinterpret_cast<const void*>(&MatrixTRS)},
        {"NuvraEngine.Matrix4x4::Ortho", reinterpret_cast<const void*>(&MatrixOrtho)},
        {"NuvraEngine.Matrix4x4::Perspective", reinterpret_cast<const void*>(&MatrixPerspective)},
        {"NuvraEngine.Bounds::INTERNAL_CALL_Internal_Contains", reinterpret_cast<const void*>(&BoundsContains)},
        {"NuvraEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance", reinterpret_cast<const void*>(&BoundsSqrDistance)},
        {"NuvraEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay",
         reinterpret_cast<const void*>(&BoundsIntersectRay)},
        {"NuvraEngine.Bounds::INTERNAL_CALL_Internal_GetClosestPoint",
         reinterpret_cast<const void*>(&BoundsClosestPoint)},
        {"NuvraEngine.Mathf::GammaToLinearSpace", reinterpret_cast<const void*>(&GammaToLinear)},
        {"NuvraEngine.Mathf::LinearToGammaSpace", reinterpret_cast<const void*>(&LinearToGamma)},
        {"NuvraEngine.LayerMask::LayerToName", reinterpret_cast<const void*>(&LayerToName)},
        {"NuvraEngine.LayerMask::NameToLayer", reinterpret_cast<const void*>(&NameToLayer)},
        {"NuvraEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_ClearInternal", reinterpret_cast<const void*>(&SHClear)},
        {"NuvraEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_AddAmbientLightInternal",
         reinterpret_cast<const void*>(&SHAddAmbient)},
        {"NuvraEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_AddDirectionalLightInternal",
         reinterpret_cast<const void*>(&SHAddDirectional)},
        {"NuvraEngine.Gradient::Init", reinterpret_cast<const void*>(&GradientInit)},
        {"NuvraEngine.Gradient::Cleanup", reinterpret_cast<const void*>(&GradientCleanup)},
        {"NuvraEngine.AnimationCurve::Init", reinterpret_cast<const void*>(&AnimationCurveInit)},
        {"NuvraEngine.AnimationCurve::Cleanup", reinterpret_cast<const void*>(&AnimationCurveCleanup)},
        {"NuvraEngine.Random::set_seed", reinterpret_cast<const void*>(&RandomSetSeed)},
        {"NuvraEngine.Random::Range", reinterpret_cast<const void*>(&ScriptRandomRange)},
        {"NuvraEngine.Random::RandomRangeInt", reinterpret_cast<const void*>(&ScriptRandomRangeInt)},
        {"NuvraEngine.Random::INTERNAL_get_insideUnitSphere", reinterpret_cast<const void*>(&RandomInsideUnitSphere)},
        {"NuvraEngine.Random::INTERNAL_get_onUnitSphere", reinterpret_cast<const void*>(&RandomOnUnitSphere)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
