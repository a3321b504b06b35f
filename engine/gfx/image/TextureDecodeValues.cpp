/*
 * Chooses the shader constants for a lightmap format and colour space. The intensity variant folds
 * a brightness factor into the multiplier and falls back to the plain function for formats it does
 * not scale.
 */
#include "engine/gfx/image/TextureDecodeValues.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector4f.h"

namespace
{
// 5^2.2 in single precision.
constexpr float kRGBMLinearMultiplier = 34.493244f;
constexpr float kDecodeExponent = 0.01f;
} // namespace

Vector4f GetTextureDecodeValues(int lightmapFormat, bool linear)
{
    switch (lightmapFormat)
    {
    case 1:
    case 7: return Vector4f(2.0f, kDecodeExponent, 0.0f, 0.0f);
    case 2:
    // The linear multiplier is the gamma-space 5 raised to 2.2, paired with the same exponent for
    // the encoded value.
    case 5: return linear ? Vector4f(kRGBMLinearMultiplier, 2.2f, 0.0f, 0.0f) : Vector4f(5.0f, 1.0f, 0.0f, 0.0f);
    case 4: return Vector4f(2.0f, kDecodeExponent, -1.0f, 0.0f);
    default: return Vector4f(1.0f, kDecodeExponent, 0.0f, 0.0f);
    }
}

Vector4f GetTextureDecodeValuesWithIntensity(int lightmapFormat, bool linear, float intensity)
{
    switch (lightmapFormat)
    {
    case 0:
        return Vector4f(linear ? GammaToLinearSpace(intensity) : intensity, kDecodeExponent, 0.0f, 0.0f);
    case 1:
    case 7: return Vector4f(2.0f * intensity, kDecodeExponent, 0.0f, 0.0f);
    case 2:
    case 5:
        // Intensity is a gamma-space value, so it is converted before scaling a linear multiplier.
        return linear ? Vector4f(kRGBMLinearMultiplier * GammaToLinearSpace(intensity), 2.2f, 0.0f, 0.0f)
                      : Vector4f(5.0f * intensity, 1.0f, 0.0f, 0.0f);
    // Format 4 also ends here, so its intensity is ignored.
    default: return GetTextureDecodeValues(lightmapFormat, linear);
    }
}
