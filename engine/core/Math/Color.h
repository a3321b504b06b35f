// Colour value types and helpers: `ColorRGBAf` (four floats, red, green, blue, alpha, nominally
// 0 to 1) and `ColorRGBA32` (four 8-bit channels in memory order r, g, b, a: r is the lowest byte
// of the little-endian word). The conversions between them, the gamma-to-linear conversion of
// colour values authored in gamma space, the parser for colour text of rich-text markup (named
// colours and hexadecimal forms) and the query of the project's active colour space.
//
// Plain values and pure functions: any thread may use them, except `GetActiveColorSpace`, which
// reads the loaded settings and is called on the main thread.
#pragma once

#include <cstdint>

struct ColorRGBAf
{
    float r, g, b, a;

    ColorRGBAf() = default;
    constexpr ColorRGBAf(float inR, float inG, float inB, float inA = 1.0f) : r(inR), g(inG), b(inB), a(inA) {}

    bool operator==(const ColorRGBAf& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ColorRGBAf& c) const { return !(*this == c); }

    ColorRGBAf& operator+=(const ColorRGBAf& c) { r += c.r; g += c.g; b += c.b; a += c.a; return *this; }
    ColorRGBAf& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }
};

inline ColorRGBAf operator+(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a); }
inline ColorRGBAf operator-(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a); }
// Channel-wise product.
inline ColorRGBAf operator*(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }
inline ColorRGBAf operator*(const ColorRGBAf& c, float s) { return ColorRGBAf(c.r * s, c.g * s, c.b * s, c.a * s); }
inline ColorRGBAf operator*(float s, const ColorRGBAf& c) { return c * s; }

struct ColorRGBA32
{
    uint8_t r, g, b, a;

    ColorRGBA32() = default;
    constexpr ColorRGBA32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}
    // Each channel rounded from [0, 1] (values outside are limited to it; NaN gives 0).
    explicit ColorRGBA32(const ColorRGBAf& c);

    // The little-endian word value: r | g << 8 | b << 16 | a << 24.
    static constexpr ColorRGBA32 FromUInt32(uint32_t word)
    {
        return ColorRGBA32(static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                           static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24));
    }
    constexpr uint32_t GetUInt32() const
    {
        return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
    }

    // Each channel divided by 255.
    ColorRGBAf ToColorRGBAf() const;

    bool operator==(const ColorRGBA32& c) const { return GetUInt32() == c.GetUInt32(); }
    bool operator!=(const ColorRGBA32& c) const { return !(*this == c); }
};
static_assert(sizeof(ColorRGBA32) == 4, "ColorRGBA32 is one 32-bit word");

// One channel from gamma to linear space (single precision): v <= 0.04045 gives v / 12.92,
// 0.04045 < v < 1 gives ((v + 0.055) / 1.055)^2.4, v >= 1 gives v^2.2.
float GammaToLinearSpace(float value);
// Red, green and blue converted as above; alpha unchanged.
ColorRGBAf GammaToLinearSpace(const ColorRGBAf& color);
// One channel from linear to gamma space: v <= 0 gives 0, v <= 0.0031308 gives v * 12.92,
// v < 1 gives 1.055 * v^0.41666 - 0.055 (the stored exponent, not 1 / 2.4), v >= 1 gives
// v^0.45454547.
float LinearToGammaSpace(float value);
// Red, green and blue converted as above; alpha unchanged.
ColorRGBAf LinearToGammaSpace(const ColorRGBAf& color);

// Parses colour text into out: a named colour ("red", "cyan" ..., ASCII case ignored) or "#RGB",
// "#RGBA", "#RRGGBB", "#RRGGBBAA" (forms without alpha give alpha 255). Answers false for
// anything else; out is opaque white whenever the answer is false.
bool ParseColorString(const char* text, ColorRGBA32& out);

// Colour-space values of `GetActiveColorSpace`.
enum ColorSpace : int
{
    kUninitializedColorSpace = -1,
    kGammaColorSpace = 0,
    kLinearColorSpace = 1,
};

// The project's effective colour space: -1 while no player settings are loaded, else 0 (gamma)
// or 1 (linear). The answer is an installed query's (tests install one; null removes it), else
// the loaded player settings' own (`Nuvra::GetActiveColorSpace` answers alike).
int GetActiveColorSpace();
using ActiveColorSpaceQuery = int (*)();
void SetActiveColorSpaceQuery(ActiveColorSpaceQuery query);
