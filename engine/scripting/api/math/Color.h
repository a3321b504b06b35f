// NuvraEngine.Color (four floats r, g, b, a; nominal 0..1, not enforced) and NuvraEngine.Color32
// (four bytes): the scripts' colours. Arithmetic and conversions are computed here; `linear` and
// `gamma` go through Mathf's colour-space internal calls. `==` is the Vector4 tolerance rule.
// Plain values; any thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

namespace NuvraEngine
{
struct Color
{
    float r;
    float g;
    float b;
    float a;

    static Color red() { return Color{1.0f, 0.0f, 0.0f, 1.0f}; }
    static Color green() { return Color{0.0f, 1.0f, 0.0f, 1.0f}; }
    static Color blue() { return Color{0.0f, 0.0f, 1.0f, 1.0f}; }
    static Color white() { return Color{1.0f, 1.0f, 1.0f, 1.0f}; }
    static Color black() { return Color{0.0f, 0.0f, 0.0f, 1.0f}; }
    static Color clear() { return Color{0.0f, 0.0f, 0.0f, 0.0f}; }
    static Color yellow() { return Color{1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static Color cyan() { return Color{0.0f, 1.0f, 1.0f, 1.0f}; }
    static Color magenta() { return Color{1.0f, 0.0f, 1.0f, 1.0f}; }
    static Color gray() { return Color{0.5f, 0.5f, 0.5f, 1.0f}; }
    static Color grey() { return gray(); }

    static Color Lerp(const Color& a, const Color& b, float t);
    float grayscale() const { return (0.299f * r + 0.587f * g) + 0.114f * b; }
    Color linear() const;
    Color gamma() const;
    float maxColorComponent() const;
    Vector4 ToVector4() const { return Vector4{r, g, b, a}; }
    static Color FromVector4(const Vector4& v) { return Color{v.x, v.y, v.z, v.w}; }
    int32_t GetHashCode() const { return ToVector4().GetHashCode(); }
    bool Equals(System::Object* other) const;
    System::String* ToString() const;

    static void RegisterClass(Runtime::ClassBuilder<Color>& builder);
};

inline Color operator+(const Color& a, const Color& b)
{
    return Color{a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color operator-(const Color& a, const Color& b)
{
    return Color{a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color operator*(const Color& a, const Color& b)
{
    return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
inline Color operator*(const Color& c, float d)
{
    return Color{c.r * d, c.g * d, c.b * d, c.a * d};
}
inline Color operator/(const Color& c, float d)
{
    return Color{c.r / d, c.g / d, c.b / d, c.a / d};
}
inline bool operator==(const Color& a, const Color& b)
{
    return a.ToVector4() == b.ToVector4();
}
inline bool operator!=(const Color& a, const Color& b)
{
    return !(a == b);
}

struct Color32
{
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;

    // Per component: 0 below 0, else the truncated min(value, 1)·255.
    static Color32 FromColor(const Color& c);
    Color ToColor() const { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    System::String* ToString() const;
    // The generic collections' equality (List.IndexOf ...): the value type's field-wise Equals.
    bool Equals(const Color32& other) const { return r == other.r && g == other.g && b == other.b && a == other.a; }

    static void RegisterClass(Runtime::ClassBuilder<Color32>& builder);
};
} // namespace NuvraEngine
