// Light hashes and conversion, material hashes, the falloff table and albedo dilation.
#include "engine/gfx/lighting/gi/GIAlbedoRendering.h"
#include "engine/gfx/lighting/gi/GIInputHashes.h"
#include "tests/engine/gfx/lighting/gi/GITestSupport.h"

#include <cmath>

// Pins the numbers that lights, materials and albedo texels become on their way into the GI
// solver. The GITest cases make lights in the fixture's scene, convert or hash them, then change a
// property and look again. Converted lights point at the falloff table owned by the fixture's
// manager, whose contents have their own case. Dilation needs no fixture and runs on hand-made
// RGBA bytes.
TEST_F(GITest, SpotConversionAndLightsThatAreLeftOut)
{
    Light& spot = scene.MakeLight(kLightSpot, Vector3f(1, 2, 3));
    spot.SetSpotAngle(90.0f);
    Enlighten::InputLight out;
    ASSERT_TRUE(ConvertLightForGI(spot, out));
    EXPECT_EQ(out.m_Type, Enlighten::kInputLightSpot);
    EXPECT_FLOAT_EQ(out.m_SpotAngle, 3.14159265f / 2.0f);
    // At 90 degrees the half-angle tangent is 1, so the inner cone's half-angle tangent is 0.71875
    // itself, about 71.4 degrees for the full cone.
    EXPECT_FLOAT_EQ(out.m_SpotInnerAngle, 2.0f * std::atan(0.71875f));
    EXPECT_EQ(out.m_Position[3], 1.0f);
    EXPECT_EQ(out.m_FalloffTable, &manager->GetLightFalloffTable());
    Light& directional = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    ASSERT_TRUE(ConvertLightForGI(directional, out));
    EXPECT_EQ(out.m_Type, Enlighten::kInputLightDirectional);
    EXPECT_EQ(out.m_SpotAngle, 0.0f);
    Light& point = scene.MakeLight(kLightPoint, Vector3f(0, 0, 0));
    point.SetColor(ColorRGBAf(0.5f, 0.02f, 2.0f, 1.0f));
    ASSERT_TRUE(ConvertLightForGI(point, out));
    EXPECT_EQ(out.m_Type, Enlighten::kInputLightPoint);
    EXPECT_EQ(out.m_Direction[0], 0.0f);
    // The channels fall on three parts of the gamma curve: 0.5 on the power segment (about 0.214),
    // 0.02 on the linear one near black (about 0.00155), and 2.0, above 1, on a plain 2.2 power
    // (about 4.59).
    EXPECT_NEAR(out.m_Colour[0], std::pow((0.5f + 0.055f) / 1.055f, 2.4f), 1e-6f);
    EXPECT_NEAR(out.m_Colour[1], 0.02f / 12.92f, 1e-7f);
    EXPECT_NEAR(out.m_Colour[2], std::pow(2.0f, 2.2f), 1e-5f);
    point.SetBounceIntensity(0.0f);
    EXPECT_FALSE(ConvertLightForGI(point, out));
    Light& area = scene.MakeLight(kLightArea, Vector3f(0, 0, 0));
    EXPECT_FALSE(ConvertLightForGI(area, out));
    EXPECT_EQ(out.m_Type, Enlighten::kInputLightNone);
    std::vector<Light*> collected;
    // Four lights exist and three come back, so the point light is still collected although its
    // bounce intensity is 0; conversion is what turns it away.
    CollectGILights(collected, 4, false);
    EXPECT_EQ(collected.size(), 3u) << "the area light is baked only";
}

TEST_F(GITest, LightHashesQuantiseAndIgnoreDirectionalPosition)
{
    Light& directional = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    const Hash128 h0 = HashGILight(directional);
    directional.GetGameObject().GetTransform().SetPosition(Vector3f(5, 6, 7));
    directional.RefreshTransform();
    EXPECT_EQ(HashGILight(directional), h0) << "moving a directional light";
    directional.GetGameObject().GetTransform().SetRotation(EulerToQuaternion(Vector3f(0.3f, 0, 0)));
    directional.RefreshTransform();
    EXPECT_NE(HashGILight(directional), h0) << "rotating it";
    Light& point = scene.MakeLight(kLightPoint, Vector3f(1.0001f, 0, 0));
    const Hash128 p = HashGILight(point);
    point.GetGameObject().GetTransform().SetPosition(Vector3f(1.0004f, 0, 0));
    point.RefreshTransform();
    EXPECT_EQ(HashGILight(point), p);
    point.GetGameObject().GetTransform().SetPosition(Vector3f(1.002f, 0, 0));
    point.RefreshTransform();
    EXPECT_NE(HashGILight(point), p);
    // The values fit scaling by 1000, adding one half and cutting toward zero: 1.0001 gives
    // 1000.6, so 1000, and -1.0 gives -999.5, so -999. Hence 1.0001 and 1.0004 hash alike above,
    // while 1.002 does not.
    EXPECT_EQ(QuantiseGIFloat(1.0001f), 1000);
    EXPECT_EQ(QuantiseGIFloat(-1.0f), -999);
    EXPECT_EQ(QuantiseGIFloat(NAN), 0);
    EXPECT_TRUE(HashGIMaterial(nullptr).IsZero());
}

TEST_F(GITest, FalloffTableFromTheLightCurve)
{
    const Enlighten::EnlightenLightFalloffTable& table = manager->GetLightFalloffTable();
    EXPECT_EQ(&table, &manager->GetLightFalloffTable());
    EXPECT_EQ(table.Word(0), 0.0f);
    EXPECT_EQ(table.Word(1), 0.0f);
    EXPECT_EQ(table.Word(15), 1.0f);
    const float d[13] = {0.68138516f, 0.53452247f, 0.44320264f, 0.37796447f, 0.32732683f, 0.2857143f, 0.25f,
                         0.21821789f, 0.18898223f, 0.1611646f, 0.13363062f, 0.10482848f, 0.07142857f};
    // The curve takes a squared distance, and the words run from far to near: word 8 is the curve
    // at 0.25 * 0.25 = 0.0625.
    for (int i = 2; i <= 14; ++i)
        EXPECT_FLOAT_EQ(table.Word(i), LightFalloffCurve(d[i - 2] * d[i - 2])) << i;
}

TEST(GIAlbedoDilation, FillsEmptyTexelsByChartAndAveragesDown)
{
    // A 4 x 1 row: one filled texel at x = 0; x = 1 fills in pass one, x = 2 in pass two.
    std::vector<uint8_t> row = {200, 100, 50, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> a(16), b(16, 0);
    // A pass reads one buffer and writes another, so a texel filled here cannot feed its neighbour
    // until the next pass. Alpha marks a texel as filled.
    DilatePass(row.data(), a.data(), 4, 1, nullptr);
    EXPECT_EQ(a[4], 200);
    EXPECT_EQ(a[7], 255);
    EXPECT_EQ(a[8 + 3], 0) << "only empty neighbours: still empty after one pass";
    DilatePass(a.data(), b.data(), 4, 1, nullptr);
    EXPECT_EQ(b[8], 200);
    EXPECT_EQ(b[8 + 3], 255);
    // Two charts side by side: the border texel of chart 2 takes only chart 2's colour.
    std::vector<uint8_t> two = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255};
    const uint32_t ids[3] = {1, 2, 2};
    std::vector<uint8_t> out(12, 0);
    // Texel 1 lies between red of chart 1 and blue of chart 2. The ids make it skip the red, so
    // byte 4 stays 0 and byte 6 becomes 255.
    DilatePass(two.data(), out.data(), 3, 1, ids);
    EXPECT_EQ(out[4], 0);
    EXPECT_EQ(out[6], 255);
    // 1, 2, 2, 2 averages to 1 (7 >> 2).
    const uint8_t block[16] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    uint8_t down[4];
    DilateAndDownsample(block, 2, 2, 1, 0, down, nullptr, true);
    EXPECT_EQ(down[0], 1);
    uint8_t copy[16];
    DilateAndDownsample(block, 2, 2, 1, 1, copy, nullptr, false);
    EXPECT_EQ(0, std::memcmp(copy, block, 16));
    EXPECT_TRUE(GIEmissionDrawsMaterial(2, 1));
    EXPECT_FALSE(GIEmissionDrawsMaterial(2, 2));
    EXPECT_TRUE(GIEmissionDrawsMaterial(6, 2));
    EXPECT_FALSE(GIEmissionDrawsMaterial(6, 5));
}
