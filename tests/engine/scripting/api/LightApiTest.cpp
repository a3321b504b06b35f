// The script side of lights: the type, colour and intensity setters recompute the light's final
// colour and mark its vertex data dirty; the intensity is clamped to 0..8; the bounce intensity
// and the shadow settings are stored; a destroyed light raises.
#include "engine/gfx/lighting/Light.h"
#include "engine/scripting/api/graphics/Light.h"
#include "engine/scripting/api/math/Color.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

namespace
{
::Light& NativeLight(NuvraEngine::Light* wrapper)
{
    return *static_cast<::Light*>(static_cast<Nuvra::Object*>(wrapper->GetCachedPtr()));
}
} // namespace

TEST_F(ApiTest, LightSettersReachTheNativeLightAndRecomputeItsColour)
{
    auto* light = Add<NuvraEngine::Light>(NewObject("sun"));
    ASSERT_NE(light, nullptr);
    ::Light& native = NativeLight(light);

    native.GetVertexLightData().dirty = false;
    light->set_type(NuvraEngine::LightType::Directional);
    EXPECT_EQ(native.GetType(), kLightDirectional);
    EXPECT_TRUE(native.GetVertexLightData().dirty);

    native.GetVertexLightData().dirty = false;
    light->set_color(NuvraEngine::Color{0.5f, 0.25f, 0.125f, 1.0f});
    EXPECT_FLOAT_EQ(native.GetColor().g, 0.25f);
    EXPECT_TRUE(native.GetVertexLightData().dirty);

    struct IntensityCase
    {
        float written;
        float stored;
    };
    for (const IntensityCase& c : {IntensityCase{2.0f, 2.0f}, IntensityCase{10.0f, 8.0f}, IntensityCase{-1.0f, 0.0f}})
    {
        native.GetVertexLightData().dirty = false;
        light->set_intensity(c.written);
        EXPECT_EQ(native.GetIntensity(), c.stored) << c.written;
        EXPECT_TRUE(native.GetVertexLightData().dirty) << c.written;
        EXPECT_FLOAT_EQ(native.GetFinalColor().a, c.stored) << "the final colour follows " << c.written;
    }

    native.GetVertexLightData().dirty = false;
    light->set_bounceIntensity(0.8f);
    light->set_shadows(NuvraEngine::LightShadows::Soft);
    light->set_shadowStrength(0.6f);
    EXPECT_FLOAT_EQ(native.GetBounceIntensity(), 0.8f);
    EXPECT_EQ(native.GetShadowType(), 2);
    EXPECT_FLOAT_EQ(native.GetShadowSettings().m_Strength, 0.6f);
    EXPECT_FALSE(native.GetVertexLightData().dirty) << "stored without notifying";

    // Numbers outside the known kinds keep to them, as a loaded light's do.
    light->set_type(static_cast<NuvraEngine::LightType>(9));
    EXPECT_EQ(native.GetType(), 3);
    light->set_type(static_cast<NuvraEngine::LightType>(-2));
    EXPECT_EQ(native.GetType(), 0);
    light->set_shadows(static_cast<NuvraEngine::LightShadows>(7));
    EXPECT_EQ(native.GetShadowType(), 2);
    light->set_shadows(NuvraEngine::LightShadows::Soft);

    NuvraEngine::Object::DestroyImmediate(light);
    EXPECT_THROW(light->set_intensity(1.0f), System::NullReferenceException*);
    EXPECT_THROW(light->set_shadows(NuvraEngine::LightShadows::None), System::NullReferenceException*);
}
