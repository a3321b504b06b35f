/*
 * Checks a 27-float lighting expansion, three colour channels of nine coefficients each, against
 * values worked out in the tests. The directional tests start from a cleared object, add one light
 * and compare each channel with hand-evaluated polynomials times the factors in kStorage. The
 * gamma tests compare ConvertSHToGammaSpace, which rewrites its argument, with a second
 * calculation in double precision: ReferenceGamma unscales the stored floats, multiplies
 * expansions through ProjectedProduct and scales back. Basis feeds that quadrature, so its signs
 * and coefficient order have to agree with kStorage.
 */
#include "engine/core/Math/SphericalHarmonicsL2.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Factor that a basis value is multiplied by, along with kLightScale, to give the stored
// coefficient. Entries 1, 3, 5 and 7 are negative like the same entries in Basis, so the two signs
// cancel: for direction (1, 0, 0), coefficient 3 is 2.956793 * -0.48860252 * -0.32573497, about
// 0.47.
const float kStorage[9] = {0.28209478f, -0.32573497f, 0.32573497f, -0.32573497f, 0.27313709f,
                           -0.27313709f, 0.078847893f, -0.27313709f, 0.13656854f};
const float kLightScale = 2.956793f;

SphericalHarmonicsL2 Cleared()
{
    SphericalHarmonicsL2 sh;
    sh.Clear();
    return sh;
}

void ExpectCoefficients(const SphericalHarmonicsL2& sh, int channel, const float (&expected)[9], float tolerance = 1e-6f)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(sh.Get(channel, i), expected[i], tolerance) << "channel " << channel << " coefficient " << i;
}

TEST(SphericalHarmonicsL2Test, CoefficientsAreStoredChannelByChannel)
{
    SphericalHarmonicsL2 sh = Cleared();
    for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
        EXPECT_EQ(sh[i], 0.0f);
    // Channel 1, coefficient 4 must be flat index 1 * 9 + 4 = 13. The gamma test depends on this
    // layout when it passes a pointer to float ch * 9.
    sh.Get(1, 4) = 7.0f;
    EXPECT_EQ(sh[13], 7.0f);
    EXPECT_EQ(sizeof(SphericalHarmonicsL2), 27 * sizeof(float));
}

TEST(SphericalHarmonicsL2Test, DirectionalLightAlongZTouchesOnlyTheZonalCoefficients)
{
    SphericalHarmonicsL2 sh = Cleared();
    // Alpha is 0.25 here and appears in no expected value; red, green and blue scale the
    // coefficients. With x = y = 0 the terms holding x or y vanish, and z² - 1/3 becomes
    // 0.66666666.
    sh.AddDirectionalLight(Vector3f(0, 0, 1), ColorRGBAf(1, 0.5f, 2, 0.25f));
    const float channelValue[3] = {1, 0.5f, 2};
    for (int ch = 0; ch < 3; ++ch)
    {
        const float v = channelValue[ch];
        const float expected[9] = {v * kLightScale * 0.2820948f * 0.28209478f, 0, v * kLightScale * 0.48860252f * 0.32573497f,
                                   0, 0, 0, v * kLightScale * 0.94617468f * 0.66666666f * 0.078847893f, 0, 0};
        ExpectCoefficients(sh, ch, expected);
    }
}

TEST(SphericalHarmonicsL2Test, DirectionalLightUsesTheSignedBasisOfTheUnnormalisedDirection)
{
    struct Case
    {
        Vector3f direction;
        float basis[9];  // hand-evaluated basis polynomials
    };
    const float a = 0.48860252f, b = 1.0925485f, c = 0.94617468f, d = 0.54627424f;
    const Case cases[] = {
        {{1, 0, 0}, {0.2820948f, 0, 0, -a, 0, 0, c * -0.33333334f, 0, d}},
        {{0, -1, 0}, {0.2820948f, a, 0, 0, 0, 0, c * -0.33333334f, 0, -d}},
        {{0.6f, 0, 0.8f}, {0.2820948f, 0, a * 0.8f, -a * 0.6f, 0, 0, c * (0.64f - 0.33333334f), -b * 0.48f, d * 0.36f}},
        {{0, 0.6f, -0.8f}, {0.2820948f, -a * 0.6f, -a * 0.8f, 0, 0, b * 0.48f, c * (0.64f - 0.33333334f), 0, -d * 0.36f}},
        // Length 2: first order doubles, xy / yz / xz / x²-y² quadruple, z² - 1/3 uses z itself.
        {{1.2f, 0, 1.6f}, {0.2820948f, 0, a * 1.6f, -a * 1.2f, 0, 0, c * (2.56f - 0.33333334f), -b * 1.92f, d * 1.44f}},
        {{2, 2, 2}, {0.2820948f, -2 * a, 2 * a, -2 * a, 4 * b, -4 * b, c * (4 - 0.33333334f), -4 * b, 0}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(::testing::Message() << "direction (" << k.direction.x << ", " << k.direction.y << ", " << k.direction.z << ")");
        SphericalHarmonicsL2 sh = Cleared();
        sh.AddDirectionalLight(k.direction, ColorRGBAf(1, 1, 1, 1));
        float expected[9];
        expected[0] = kLightScale * 0.2820948f * 0.28209478f;
        for (int i = 1; i < 9; ++i)
            expected[i] = kLightScale * k.basis[i] * kStorage[i];
        for (int ch = 0; ch < 3; ++ch)
            ExpectCoefficients(sh, ch, expected, 2e-6f);
    }
}

TEST(SphericalHarmonicsL2Test, AmbientFirstOrderAndWeightedSumsAccumulate)
{
    SphericalHarmonicsL2 sh = Cleared();
    // Multiples of 0.125 up to 3.25 are exact in a float, and so are the sums and products below,
    // which is what lets these checks use EXPECT_EQ.
    for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
        sh[i] = 0.125f * static_cast<float>(i);
    const SphericalHarmonicsL2 start = sh;

    sh.AddAmbientLight(ColorRGBAf(1, 2, 3, 4));
    for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
    {
        const float added = i == 0 ? 1.0f : i == 9 ? 2.0f : i == 18 ? 3.0f : 0.0f;
        EXPECT_EQ(sh[i], start[i] + added) << i;
    }

    // (constant, x, y, z) terms land in coefficients 0, 3, 1, 2.
    sh = start;
    const Vector4f firstOrder[3] = {{1, 2, 3, 4}, {-1, -2, -3, -4}, {0.5f, 0, 0, 8}};
    sh.AddFirstOrder(firstOrder, 0.5f);
    // Row 0: 0.5 * (1, 2, 3, 4) is (0.5, 1, 1.5, 2), and placing it at 0, 3, 1, 2 gives 0.5, 1.5,
    // 2, 1. The rest of each row is zero, so the second-order coefficients must stay as they were.
    const float added[3][9] = {{0.5f, 1.5f, 2, 1}, {-0.5f, -1.5f, -2, -1}, {0.25f, 0, 4, 0}};
    for (int ch = 0; ch < 3; ++ch)
    {
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(sh.Get(ch, i), start.Get(ch, i) + added[ch][i]) << "channel " << ch << " coefficient " << i;
    }

    SphericalHarmonicsL2 sum = start;
    sum.Add(start);
    SphericalHarmonicsL2 weighted = start;
    weighted.AddWeighted(start, 0.5f);
    for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
    {
        EXPECT_EQ(sum[i], 2.0f * start[i]);
        EXPECT_EQ(weighted[i], 1.5f * start[i]);
    }
}

// Basis polynomials and a product quadrature over the sphere (6-point Gauss-Legendre in z,
// 16 uniform steps in longitude), exact for the degree-6 integrands of the gamma conversion.
void Basis(double x, double y, double z, double out[9])
{
    out[0] = 0.2820948;
    out[1] = -0.48860252 * y;
    out[2] = 0.48860252 * z;
    out[3] = -0.48860252 * x;
    out[4] = 1.0925485 * x * y;
    out[5] = -1.0925485 * y * z;
    out[6] = 0.94617468 * (z * z - 1.0 / 3.0);
    out[7] = -1.0925485 * x * z;
    out[8] = 0.54627424 * (x * x - y * y);
}

// out_k = ∫ (Σ f_i Y_i)(Σ g_j Y_j) Y_k over the unit sphere.
void ProjectedProduct(const double f[9], const double g[9], double out[9])
{
    const double nodes[3] = {0.2386191860831969, 0.6612093864662645, 0.9324695142031521};
    const double weights[3] = {0.4679139345726910, 0.3607615730481386, 0.1713244923791704};
    const int kSteps = 16;
    for (int k = 0; k < 9; ++k)
        out[k] = 0.0;
    for (int n = 0; n < 6; ++n)
    {
        // Six latitudes come from three nodes: n = 0..2 use +z and n = 3..5 use -z with the same
        // weight.
        const double z = n < 3 ? nodes[n] : -nodes[n - 3];
        // The six latitude weights add up to 2, so all the w together give 2 * 2π = 4π, the area
        // of the sphere.
        const double w = weights[n % 3] * 2.0 * 3.14159265358979323846 / kSteps;
        const double ring = std::sqrt(1.0 - z * z);
        for (int s = 0; s < kSteps; ++s)
        {
            const double phi = 2.0 * 3.14159265358979323846 * s / kSteps;
            double y[9];
            Basis(ring * std::cos(phi), ring * std::sin(phi), z, y);
            double fv = 0.0, gv = 0.0;
            for (int i = 0; i < 9; ++i)
            {
                fv += f[i] * y[i];
                gv += g[i] * y[i];
            }
            for (int k = 0; k < 9; ++k)
                out[k] += w * fv * gv * y[k];
        }
    }
}

// The gamma conversion of one channel, evaluated independently in double precision.
void ReferenceGamma(const float stored[9], double out[9])
{
    double r[9];
    // Dividing by kStorage removes each factor together with its sign. The leading scales are the
    // inverses of those on the way out (0.2820948 * 3.5449078 and 0.33820426 * 2.956793 are both
    // about 1), so the linear term alone would give 2.3 times the stored value.
    for (int i = 0; i < 9; ++i)
        r[i] = (i == 0 ? 0.2820948 : 0.33820426) * stored[i] / kStorage[i];
    double p[9], q[9];
    // p is the square of r cut back to nine coefficients, and q multiplies that shortened p by r.
    // q can therefore differ from a projection of the full cube, and the second call needs the
    // first one's result.
    ProjectedProduct(r, r, p);
    ProjectedProduct(p, r, q);
    for (int i = 0; i < 9; ++i)
        out[i] = (2.3 * r[i] - 2.05455 * p[i] + 0.754545 * q[i]) * (i == 0 ? 3.5449078 : 2.956793) * kStorage[i];
}

TEST(SphericalHarmonicsL2Test, GammaConversionKeepsZeroAndConstantExpansionsInShape)
{
    SphericalHarmonicsL2 sh = Cleared();
    // The cubic has no constant term, so zero must stay exactly zero. The ambient light added next
    // goes into the same object and relies on that.
    ConvertSHToGammaSpace(sh);
    for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
        EXPECT_EQ(sh[i], 0.0f) << i;

    sh.AddAmbientLight(ColorRGBAf(0.5f, 1.0f, 2.0f, 1.0f));
    ConvertSHToGammaSpace(sh);
    const float ambient[3] = {0.5f, 1.0f, 2.0f};
    for (int ch = 0; ch < 3; ++ch)
    {
        // By hand: r0 = 0.2820948·S0/c0, r⊗r and its product with r keep only coefficient 0,
        // each step multiplying by 0.2820948 (the integral of Y0³).
        const double r0 = 0.2820948 * ambient[ch] / 0.28209478;
        const double p0 = 0.2820948 * r0 * r0;
        const double q0 = 0.2820948 * p0 * r0;
        // For ambient 1: r0 is about 1, p0 0.2821 and q0 0.0796, so 2.3 - 0.5796 + 0.0600 gives a
        // stored value of about 1.7805.
        const double expected = (2.3 * r0 - 2.05455 * p0 + 0.754545 * q0) * 3.5449078 * 0.28209478;
        EXPECT_NEAR(sh.Get(ch, 0), expected, 1e-5 * std::fabs(expected));
        for (int i = 1; i < 9; ++i)
            EXPECT_EQ(sh.Get(ch, i), 0.0f) << "channel " << ch << " coefficient " << i;
    }
}

TEST(SphericalHarmonicsL2Test, GammaConversionMatchesTheProjectedCubicOnEveryCoefficient)
{
    // Three unrelated channels so that every product term contributes somewhere.
    SphericalHarmonicsL2 sh = Cleared();
    sh.AddAmbientLight(ColorRGBAf(0.4f, 0.2f, 0.1f, 1.0f));
    sh.AddDirectionalLight(Vector3f(0.48f, 0.6f, 0.64f), ColorRGBAf(0.8f, 0.3f, 0.05f, 1.0f));
    sh.AddDirectionalLight(Vector3f(-0.8f, 0.0f, -0.6f), ColorRGBAf(0.1f, 0.5f, 0.2f, 1.0f));
    sh.AddDirectionalLight(Vector3f(0.0f, -0.6f, 0.8f), ColorRGBAf(0.2f, 0.1f, 0.7f, 1.0f));
    for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
        sh[i] += 0.01f * static_cast<float>((i * 7) % 5) - 0.02f;

    double expected[3][9];
    // The reference has to read the coefficients before the conversion overwrites them.
    for (int ch = 0; ch < 3; ++ch)
        ReferenceGamma(&sh.GetPtr()[ch * 9], expected[ch]);

    ConvertSHToGammaSpace(sh);
    for (int ch = 0; ch < 3; ++ch)
    {
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(sh.Get(ch, i), expected[ch][i], 2e-5 + 1e-4 * std::fabs(expected[ch][i])) << "channel " << ch << " coefficient " << i;
    }
}
}
