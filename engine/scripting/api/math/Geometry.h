// NuvraEngine.Rect (x, y, width, height; (x, y) the minimum corner, negative sizes kept; `==`
// exact), NuvraEngine.Bounds (center, extents: half the size), NuvraEngine.Ray (origin, normalised
// direction), NuvraEngine.Plane (normal, distance) and NuvraEngine.LayerMask (one int, bit n is
// layer n). Edge tests and arithmetic are computed here; the box's containment, squared
// distance, ray test and closest point and the layer-name lookups are internal calls. Plain
// values; the layer-name calls belong on the main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

namespace NuvraEngine
{
struct Rect
{
    float x;
    float y;
    float width;
    float height;

    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax)
    {
        return Rect{xmin, ymin, xmax - xmin, ymax - ymin};
    }
    Vector2 position() const { return Vector2{x, y}; }
    Vector2 center() const { return Vector2{x + width * 0.5f, y + height * 0.5f}; }
    Vector2 min() const { return Vector2{x, y}; }
    Vector2 max() const { return Vector2{x + width, y + height}; }
    Vector2 size() const { return Vector2{width, height}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Moves the edge and keeps the opposite one.
    void set_xMin(float value)
    {
        width = (width + x) - value;
        x = value;
    }
    void set_yMin(float value)
    {
        height = (height + y) - value;
        y = value;
    }
    void set_xMax(float value) { width = value - x; }
    void set_yMax(float value) { height = value - y; }
    bool Contains(const Vector2& p) const { return x <= p.x && p.x < x + width && y <= p.y && p.y < y + height; }
    bool Contains(const Vector3& p) const { return Contains(Vector2{p.x, p.y}); }
    bool Overlaps(const Rect& o) const
    {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    int32_t GetHashCode() const
    {
        return FloatBits(x) ^ (FloatBits(width) << 2) ^ (FloatBits(y) >> 2) ^ (FloatBits(height) >> 1);
    }
    bool Equals(System::Object* other) const;
    System::String* ToString() const;

    static void RegisterClass(Runtime::ClassBuilder<Rect>& builder);
};

inline bool operator==(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline bool operator!=(const Rect& a, const Rect& b)
{
    return !(a == b);
}

struct Ray
{
    Vector3 origin;
    Vector3 direction;

    static Ray Make(const Vector3& origin, const Vector3& direction) { return Ray{origin, Vector3::Normalize(direction)}; }
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    System::String* ToString() const;

    static void RegisterClass(Runtime::ClassBuilder<Ray>& builder);
};

struct Bounds
{
    Vector3 center;
    Vector3 extents;

    static Bounds Make(const Vector3& center, const Vector3& size) { return Bounds{center, size * 0.5f}; }
    Vector3 size() const { return extents * 2.0f; }
    void set_size(const Vector3& value) { extents = value * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void set_min(const Vector3& value) { SetMinMax(value, max()); }
    void set_max(const Vector3& value) { SetMinMax(min(), value); }
    void SetMinMax(const Vector3& min, const Vector3& max)
    {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& bounds)
    {
        Encapsulate(bounds.center - bounds.extents);
        Encapsulate(bounds.center + bounds.extents);
    }
    void Expand(float amount)
    {
        const float half = amount * 0.5f;
        extents = extents + Vector3{half, half, half};
    }
    void Expand(const Vector3& amount) { extents = extents + amount * 0.5f; }
    // Touching boxes intersect.
    bool Intersects(const Bounds& o) const
    {
        const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
    }
    bool Contains(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;
    bool IntersectRay(const Ray& ray) const;
    bool IntersectRay(const Ray& ray, float& distance) const;
    Vector3 ClosestPoint(const Vector3& point) const;
    int32_t GetHashCode() const { return center.GetHashCode() ^ (extents.GetHashCode() << 2); }
    bool Equals(System::Object* other) const;
    System::String* ToString() const;
    System::String* ToString(System::String* format) const;

    static void RegisterClass(Runtime::ClassBuilder<Bounds>& builder);
};

inline bool operator==(const Bounds& a, const Bounds& b)
{
    return a.center == b.center && a.extents == b.extents;
}
inline bool operator!=(const Bounds& a, const Bounds& b)
{
    return !(a == b);
}

struct Plane
{
    Vector3 normal;
    float distance;

    // The distance uses inNormal before it is normalised.
    static Plane Make(const Vector3& inNormal, const Vector3& inPoint)
    {
        return Plane{Vector3::Normalize(inNormal), -Vector3::Dot(inNormal, inPoint)};
    }
    bool Raycast(const Ray& ray, float& enter) const;

    static void RegisterClass(Runtime::ClassBuilder<Plane>& builder);
};

struct LayerMask
{
    int32_t m_Mask;

    int32_t value() const { return m_Mask; }
    void set_value(int32_t mask) { m_Mask = mask; }
    static System::String* LayerToName(int32_t layer);
    // -1 when no layer has the name.
    static int32_t NameToLayer(System::String* name);
    // NullReferenceException for a null array; an unknown name sets bit 31.
    static int32_t GetMask(System::ArrayOf<System::String*>* names);

    static void RegisterClass(Runtime::ClassBuilder<LayerMask>& builder);
};
} // namespace NuvraEngine
