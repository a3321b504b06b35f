#include "engine/core/Math/SphericalHarmonicsL2.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"

namespace
{
// Basis normalisation times the cosine-lobe convolution, with the basis signs.
const float kStorage[9] = {
    0.28209478f, -0.32573497f, 0.32573497f, -0.32573497f, 0.27313709f,
    -0.27313709f, 0.078847893f, -0.27313709f, 0.13656854f};
const float kDirectionalNormalization = 2.956793f;  // 16π/17

// The nine basis polynomials of an unnormalised direction.
void EvaluateBasis(const Vector3f& d, float basis[9])
{
    basis[0] = 0.2820948f;
    basis[1] = -0.48860252f * d.y;
    basis[2] = 0.48860252f * d.z;
    basis[3] = -0.48860252f * d.x;
    basis[4] = 1.0925485f * d.x * d.y;
    basis[5] = -1.0925485f * d.y * d.z;
    basis[6] = 0.94617468f * (d.z * d.z - 0.33333334f);
    basis[7] = -1.0925485f * d.x * d.z;
    basis[8] = 0.54627424f * (d.x * d.x - d.y * d.y);
}

// Magnitudes of the nonzero integrals of Yi·Yj·Yk over the unit sphere.
constexpr float kT0 = 0.2820948f;
constexpr float kT1 = 0.12615663f;
constexpr float kT2 = 0.21850969f;
constexpr float kT3 = 0.25231326f;
constexpr float kT4 = 0.18022375f;
constexpr float kT5 = 0.15607835f;
constexpr float kT6 = 0.09011187f;

struct TripleProduct
{
    int i, j, k;
    float value;
};

// Every nonzero ∫Yi·Yj·Yk with i <= j, in the signs of the basis above.
constexpr TripleProduct kTripleProducts[] = {
    {0, 0, 0, kT0},
    {0, 1, 1, kT0},
    {0, 2, 2, kT0},
    {0, 3, 3, kT0},
    {0, 4, 4, kT0},
    {0, 5, 5, kT0},
    {0, 6, 6, kT0},
    {0, 7, 7, kT0},
    {0, 8, 8, kT0},
    {1, 1, 0, kT0},
    {1, 1, 6, -kT1},
    {1, 1, 8, -kT2},
    {1, 2, 5, kT2},
    {1, 3, 4, kT2},
    {1, 4, 3, kT2},
    {1, 5, 2, kT2},
    {1, 6, 1, -kT1},
    {1, 8, 1, -kT2},
    {2, 2, 0, kT0},
    {2, 2, 6, kT3},
    {2, 3, 7, kT2},
    {2, 5, 1, kT2},
    {2, 6, 2, kT3},
    {2, 7, 3, kT2},
    {3, 3, 0, kT0},
    {3, 3, 6, -kT1},
    {3, 3, 8, kT2},
    {3, 4, 1, kT2},
    {3, 6, 3, -kT1},
    {3, 7, 2, kT2},
    {3, 8, 3, kT2},
    {4, 4, 0, kT0},
    {4, 4, 6, -kT4},
    {4, 5, 7, kT5},
    {4, 6, 4, -kT4},
    {4, 7, 5, kT5},
    {5, 5, 0, kT0},
    {5, 5, 6, kT6},
    {5, 5, 8, -kT5},
    {5, 6, 5, kT6},
    {5, 7, 4, kT5},
    {5, 8, 5, -kT5},
    {6, 6, 0, kT0},
    {6, 6, 6, kT4},
    {6, 7, 7, kT6},
    {6, 8, 8, -kT4},
    {7, 7, 0, kT0},
    {7, 7, 6, kT6},
    {7, 7, 8, kT5},
    {7, 8, 7, kT5},
    {8, 8, 0, kT0},
    {8, 8, 6, -kT4},
};

// (f ⊗ g)_k = Σ_i Σ_j f_i·g_j·∫Yi·Yj·Yk: the product of two expansions projected back onto the
// nine basis functions.
void MultiplySH(const float f[9], const float g[9], float out[9])
{
    // Unrolled whole, the table's indices and the pair test become constants, and the sums stay
    // in registers (they keep their order, so the results are the same to the bit).
    float sum[9] = {};
#pragma GCC unroll 64
    for (const TripleProduct& t : kTripleProducts)
    {
        const float pair = t.i == t.j ? f[t.i] * g[t.j] : f[t.i] * g[t.j] + f[t.j] * g[t.i];
        sum[t.k] += pair * t.value;
    }
    for (int k = 0; k < 9; ++k)
        out[k] = sum[k];
}
}

void SphericalHarmonicsL2::Clear()
{
    for (float& c : m_Coefficients)
        c = 0.0f;
}

void SphericalHarmonicsL2::Add(const SphericalHarmonicsL2& other)
{
    for (int i = 0; i < kFloatCount; ++i)
        m_Coefficients[i] += other.m_Coefficients[i];
}

void SphericalHarmonicsL2::AddWeighted(const SphericalHarmonicsL2& other, float weight)
{
    for (int i = 0; i < kFloatCount; ++i)
        m_Coefficients[i] += other.m_Coefficients[i] * weight;
}

void SphericalHarmonicsL2::AddAmbientLight(const ColorRGBAf& color)
{
    Get(0, 0) += color.r;
    Get(1, 0) += color.g;
    Get(2, 0) += color.b;
}

void SphericalHarmonicsL2::AddDirectionalLight(const Vector3f& direction, const ColorRGBAf& color)
{
    float basis[9];
    EvaluateBasis(direction, basis);
    const float channels[kChannelCount] = {color.r, color.g, color.b};
    for (int ch = 0; ch < kChannelCount; ++ch)
    {
        const float light = channels[ch] * kDirectionalNormalization;
        Get(ch, 0) += light * 0.2820948f * kStorage[0];
        for (int i = 1; i < kCoefficientCount; ++i)
            Get(ch, i) += light * basis[i] * kStorage[i];
    }
}

void SphericalHarmonicsL2::AddFirstOrder(const Vector4f data[3], float weight)
{
    SphericalHarmonicsL2 firstOrder;
    firstOrder.Clear();
    for (int ch = 0; ch < kChannelCount; ++ch)
    {
        // Coefficients 1, 2 and 3 are the y, z and x terms.
        const Vector4f& terms = data[ch];
        firstOrder.Get(ch, 0) = terms.x;
        firstOrder.Get(ch, 1) = terms.z;
        firstOrder.Get(ch, 2) = terms.w;
        firstOrder.Get(ch, 3) = terms.y;
    }
    AddWeighted(firstOrder, weight);
}

void ConvertSHToGammaSpace(SphericalHarmonicsL2& sh)
{
    const float kRawScale0 = 0.2820948f;
    const float kRawScale = 0.33820426f;  // 17/(16π)
    const float kStoreScale0 = 3.5449078f;  // 2√π
    for (int ch = 0; ch < SphericalHarmonicsL2::kChannelCount; ++ch)
    {
        float r[9];
        for (int i = 0; i < 9; ++i)
            r[i] = (i == 0 ? kRawScale0 : kRawScale) * sh.Get(ch, i) / kStorage[i];

        float p[9];
        float q[9];
        MultiplySH(r, r, p);
        MultiplySH(p, r, q);

        for (int i = 0; i < 9; ++i)
        {
            const float gamma = 2.3f * r[i] - 2.05455f * p[i] + 0.754545f * q[i];
            sh.Get(ch, i) = gamma * (i == 0 ? kStoreScale0 : kDirectionalNormalization) * kStorage[i];
        }
    }
}
