// Colours, rectangles, boxes, rays, planes and layer masks.
#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Mathf.h"
#include "engine/scripting/api/math/internal/MathSupport.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace NuvraEngine
{
namespace
{
// Each handle pairs a C++ call type with the managed signature that names the engine function. The
// compiler can't check the string against the type, so a changed parameter has to be changed in
// both. Arguments marked & in the signature travel as pointers.
InternalCall<int32_t(Bounds*, Vector3*)> s_BoundsContains{
    "NuvraEngine.Bounds::INTERNAL_CALL_Internal_Contains(NuvraEngine.Bounds&,NuvraEngine.Vector3&)"};
InternalCall<float(Bounds*, Vector3*)> s_BoundsSqrDistance{
    "NuvraEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance(NuvraEngine.Bounds&,NuvraEngine.Vector3&)"};
// The ray comes first here and the box second, unlike the other Bounds calls, which take the box
// first.
InternalCall<int32_t(Ray*, Bounds*, float*)> s_BoundsIntersectRay{
    "NuvraEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay(NuvraEngine.Ray&,NuvraEngine.Bounds&,System.Single&)"};
InternalCall<Vector3(Bounds*, Vector3*)> s_BoundsClosestPoint{
    "NuvraEngine.Bounds::INTERNAL_CALL_Internal_GetClosestPoint(NuvraEngine.Bounds&,NuvraEngine.Vector3&)"};
InternalCall<System::String*(int32_t)> s_LayerToName{"NuvraEngine.LayerMask::LayerToName(System.Int32)"};
InternalCall<int32_t(System::String*)> s_NameToLayer{"NuvraEngine.LayerMask::NameToLayer(System.String)"};

uint8_t ColorByte(float value)
{
    // Negative input has to leave here, because the narrowing cast below would wrap it: -1 would
    // become -255 and be stored as 1.
    if (value < 0.0f)
        return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(Mathf::Min(value, 1.0f) * 255.0f));
}
} // namespace

Color Color::Lerp(const Color& a, const Color& b, float t)
{
    // With t clamped the result stays between the two colours: 1.5 gives the same colour as 1.
    // Alpha is blended like the other channels.
    t = Mathf::Clamp01(t);
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::linear() const
{
    // Alpha is copied as it is; the transfer curve applies to the three colour channels.
    return Color{Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const
{
    return Color{Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

float Color::maxColorComponent() const
{
    // Alpha takes no part: (0.2, 0.7, 0.4, 1) gives 0.7.
    return Mathf::Max(Mathf::Max(r, g), b);
}

bool Color::Equals(System::Object* other) const
{
    // The lookup yields null for a null argument or a box of another type such as Color32, so
    // those compare unequal instead of raising.
    const Color* value = BoxedValueOf<Color>(other);
    return value != nullptr && FloatEquals(r, value->r) && FloatEquals(g, value->g) && FloatEquals(b, value->b) &&
           FloatEquals(a, value->a);
}

void Color::RegisterClass(Runtime::ClassBuilder<Color>& builder)
{
    builder.Field("r", &Color::r, Runtime::kFieldPublic);
    builder.Field("g", &Color::g, Runtime::kFieldPublic);
    builder.Field("b", &Color::b, Runtime::kFieldPublic);
    builder.Field("a", &Color::a, Runtime::kFieldPublic);
}

Color32 Color32::FromColor(const Color& c)
{
    return Color32{ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
}

void Color32::RegisterClass(Runtime::ClassBuilder<Color32>& builder)
{
    builder.Field("r", &Color32::r, Runtime::kFieldPublic);
    builder.Field("g", &Color32::g, Runtime::kFieldPublic);
    builder.Field("b", &Color32::b, Runtime::kFieldPublic);
    builder.Field("a", &Color32::a, Runtime::kFieldPublic);
}

bool Rect::Equals(System::Object* other) const
{
    const Rect* value = BoxedValueOf<Rect>(other);
    return value != nullptr && FloatEquals(x, value->x) && FloatEquals(y, value->y) &&
           FloatEquals(width, value->width) && FloatEquals(height, value->height);
}

void Rect::RegisterClass(Runtime::ClassBuilder<Rect>& builder)
{
    // The runtime is given these strings, which differ from the C++ member names. Renaming a C++
    // member must leave its string alone.
    builder.Field("m_XMin", &Rect::x, Runtime::kFieldPrivate);
    builder.Field("m_YMin", &Rect::y, Runtime::kFieldPrivate);
    builder.Field("m_Width", &Rect::width, Runtime::kFieldPrivate);
    builder.Field("m_Height", &Rect::height, Runtime::kFieldPrivate);
}

bool Bounds::Contains(const Vector3& point) const
{
    // The engine call takes non-const pointers while this method is const with a const argument.
    // Local copies supply the addresses and keep the caller's box and point out of the engine's
    // reach.
    Bounds self = *this;
    Vector3 p = point;
    return s_BoundsContains(&self, &p) != 0;
}

float Bounds::SqrDistance(const Vector3& point) const
{
    Bounds self = *this;
    Vector3 p = point;
    return s_BoundsSqrDistance(&self, &p);
}

bool Bounds::IntersectRay(const Ray& ray) const
{
    // The engine call needs somewhere to put the distance, so it is received here and dropped.
    float ignored = 0.0f;
    return IntersectRay(ray, ignored);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const
{
    Ray r = ray;
    Bounds self = *this;
    // The engine gets the address of the caller's variable. Nothing here resets it on a miss, so
    // the distance has a meaning for callers when the result is true.
    return s_BoundsIntersectRay(&r, &self, &distance) != 0;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const
{
    Bounds self = *this;
    Vector3 p = point;
    return s_BoundsClosestPoint(&self, &p);
}

bool Bounds::Equals(System::Object* other) const
{
    const Bounds* value = BoxedValueOf<Bounds>(other);
    if (value == nullptr)
        return false;
    return FloatEquals(center.x, value->center.x) && FloatEquals(center.y, value->center.y) &&
           FloatEquals(center.z, value->center.z) && FloatEquals(extents.x, value->extents.x) &&
           FloatEquals(extents.y, value->extents.y) && FloatEquals(extents.z, value->extents.z);
}

void Bounds::RegisterClass(Runtime::ClassBuilder<Bounds>& builder)
{
    builder.Field("m_Center", &Bounds::center, Runtime::kFieldPrivate);
    builder.Field("m_Extents", &Bounds::extents, Runtime::kFieldPrivate);
}

void Ray::RegisterClass(Runtime::ClassBuilder<Ray>& builder)
{
    builder.Field("m_Origin", &Ray::origin, Runtime::kFieldPrivate);
    builder.Field("m_Direction", &Ray::direction, Runtime::kFieldPrivate);
}

// Solves Dot(origin + t * direction, normal) + distance = 0 for t. With normal (0, 1, 0), distance
// 0 and origin (0, 5, 0), direction (0, -1, 0) gives v = -1 and enter = 5, a hit. Direction (0, 1,
// 0) gives enter = -5, a miss.
bool Plane::Raycast(const Ray& ray, float& enter) const
{
    const float v = Vector3::Dot(ray.direction, normal);
    // A ray parallel to the plane has v near zero and must leave before the division below. This
    // holds even for a ray that lies in the plane.
    if (Mathf::Approximately(v, 0.0f))
    {
        enter = 0.0f;
        return false;
    }
    enter = (-Vector3::Dot(ray.origin, normal) - distance) / v;
    // A miss behind the origin still leaves the negative value in enter, and an origin exactly on
    // the plane gives 0 and false. The value counts in lengths of the direction vector, so it is a
    // world distance when that has length 1.
    return enter > 0.0f;
}

void Plane::RegisterClass(Runtime::ClassBuilder<Plane>& builder)
{
    builder.Field("m_Normal", &Plane::normal, Runtime::kFieldPrivate);
    builder.Field("m_Distance", &Plane::distance, Runtime::kFieldPrivate);
}

System::String* LayerMask::LayerToName(int32_t layer)
{
    return s_LayerToName(layer);
}

int32_t LayerMask::NameToLayer(System::String* name)
{
    return s_NameToLayer(name);
}

int32_t LayerMask::GetMask(System::ArrayOf<System::String*>* names)
{
    if (names == nullptr)
        Runtime::ThrowNullReference();
    // Each layer number becomes one bit, so layers 8 and 10 give 256 + 1024 = 1280. Repeated names
    // set the same bit again, and an empty array gives 0. Building the mask unsigned lets bit 31
    // be set without signed overflow.
    uint32_t mask = 0;
    for (int32_t i = 0; i < names->GetLength(); ++i)
    {
        const int32_t layer = NameToLayer(names->At(i));
        if (layer != 0)
            mask |= 1u << (layer & 31);
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::RegisterClass(Runtime::ClassBuilder<LayerMask>& builder)
{
    builder.Field("m_Mask", &LayerMask::m_Mask, Runtime::kFieldPrivate);
}
} // namespace NuvraEngine
