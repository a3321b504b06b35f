// Render settings: fog constants and keywords, the consistency clamps, the ambient probe of the
// ambient modes and the ambient constants, the sun lookup and the class hooks that own the light
// list and the built-in textures' creation.
#include "engine/gfx/lighting/RenderSettings.h"

#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/effects/SkyboxDrawing.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/lighting/ReflectionProbes.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Nuvra::RenderSettings;

namespace
{
// Index of the first of three neighbouring fog keywords. Offsets 0, 1 and 2 go with fog modes 1, 2
// and 3 in the table below.
constexpr int kFogLinearKeyword = 20;

// Each test gets a light scene, a shader test device and freshly reset settings. The settings are
// made in the constructor body, after scene and device exist, and destroyed in the destructor
// body, before those members go. Keep that order if you add members.
class RenderSettingsTest : public testing::Test
{
protected:
    RenderSettingsTest()
    {
        settings = static_cast<RenderSettings*>(
            Nuvra::Object::Produce(RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
        // Tests set just the fields they care about and leave the rest to these defaults, for
        // example the equator and ground colours in the ambient probe test.
        settings->Reset();
    }
    ~RenderSettingsTest() override { DestroySingleObject(settings); }

    LightTestScene scene;
    ScopedShaderTestDevice device;
    RenderSettings* settings;
};

// Reads the global keyword state rather than the settings object, so it shows what SetUseFog
// really switched on.
bool FogKeyword(int offset)
{
    return GetGlobalShaderState().GetEnabledKeywords().IsEnabled(kFogLinearKeyword + offset);
}
} // namespace

TEST_F(RenderSettingsTest, FogConstantsAndKeywords)
{
    // One row is one fog setup and the state it must leave behind. The keyword is an offset for
    // FogKeyword, and -1 stands for no fog keyword at all.
    struct Case
    {
        bool fog;
        int32_t mode;
        float start, end, density;
        Vector4f params;
        float wantStart, wantEnd;
        int keyword;
    };
    // The x and y factors are 1/sqrt(ln 2) and 1/ln 2, which turn powers of e into powers of two:
    // 2^(-1.442695 d) equals e^(-d). For linear fog z is -1/(end - start) and w is end/(end -
    // start), so 0 to 300 gives -1/300 and 1. In the second row the range is about 0.00005, too
    // small to divide by, so z and w are 0. With fog off the params are zero and the range moves
    // out to 10000 and 20000.
    const Case cases[] = {
        {true, 1, 0, 300, 0.01f, Vector4f(0.01f * 1.2011224f, 0.01f * 1.442695f, -1.0f / 300, 1), 0, 300, 0},
        {true, 1, 10, 10.00005f, 0.01f, Vector4f(0.01f * 1.2011224f, 0.01f * 1.442695f, 0, 0), 10, 10.00005f, 0},
        {true, 2, 0, 300, 0.5f, Vector4f(0.5f * 1.2011224f, 0.5f * 1.442695f, 0, 0), 0, 300, 1},
        {true, 3, 0, 300, 0.5f, Vector4f(0.5f * 1.2011224f, 0.5f * 1.442695f, 0, 0), 0, 300, 2},
        {false, 1, 0, 300, 0.5f, Vector4f(0, 0, 0, 0), 10000, 20000, -1},
    };
    for (const Case& c : cases)
    {
        settings->m_FogMode = c.mode;
        settings->m_LinearFogStart = c.start;
        settings->m_LinearFogEnd = c.end;
        settings->m_FogDensity = c.density;
        // Has to come after the field writes, since the constants are read straight afterwards.
        // The first four rows all pass true, so the call must refresh the constants even when the
        // flag itself does not change.
        settings->SetUseFog(c.fog);
        const Vector4f params = GetBuiltinVectorValue("nuvra_FogParams");
        EXPECT_FLOAT_EQ(params.x, c.params.x) << c.mode;
        EXPECT_FLOAT_EQ(params.y, c.params.y) << c.mode;
        EXPECT_FLOAT_EQ(params.z, c.params.z) << c.mode;
        EXPECT_FLOAT_EQ(params.w, c.params.w) << c.mode;
        EXPECT_EQ(GetBuiltinVectorValue("nuvra_FogStart").y, c.wantStart);
        EXPECT_EQ(GetBuiltinVectorValue("nuvra_FogEnd").w, c.wantEnd);
        EXPECT_EQ(settings->GetCurrentFogMode(), c.fog ? c.mode : 0);
        // Checks all three keywords, so one left on by the previous row fails as well. With -1 no
        // k matches and all three must be off.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(FogKeyword(k), k == c.keyword) << c.mode << " keyword " << k;
    }
}

TEST_F(RenderSettingsTest, FogColourIsLinearInALinearProject)
{
    // Must be in place before SetUseFog, because the colour is converted when the constants are
    // written. The sRGB value 0.5 becomes about 0.2140 in linear space, while alpha is not a
    // colour channel and stays 0.25.
    ScopedLightTestColorSpace linear(kLinearColorSpace);
    settings->m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.25f);
    settings->SetUseFog(true);
    const Vector4f color = GetBuiltinVectorValue("nuvra_FogColor");
    EXPECT_NEAR(color.x, 0.2140f, 1e-4f);
    EXPECT_EQ(color.w, 0.25f);
}

// Each field starts outside its allowed range and must land on the nearest limit. The linear fog
// end depends on another field: with start 50 and end 20 it is moved to just above the start, 50 +
// 0.01, which keeps the range from being empty or reversed.
TEST_F(RenderSettingsTest, ConsistencyCheckClamps)
{
    settings->m_FogDensity = 2;
    settings->m_HaloStrength = -1;
    settings->m_DefaultReflectionResolution = 1;
    settings->m_LinearFogStart = 50;
    settings->m_LinearFogEnd = 20;
    settings->m_ReflectionBounces = 0;
    settings->CheckConsistency();
    EXPECT_EQ(settings->m_FogDensity, 1.0f);
    EXPECT_EQ(settings->m_HaloStrength, 0.0f);
    EXPECT_EQ(settings->m_DefaultReflectionResolution, 2);
    EXPECT_FLOAT_EQ(settings->m_LinearFogEnd, 50.01f);
    EXPECT_EQ(settings->m_ReflectionBounces, 1);
    // The first pass covered the lower limit of the bounces (0 becomes 1). This one covers the
    // upper limit (9 becomes 5).
    settings->m_ReflectionBounces = 9;
    settings->CheckConsistency();
    EXPECT_EQ(settings->m_ReflectionBounces, 5);
}

TEST_F(RenderSettingsTest, AmbientProbeOfTheAmbientModes)
{
    // The reference probe is built from the same colour as the sky colour below, so the comparison
    // covers the whole coefficient array and not just the constant terms.
    SphericalHarmonicsL2 flat;
    flat.Clear();
    flat.AddAmbientLight(ColorRGBAf(0.2f, 0.4f, 0.6f, 1));
    settings->m_AmbientSkyColor = ColorRGBAf(0.2f, 0.4f, 0.6f, 1);
    // Flat, and skybox without a skybox material: a constant term of the sky colour only.
    for (int32_t mode : {int32_t(RenderSettings::kAmbientFlat), int32_t(RenderSettings::kAmbientSkybox)})
    {
        settings->m_AmbientMode = mode;
        settings->UpdateAmbientProbe();
        for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
            EXPECT_NEAR(settings->GetAmbientProbe()[i], flat[i], 1e-6f) << mode << " " << i;
    }
    // Three colours: the probe differs between up and down.
    settings->m_AmbientMode = RenderSettings::kAmbientTrilight;
    settings->UpdateAmbientProbe();
    // Coefficient 1 of the red channel is a first-order term, which a constant colour leaves at 0.
    // It becomes non-zero here because the sky's red differs from what Reset gave the other
    // colours.
    EXPECT_NE(settings->GetAmbientProbe().Get(0, 1), 0.0f);

    // With a skybox material the stored probe is used, scaled by the intensity.
    settings->m_AmbientMode = RenderSettings::kAmbientSkybox;
    // No material with this id is made here. A non-zero id is enough to move skybox mode from the
    // flat fallback to the stored probe.
    settings->m_SkyboxMaterial = 12345;
    settings->m_AmbientIntensity = 0.5f;
    settings->m_AmbientProbeInGamma.Clear();
    // A single coefficient is set, so 2 * 0.5 = 1 shows the scaling, and coefficient 0 staying at
    // 0 shows that the sky colour is no longer added.
    settings->m_AmbientProbeInGamma[3] = 2;
    settings->UpdateAmbientProbe();
    EXPECT_FLOAT_EQ(settings->GetAmbientProbe()[3], 1.0f);
    EXPECT_EQ(settings->GetAmbientProbe()[0], 0.0f);
}

// Two constants carry the same colour at different scales. nuvra_AmbientSky is the sky colour
// times the intensity (0.8 * 0.5 = 0.4), and the older-style light model constant is half of that
// again (0.4 * 0.5 * 0.5 = 0.1). Alpha is scaled along with the colour in both, giving 0.5 and
// 0.25.
TEST_F(RenderSettingsTest, AmbientConstants)
{
    settings->m_AmbientSkyColor = ColorRGBAf(0.4f, 0.2f, 0.8f, 1);
    settings->m_AmbientIntensity = 0.5f;
    settings->ApplyAmbientToShaders();
    const Vector4f model = GetBuiltinVectorValue("glstate_lightmodel_ambient");
    EXPECT_FLOAT_EQ(model.x, 0.1f);
    EXPECT_FLOAT_EQ(model.w, 0.25f);
    const Vector4f sky = GetBuiltinVectorValue("nuvra_AmbientSky");
    EXPECT_FLOAT_EQ(sky.z, 0.4f);
    EXPECT_FLOAT_EQ(sky.w, 0.5f);
    EXPECT_FLOAT_EQ(settings->GetAmbientSkyColorScaled().r, 0.2f);
}

TEST_F(RenderSettingsTest, SunIsTheMainDirectionalLightUnlessSet)
{
    EXPECT_EQ(settings->GetSun(), nullptr);
    // A point light must not be picked as the sun, so it is in the scene before the directional
    // ones are compared.
    scene.MakeLight(kLightPoint, Vector3f(0, 0, 0));
    Light& dim = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    // Makes this light weaker than the next, which keeps its initial intensity. The sun is then
    // chosen by brightness and not by being first in the list.
    dim.SetIntensity(0.3f);
    Light& bright = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    EXPECT_EQ(settings->GetSun(), &bright);
    // An explicit sun wins over the brighter candidate, which is why the dim light is the one
    // assigned.
    settings->m_Sun = dim.GetInstanceID();
    EXPECT_EQ(settings->GetSun(), &dim);
}

// The sun's built-in colour: its own, but black while a cube probe renders.
TEST_F(RenderSettingsTest, TheSunShinesBlackWhileACubeProbeRenders)
{
    Light& sun = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    sun.SetIntensity(1.0f);
    ASSERT_EQ(settings->GetSun(), &sun);
    Nuvra::SetupSkyboxSunLight();
    EXPECT_GT(GetBuiltinVectorValue("_LightColor0").x, 0.0f);
    {
        // The scope object marks a probe update for as long as it lives. The colour is a stored
        // constant, so SetupSkyboxSunLight must run again inside the scope to see the change and
        // once more after it to restore the light's own colour.
        ReflectionProbeUpdateScope updating;
        Nuvra::SetupSkyboxSunLight();
        const Vector4f color = GetBuiltinVectorValue("_LightColor0");
        EXPECT_EQ(color.x, 0.0f);
        EXPECT_EQ(color.y, 0.0f);
        EXPECT_EQ(color.z, 0.0f);
    }
    Nuvra::SetupSkyboxSunLight();
    EXPECT_GT(GetBuiltinVectorValue("_LightColor0").x, 0.0f);
}

// With fog off the factor is 0 whatever the density. With fog on, density times distance is 0.1 *
// 10 = 1, giving 1 - e^-1, about 0.632. Since 1 squared is also 1, exponential and squared
// exponential fog agree at this distance.
TEST_F(RenderSettingsTest, FogFactor)
{
    settings->m_FogDensity = 0.1f;
    EXPECT_EQ(settings->CalcFogFactor(10), 0.0f);
    settings->SetUseFog(true);
    EXPECT_NEAR(settings->CalcFogFactor(10), 1.0f - std::exp(-1.0f), 1e-6f);
}

// Uses a plain TEST because the fixture would hold a device for the whole test, and the middle
// step needs there to be none.
TEST(RenderSettingsHooksTest, PostInitialisationBuildsTheBuiltinTexturesThroughTheInstalledBuilder)
{
    // Static so that the lambda below can count without a capture. It is set to 0 again on the
    // next line because a static keeps its value if the test is repeated in one process.
    static int builds = 0;
    builds = 0;
    // Runs before any builder is installed by this test, so the hook has to cope with having
    // nothing to call.
    RenderSettings::PostInitializeClass();
    EXPECT_EQ(builds, 0);
    Nuvra::SetBuiltinTexturesInitializer([] { ++builds; });
    RenderSettings::PostInitializeClass();
    EXPECT_EQ(builds, 0) << "no device, no textures";
    {
        ScopedShaderTestDevice device;
        RenderSettings::PostInitializeClass();
        EXPECT_EQ(builds, 1);
    }
    // Takes the test's lambda out again, so later class initialisation in the same process does
    // not run it.
    Nuvra::SetBuiltinTexturesInitializer(nullptr);
}

namespace
{
// Render settings as version 1 or 5 stored them: the fields the upgrades read.
class StoredOldRenderSettings : public Nuvra::LevelGameManager
{
public:
    // An id of its own lets this class be registered beside the real one. The stored record
    // carries the real RenderSettings id instead, given to AddObject.
    static constexpr int32_t kClassID = 313;
    StoredOldRenderSettings(MemLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        LevelGameManager::TransferFields(transfer);
        // The version goes into the record being written, and the reader's upgrade steps depend on
        // it. The branch below must match it, since version 1 holds a single colour and version 5
        // holds the three later fields.
        transfer.SetVersion(version);
        if (version <= 1)
        {
            // The colour is written as a nested field of four floats. EndField pairs with a
            // BeginField that returned true, so it belongs inside the block.
            if (transfer.BeginField("m_AmbientLight", "ColorRGBA", 0))
            {
                TransferField(transfer, "r", ambient.r);
                TransferField(transfer, "g", ambient.g);
                TransferField(transfer, "b", ambient.b);
                TransferField(transfer, "a", ambient.a);
                transfer.EndField();
            }
            // Nothing else is stored at version 1, so the reader has to fill in mode, sky, equator
            // and ground from this one colour.
            return;
        }
        TransferField(transfer, "m_AmbientIntensity", intensity);
        TransferField(transfer, "m_AmbientMode", mode);
        TransferField(transfer, "m_ReflectionIntensity", reflection);
    }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, LevelGameManager::kClassID, &LevelGameManager::RegisterClassRecord,
                              "StoredOldRenderSettings", int32_t(sizeof(StoredOldRenderSettings)),
                              &ProduceObjectOfClass<StoredOldRenderSettings>, false);
    }

    // Read at the moment of writing, so tests set it (and mode) before each call to
    // ReadStoredRenderSettings.
    int32_t version = 5;
    ColorRGBAf ambient = ColorRGBAf(0.3f, 0.3f, 0.3f, 1);
    float intensity = 0.5f;
    int32_t mode = RenderSettings::kAmbientTrilight;
    float reflection = 1.0f;
};

// Writes the old layout to memory under the real class id, then reads it into new RenderSettings,
// which is what triggers the upgrade. The returned reference is to an object made here, and the
// caller has to destroy it.
RenderSettings& ReadStoredRenderSettings(StoredOldRenderSettings& stored)
{
    SerializedFileBuilder builder;
    builder.AddObject(1, stored, RenderSettings::kClassID);
    // The reader is given a raw pointer into this buffer, so the buffer must stay alive and
    // unchanged until the file is released below.
    std::vector<uint8_t> bytes = builder.Build();
    SerializedFile* file = new SerializedFile();
    EXPECT_EQ(file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "settingsData",
                                   ResourceImageGroup(), 0, 0, -1),
              0);
    auto* settings = static_cast<RenderSettings*>(
        Nuvra::Object::Produce(RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
    // The first argument is the object id that AddObject was given above.
    file->ReadObject(1, 1, false, *settings);
    file->Release();
    return *settings;
}
} // namespace

TEST(RenderSettingsStoredLayoutTest, OlderVersionsAreUpgraded)
{
    EnsureLightTestEnvironment();
    // Class registration lasts for the whole process, so it is skipped when the test runs a second
    // time. The registry must know the class before Produce can make one.
    if (FindClassByID(StoredOldRenderSettings::kClassID) == nullptr)
    {
        RegisterClassCallback(StoredOldRenderSettings::kClassID, &StoredOldRenderSettings::RegisterClassRecord,
                              nullptr, nullptr, nullptr);
        InitializeClassRegistry();
    }
    RegisterDefaultConversions();
    auto* old = static_cast<StoredOldRenderSettings*>(
        Nuvra::Object::Produce(StoredOldRenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));

    // Version 1: one ambient colour for all three, flat mode.
    old->version = 1;
    RenderSettings* settings = &ReadStoredRenderSettings(*old);
    EXPECT_EQ(settings->m_AmbientMode, RenderSettings::kAmbientFlat);
    EXPECT_EQ(settings->m_AmbientSkyColor, old->ambient);
    EXPECT_EQ(settings->m_AmbientEquatorColor, old->ambient);
    EXPECT_EQ(settings->m_AmbientGroundColor, old->ambient);
    DestroySingleObject(settings);

    // Version 5 in a linear project: the intensity is converted unless in three-colour mode.
    ScopedLightTestColorSpace linear(kLinearColorSpace);
    old->version = 5;
    struct Case
    {
        int32_t mode;
        float intensity;
    };
    // In a linear project 0.5 is gamma encoded: 1.055 * 0.5^(1/2.4) - 0.055 is about 0.7354. In
    // trilight mode the stored 0.5 stays as it is.
    for (const Case& c : {Case{RenderSettings::kAmbientTrilight, 0.5f}, Case{RenderSettings::kAmbientFlat, 0.7354f}})
    {
        old->mode = c.mode;
        settings = &ReadStoredRenderSettings(*old);
        EXPECT_NEAR(settings->m_AmbientIntensity, c.intensity, 1e-4f) << c.mode;
        // The value 1 maps to itself under the same curve, so the expected result is 1 in both
        // modes.
        EXPECT_NEAR(settings->m_ReflectionIntensity, 1.0f, 1e-4f);
        DestroySingleObject(settings);
    }
    DestroySingleObject(old);
}

TEST_F(RenderSettingsTest, LoadingHandsTheSpotCookieToTheLights)
{
    auto* cookie = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    ASSERT_TRUE(cookie->InitTexture(16, 16, kTexFormatRGBA32, false));
    Light& spot = scene.MakeLight(kLightSpot, Vector3f(0, 0, 0));
    EXPECT_EQ(spot.GetLightTexture(), 0);

    settings->m_SpotCookie = cookie->GetInstanceID();
    // Puts the settings in the manager slot before OnAfterLoad, as a loaded scene's settings would
    // be, while the spot light already exists without a cookie.
    SetManagerInContext(ManagerContext::kRenderSettings, settings);
    settings->OnAfterLoad(0);
    EXPECT_EQ(spot.GetLightTexture(), cookie->GetInstanceID());
    EXPECT_EQ(spot.GetLightTextureKind(), kLightTextureSpot);

    // A cookie that no longer resolves falls back to the built-in one (none here).
    DestroySingleObject(cookie);
    // The id still points at the destroyed texture. Loading again must clear it to 0 and also take
    // it away from the light that already held it.
    settings->OnAfterLoad(0);
    EXPECT_EQ(settings->m_SpotCookie, 0);
    EXPECT_EQ(spot.GetLightTexture(), 0);
    // The fixture destroys the settings after the test body, so the context must not keep a
    // pointer to them.
    SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
}
