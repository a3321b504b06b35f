/*
 * Implements the gradient handle and the arithmetic on 27 spherical harmonics coefficients. A
 * Gradient calls the engine once when constructed and once when finalised. The coefficient methods
 * view the named fields as one float array starting at shr0, so indexing, hashing, scaling, adding
 * and comparing are plain loops in storage order. Light and clear requests pass from the public
 * method through the Internal one and the INTERNAL_CALL forwarder to the engine, which receives a
 * pointer to the object being changed.
 */
#include "engine/scripting/api/math/SphericalHarmonics.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/math/internal/MathSupport.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"

namespace NuvraEngine
{
namespace
{
using Rendering::SphericalHarmonicsL2;

// Both gradient calls take the managed object itself, not the native pointer stored in it.
InternalCall<void(Gradient*)> s_GradientInit{"NuvraEngine.Gradient::Init()"};
InternalCall<void(Gradient*)> s_GradientCleanup{"NuvraEngine.Gradient::Cleanup()"};
// Adjacent literals are joined into one string, so a break may fall anywhere, but no space may
// slip in at a seam.
InternalCall<void(SphericalHarmonicsL2*)> s_SHClear{
    "NuvraEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_ClearInternal(NuvraEngine.Rendering."
    "SphericalHarmonicsL2&)"};
InternalCall<void(Color*, SphericalHarmonicsL2*)> s_SHAddAmbient{
    "NuvraEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_AddAmbientLightInternal(NuvraEngine.Color&,"
    "NuvraEngine.Rendering.SphericalHarmonicsL2&)"};
InternalCall<void(Vector3*, Color*, SphericalHarmonicsL2*)> s_SHAddDirectional{
    "NuvraEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_AddDirectionalLightInternal(NuvraEngine."
    "Vector3&,NuvraEngine.Color&,NuvraEngine.Rendering.SphericalHarmonicsL2&)"};

constexpr int32_t kSHFloatCount = 27;
// The loops below step through the struct as bare floats, which needs 27 of them with no padding.
// Adding a field without adjusting the count stops the build here.
static_assert(sizeof(SphericalHarmonicsL2) == kSHFloatCount * sizeof(float), "27 packed floats");

// Depends on shr0 being declared first and on the red, green, blue field order; reordering the
// fields would change what every index means.
float* Coefficients(SphericalHarmonicsL2& sh)
{
    return &sh.shr0;
}
const float* Coefficients(const SphericalHarmonicsL2& sh)
{
    return &sh.shr0;
}
// Only the combined index is tested. Channel 1 with coefficient 4 gives 13, which is shg4; channel
// 0 with coefficient 9 gives 9 and so reaches shg0; channel 3 with coefficient 0 gives 27 and
// throws.
int32_t CheckedSHIndex(int32_t rgb, int32_t coefficient)
{
    const int32_t index = rgb * 9 + coefficient;
    if (index < 0 || index >= kSHFloatCount)
        Runtime::ThrowIndexOutOfRange("Invalid index!");
    return index;
}
} // namespace

// m_Ptr already holds its null initialiser when this body runs, so a value stored by the engine is
// not overwritten afterwards.
Gradient::Gradient()
{
    s_GradientInit(this);
}

// C++ has no finally, so the base finaliser is called on both paths: in the handler before
// rethrowing, and after the block on success. The second call stands outside the try so that an
// exception from the base finaliser can't make it run twice.
void Gradient::Finalize()
{
    try
    {
        s_GradientCleanup(this);
    }
    catch (...)
    {
        System::Object::Finalize();
        throw;
    }
    System::Object::Finalize();
}

void Gradient::RegisterClass(Runtime::ClassBuilder<Gradient>& builder)
{
    builder.Field("m_Ptr", &Gradient::m_Ptr, Runtime::kFieldPublic);
}

void GradientColorKey::RegisterClass(Runtime::ClassBuilder<GradientColorKey>& builder)
{
    builder.Field("color", &GradientColorKey::color, Runtime::kFieldPublic);
    builder.Field("time", &GradientColorKey::time, Runtime::kFieldPublic);
}

void GradientAlphaKey::RegisterClass(Runtime::ClassBuilder<GradientAlphaKey>& builder)
{
    builder.Field("alpha", &GradientAlphaKey::alpha, Runtime::kFieldPublic);
    builder.Field("time", &GradientAlphaKey::time, Runtime::kFieldPublic);
}

namespace Rendering
{
float SphericalHarmonicsL2::Get(int32_t rgb, int32_t coefficient) const
{
    return Coefficients(*this)[CheckedSHIndex(rgb, coefficient)];
}

// The index is checked before the store, so a call that throws leaves the coefficients unchanged.
void SphericalHarmonicsL2::Set(int32_t rgb, int32_t coefficient, float value)
{
    Coefficients(*this)[CheckedSHIndex(rgb, coefficient)] = value;
}

void SphericalHarmonicsL2::INTERNAL_CALL_ClearInternal(SphericalHarmonicsL2* sh)
{
    s_SHClear(sh);
}
void SphericalHarmonicsL2::INTERNAL_CALL_AddAmbientLightInternal(Color* color, SphericalHarmonicsL2* sh)
{
    s_SHAddAmbient(color, sh);
}
void SphericalHarmonicsL2::INTERNAL_CALL_AddDirectionalLightInternal(Vector3* direction, Color* color,
                                                                       SphericalHarmonicsL2* sh)
{
    s_SHAddDirectional(direction, color, sh);
}
void SphericalHarmonicsL2::ClearInternal(SphericalHarmonicsL2& sh)
{
    INTERNAL_CALL_ClearInternal(&sh);
}
// Only the colour is copied to get a mutable pointer. sh is passed by its own address because it
// receives the result; a copy would lose it.
void SphericalHarmonicsL2::AddAmbientLightInternal(const Color& color, SphericalHarmonicsL2& sh)
{
    Color copy = color;
    INTERNAL_CALL_AddAmbientLightInternal(&copy, &sh);
}
void SphericalHarmonicsL2::AddDirectionalLightInternal(const Vector3& direction, const Color& color,
                                                       SphericalHarmonicsL2& sh)
{
    Vector3 d = direction;
    Color c = color;
    INTERNAL_CALL_AddDirectionalLightInternal(&d, &c, &sh);
}

void SphericalHarmonicsL2::Clear()
{
    ClearInternal(*this);
}
void SphericalHarmonicsL2::AddAmbientLight(const Color& color)
{
    AddAmbientLightInternal(color, *this);
}
// The colour is multiplied by twice the intensity before the engine sees it: 0.5 gives a factor of
// 1, and 1 gives a factor of 2. Callers of AddDirectionalLightInternal get no such doubling.
void SphericalHarmonicsL2::AddDirectionalLight(const Vector3& direction, const Color& color, float intensity)
{
    AddDirectionalLightInternal(direction, color * (intensity + intensity), *this);
}

// Computed unsigned because signed overflow is undefined in C++, while unsigned arithmetic wraps.
// If the first two coefficients are 0.0, h goes from 17 to 391 and then to 8993. The loop order is
// part of the result, so the same values in other positions generally hash differently.
int32_t SphericalHarmonicsL2::GetHashCode() const
{
    uint32_t h = 17;
    const float* c = Coefficients(*this);
    for (int32_t i = 0; i < kSHFloatCount; ++i)
        h = h * 23u + static_cast<uint32_t>(FloatBits(c[i]));
    return static_cast<int32_t>(h);
}

// The null test comes first, so an object without a value of this type gives false and is never
// dereferenced.
bool SphericalHarmonicsL2::Equals(System::Object* other) const
{
    const SphericalHarmonicsL2* value = BoxedValueOf<SphericalHarmonicsL2>(other);
    return value != nullptr && *this == *value;
}

SphericalHarmonicsL2 operator*(const SphericalHarmonicsL2& sh, float f)
{
    SphericalHarmonicsL2 result = sh;
    float* c = Coefficients(result);
    for (int32_t i = 0; i < kSHFloatCount; ++i)
        c[i] *= f;
    return result;
}

// The sum is built in a copy of a, so neither operand changes and both may be the same object: sh
// + sh doubles each coefficient.
SphericalHarmonicsL2 operator+(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b)
{
    SphericalHarmonicsL2 result = a;
    float* c = Coefficients(result);
    const float* other = Coefficients(b);
    for (int32_t i = 0; i < kSHFloatCount; ++i)
        c[i] += other[i];
    return result;
}

// Exact comparison with no tolerance, ending at the first difference; 0.0 and -0.0 count as equal.
bool operator==(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b)
{
    const float* x = Coefficients(a);
    const float* y = Coefficients(b);
    for (int32_t i = 0; i < kSHFloatCount; ++i)
    {
        if (!(x[i] == y[i]))
            return false;
    }
    return true;
}

// The fields are public in C++ but registered as private, so the managed class presents them as
// its own internals. They are listed in storage order, red, green, then blue.
void SphericalHarmonicsL2::RegisterClass(Runtime::ClassBuilder<SphericalHarmonicsL2>& builder)
{
    builder.Field("shr0", &SphericalHarmonicsL2::shr0, Runtime::kFieldPrivate);
    builder.Field("shr1", &SphericalHarmonicsL2::shr1, Runtime::kFieldPrivate);
    builder.Field("shr2", &SphericalHarmonicsL2::shr2, Runtime::kFieldPrivate);
    builder.Field("shr3", &SphericalHarmonicsL2::shr3, Runtime::kFieldPrivate);
    builder.Field("shr4", &SphericalHarmonicsL2::shr4, Runtime::kFieldPrivate);
    builder.Field("shr5", &SphericalHarmonicsL2::shr5, Runtime::kFieldPrivate);
    builder.Field("shr6", &SphericalHarmonicsL2::shr6, Runtime::kFieldPrivate);
    builder.Field("shr7", &SphericalHarmonicsL2::shr7, Runtime::kFieldPrivate);
    builder.Field("shr8", &SphericalHarmonicsL2::shr8, Runtime::kFieldPrivate);
    builder.Field("shg0", &SphericalHarmonicsL2::shg0, Runtime::kFieldPrivate);
    builder.Field("shg1", &SphericalHarmonicsL2::shg1, Runtime::kFieldPrivate);
    builder.Field("shg2", &SphericalHarmonicsL2::shg2, Runtime::kFieldPrivate);
    builder.Field("shg3", &SphericalHarmonicsL2::shg3, Runtime::kFieldPrivate);
    builder.Field("shg4", &SphericalHarmonicsL2::shg4, Runtime::kFieldPrivate);
    builder.Field("shg5", &SphericalHarmonicsL2::shg5, Runtime::kFieldPrivate);
    builder.Field("shg6", &SphericalHarmonicsL2::shg6, Runtime::kFieldPrivate);
    builder.Field("shg7", &SphericalHarmonicsL2::shg7, Runtime::kFieldPrivate);
    builder.Field("shg8", &SphericalHarmonicsL2::shg8, Runtime::kFieldPrivate);
    builder.Field("shb0", &SphericalHarmonicsL2::shb0, Runtime::kFieldPrivate);
    builder.Field("shb1", &SphericalHarmonicsL2::shb1, Runtime::kFieldPrivate);
    builder.Field("shb2", &SphericalHarmonicsL2::shb2, Runtime::kFieldPrivate);
    builder.Field("shb3", &SphericalHarmonicsL2::shb3, Runtime::kFieldPrivate);
    builder.Field("shb4", &SphericalHarmonicsL2::shb4, Runtime::kFieldPrivate);
    builder.Field("shb5", &SphericalHarmonicsL2::shb5, Runtime::kFieldPrivate);
    builder.Field("shb6", &SphericalHarmonicsL2::shb6, Runtime::kFieldPrivate);
    builder.Field("shb7", &SphericalHarmonicsL2::shb7, Runtime::kFieldPrivate);
    builder.Field("shb8", &SphericalHarmonicsL2::shb8, Runtime::kFieldPrivate);
}
} // namespace Rendering
} // namespace NuvraEngine
