// Third-order RGB spherical-harmonic lighting: 27 floats, the nine coefficients of red, then
// green, then blue (coefficient i of channel ch at 9·ch + i), stored pre-multiplied by the
// storage constants so that shaders evaluate them directly. Accumulates ambient, directional and
// first-order probe lighting and converts a linear-space expansion to gamma space. Plain value
// type: any thread may use it; nothing allocates, locks or fails.
#pragma once

struct ColorRGBAf;
struct Vector3f;
struct Vector4f;

class SphericalHarmonicsL2
{
public:
    enum
    {
        kCoefficientCount = 9,
        kChannelCount = 3,
        kFloatCount = kCoefficientCount * kChannelCount
    };

    float& Get(int channel, int coefficient) { return m_Coefficients[channel * kCoefficientCount + coefficient]; }
    float Get(int channel, int coefficient) const { return m_Coefficients[channel * kCoefficientCount + coefficient]; }
    float& operator[](int index) { return m_Coefficients[index]; }
    float operator[](int index) const { return m_Coefficients[index]; }
    float* GetPtr() { return m_Coefficients; }
    const float* GetPtr() const { return m_Coefficients; }

    // All 27 floats 0.
    void Clear();
    void Add(const SphericalHarmonicsL2& other);
    // this += other·weight.
    void AddWeighted(const SphericalHarmonicsL2& other, float weight);
    // Adds r, g, b to coefficient 0 of the three channels (alpha is ignored).
    void AddAmbientLight(const ColorRGBAf& color);
    // Adds the cosine-convolved projection of a directional light of the given colour (alpha
    // ignored) shining from `direction`. The direction is not normalised: its length scales the
    // first-order terms linearly and the second-order terms quadratically.
    void AddDirectionalLight(const Vector3f& direction, const ColorRGBAf& color);
    // data holds three vectors (red, green, blue) of (constant, x, y, z) terms; their
    // expansion times weight is added.
    void AddFirstOrder(const Vector4f data[3], float weight);

private:
    float m_Coefficients[kFloatCount];
};

// Approximates the gamma curve on a linear-space expansion, in place, by a cubic polynomial
// evaluated with spherical-harmonic products.
void ConvertSHToGammaSpace(SphericalHarmonicsL2& sh);
