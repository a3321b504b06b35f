/*
 * Holds a scene's fog, ambient light, halo, sun and default reflection settings and turns them
 * into shader values. Loading reads the fields, upgrades older data, and then OnAfterLoad derives
 * the ambient probe, sets the fog and halo globals and hands the default reflection to the
 * reflection probe manager. Changing a field alone does not update what was derived from it; the
 * matching Update or Apply method has to run. The class hooks also create and destroy the light
 * and reflection probe managers, which the instances look up while they work.
 */
#include "engine/gfx/lighting/RenderSettings.h"

#include "engine/core/Math/ColorTransfer.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightManager.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/lighting/ReflectionProbes.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Nuvra
{
namespace
{
constexpr int32_t kTexture2DClassID = 28;
constexpr int kFogKeywordLinear = 20;
BuiltinTexturesInitializer gBuiltinTexturesInitializer = nullptr;

void TransferProbe(Transfer& transfer, const char* name, SphericalHarmonicsL2& probe)
{
    if (!transfer.BeginField(name, "SphericalHarmonicsL2", 0))
        return;
    for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
    {
        char field[8];
        // The index is padded to two places with a space, giving "sh[ 5]" and "sh[12]". The space
        // is part of the stored field name, so changing the format would stop existing data from
        // matching. Such a name takes 7 of the 8 bytes with its terminator.
        std::snprintf(field, sizeof(field), "sh[%2d]", i);
        TransferField(transfer, field, probe[i]);
    }
    transfer.EndField();
}

// Red, green and blue gamma-to-linear in a linear project, alpha unchanged.
ColorRGBAf ToActiveSpace(const ColorRGBAf& color)
{
    return GetActiveColorSpace() == kLinearColorSpace ? GammaToLinearSpace(color) : color;
}

Vector4f ToVector(const ColorRGBAf& c)
{
    return Vector4f(c.r, c.g, c.b, c.a);
}

int32_t FindSoftSpotCookie()
{
    return GetBuiltinResourceManager().GetResourceInstanceID(kTexture2DClassID, "Soft.psd");
}
} // namespace

void SetBuiltinTexturesInitializer(BuiltinTexturesInitializer initializer)
{
    gBuiltinTexturesInitializer = initializer;
}

RenderSettings::RenderSettings(MemLabel label, ObjectCreationMode mode)
    : LevelGameManager(label, mode), m_SkyboxMaterial(0), m_HaloTexture(0), m_SpotCookie(0), m_CustomReflection(0),
      m_GeneratedSkyboxReflection(0), m_Sun(0), m_CurrentFogMode(0)
{
    ResetFields();
    // ResetFields has just looked up the built-in cookie, so this must come after it. A new object
    // starts without a cookie, and OnAfterLoad finds one if the loaded reference does not resolve.
    m_SpotCookie = 0;
    m_AmbientProbe.Clear();
    m_AmbientProbeInGamma.Clear();
    m_ComputedAmbientProbe.Clear();
}

RenderSettings::~RenderSettings() = default;

// Leaves the skybox material, the generated reflection, the sun and the ambient probes alone, so
// Reset keeps them. The constructor has to initialise those itself.
void RenderSettings::ResetFields()
{
    m_Fog = false;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    m_FogMode = kFogExp2;
    m_FogDensity = 0.01f;
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_AmbientSkyColor = ColorRGBAf(0.212f, 0.227f, 0.259f, 1.0f);
    m_AmbientEquatorColor = ColorRGBAf(0.114f, 0.125f, 0.133f, 1.0f);
    m_AmbientGroundColor = ColorRGBAf(0.047f, 0.043f, 0.035f, 1.0f);
    m_AmbientIntensity = 1.0f;
    m_AmbientMode = kAmbientSkybox;
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_FlareFadeSpeed = 3.0f;
    m_HaloTexture = 0;
    m_SpotCookie = FindSoftSpotCookie();
    m_DefaultReflectionMode = 0;
    m_DefaultReflectionResolution = 128;
    m_ReflectionBounces = 1;
    m_ReflectionIntensity = 1.0f;
    m_CustomReflection = 0;
}

void RenderSettings::Reset()
{
    LevelGameManager::Reset();
    ResetFields();
    UpdateAmbientProbe();
}

// Brings loaded or edited values into the ranges the rest of the class expects. The end of linear
// fog is pushed past its start, so start 50 with end 20 becomes 50.01, which keeps the division in
// ApplyFog away from zero.
void RenderSettings::CheckConsistency()
{
    LevelGameManager::CheckConsistency();
    m_FogDensity = std::min(std::max(m_FogDensity, 0.0f), 1.0f);
    m_HaloStrength = std::min(std::max(m_HaloStrength, 0.0f), 1.0f);
    m_DefaultReflectionResolution = std::max(m_DefaultReflectionResolution, int32_t(2));
    m_LinearFogEnd = std::max(m_LinearFogEnd, m_LinearFogStart + 0.01f);
    m_ReflectionBounces = std::min(std::max(m_ReflectionBounces, int32_t(1)), int32_t(5));
}

// The order of the calls, including the Align after the single-byte fog flag, is the layout of the
// stored data. A change to it needs a new class version and an upgrade step in the reading part
// below.
void RenderSettings::TransferFields(Transfer& transfer)
{
    LevelGameManager::TransferFields(transfer);
    transfer.SetVersion(kClassVersion);
    TransferField(transfer, "m_Fog", m_Fog, 0x800);
    transfer.Align();
    TransferColorRGBAf(transfer, "m_FogColor", m_FogColor, 0x800);
    TransferField(transfer, "m_FogMode", m_FogMode, 0x800);
    TransferField(transfer, "m_FogDensity", m_FogDensity, 0x800);
    TransferField(transfer, "m_LinearFogStart", m_LinearFogStart, 0x800);
    TransferField(transfer, "m_LinearFogEnd", m_LinearFogEnd, 0x800);
    TransferColorRGBAf(transfer, "m_AmbientSkyColor", m_AmbientSkyColor, 0);
    TransferColorRGBAf(transfer, "m_AmbientEquatorColor", m_AmbientEquatorColor, 0);
    TransferColorRGBAf(transfer, "m_AmbientGroundColor", m_AmbientGroundColor, 0);
    TransferField(transfer, "m_AmbientIntensity", m_AmbientIntensity);
    TransferField(transfer, "m_AmbientMode", m_AmbientMode);
    transfer.Align();
    TransferPPtr(transfer, "m_SkyboxMaterial", "PPtr<Material>", m_SkyboxMaterial, 0x800);
    TransferField(transfer, "m_HaloStrength", m_HaloStrength);
    TransferField(transfer, "m_FlareStrength", m_FlareStrength);
    TransferField(transfer, "m_FlareFadeSpeed", m_FlareFadeSpeed);
    TransferPPtr(transfer, "m_HaloTexture", "PPtr<Texture2D>", m_HaloTexture);
    TransferPPtr(transfer, "m_SpotCookie", "PPtr<Texture2D>", m_SpotCookie);
    TransferField(transfer, "m_DefaultReflectionMode", m_DefaultReflectionMode);
    TransferField(transfer, "m_DefaultReflectionResolution", m_DefaultReflectionResolution);
    TransferField(transfer, "m_ReflectionBounces", m_ReflectionBounces);
    TransferField(transfer, "m_ReflectionIntensity", m_ReflectionIntensity);
    TransferPPtr(transfer, "m_CustomReflection", "PPtr<Cubemap>", m_CustomReflection, 0x800);
    TransferProbe(transfer, "m_AmbientProbe", m_AmbientProbe);
    TransferProbe(transfer, "m_AmbientProbeInGamma", m_AmbientProbeInGamma);
    TransferPPtr(transfer, "m_GeneratedSkyboxReflection", "PPtr<Cubemap>", m_GeneratedSkyboxReflection, 0x800);
    TransferPPtr(transfer, "m_Sun", "PPtr<Light>", m_Sun);

    if (!transfer.IsReading())
        return;
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    // The upgrade steps run from the oldest version to the newest, and data passes through each
    // one that applies to it. Version 1 had a single ambient colour, so it fills all three and the
    // mode becomes flat.
    if (transfer.IsStoredVersionAtMost(1))
    {
        ColorRGBAf old = m_AmbientSkyColor;
        TransferColorRGBAf(transfer, "m_AmbientLight", old);
        m_AmbientSkyColor = m_AmbientEquatorColor = m_AmbientGroundColor = old;
        m_AmbientMode = kAmbientFlat;
    }
    // Data up to version 2 takes its gamma probe from the one ambient probe. UpdateAmbientProbe
    // reads the gamma copy in a gamma project, so it must not stay empty.
    if (transfer.IsStoredVersionAtMost(2))
        m_AmbientProbeInGamma = m_AmbientProbe;
    // Flat mode now reads the sky colour, while data up to version 4 kept it in the equator
    // colour. Version 1 data is not changed by this, as its three colours are already equal.
    if (transfer.IsStoredVersionAtMost(4) && m_AmbientMode == kAmbientFlat)
        m_AmbientSkyColor = m_AmbientEquatorColor;
    if (transfer.IsStoredVersionAtMost(5))
    {
        // UpdateAmbientProbe applies GammaToLinearSpace to the intensity in a linear project.
        // Converting the older value the other way here cancels that out, so the weight of the
        // ambient probe stays as it was.
        if (m_AmbientMode != kAmbientTrilight && linear)
            m_AmbientIntensity = LinearToGammaSpace(m_AmbientIntensity);
        m_ReflectionIntensity = LinearToGammaSpace(m_ReflectionIntensity);
    }
}

// The spot cookie is settled before RefreshAllLights, which makes the lights set up their cookies.
// Bit 0 of the mode skips that refresh.
void RenderSettings::OnAfterLoad(int mode)
{
    LevelGameManager::OnAfterLoad(mode);
    if (Texture2D* attenuation = GetAttenuationTexture())
        SetGlobalTextureByInstanceID("_LightTextureB0", attenuation->GetInstanceID());
    if (PPtr<Texture2D>(m_SpotCookie).Get() == nullptr)
        m_SpotCookie = FindSoftSpotCookie();
    UpdateAmbientProbe();
    ApplyFog();
    ApplyHaloTexture();
    // Mode 0 takes the generated skybox reflection and other modes the custom one. If the chosen
    // reference does not resolve, the manager falls back to the black cube.
    if (ReflectionProbes* probes = GetReflectionProbes())
        probes->SetDefaultReflection(m_DefaultReflectionMode == 0 ? m_GeneratedSkyboxReflection : m_CustomReflection,
                                     m_ReflectionIntensity);
    if ((mode & 1) == 0)
        RefreshAllLights(0);
}

// Builds the ambient probe from the stored one, scaled by intensity, for custom mode and for
// skybox mode with a material. Otherwise it is made from the three colours, and skybox mode
// without a material behaves like flat.
void RenderSettings::UpdateAmbientProbe()
{
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    SphericalHarmonicsL2& probe = m_ComputedAmbientProbe;
    probe.Clear();
    if (m_AmbientMode == kAmbientCustom || (m_AmbientMode == kAmbientSkybox && m_SkyboxMaterial != 0))
    {
        const float k = linear ? GammaToLinearSpace(m_AmbientIntensity) : m_AmbientIntensity;
        probe.AddWeighted(linear ? m_AmbientProbe : m_AmbientProbeInGamma, k);
        return;
    }
    auto scaled = [&](const ColorRGBAf& c) {
        ColorRGBAf s = c * m_AmbientIntensity;
        return linear ? GammaToLinearSpace(s) : s;
    };
    const ColorRGBAf sky = scaled(m_AmbientSkyColor);
    ColorRGBAf equator = scaled(m_AmbientEquatorColor);
    ColorRGBAf ground = scaled(m_AmbientGroundColor);
    if (m_AmbientMode == kAmbientSkybox || m_AmbientMode == kAmbientFlat)
        equator = ground = sky;
    // The equator colour is the base from all directions, and the differences to sky and ground
    // are added from above and below. In flat mode both differences are 0, which leaves an even
    // light. A difference may be negative when the equator is brighter.
    probe.AddAmbientLight(equator);
    probe.AddDirectionalLight(Vector3f(0, 1, 0), sky - equator);
    probe.AddDirectionalLight(Vector3f(0, -1, 0), ground - equator);
}

// With fog off the shaders still get defined values: zero density, a far start and end, and zero
// parameters, so nothing from an earlier setting remains.
void RenderSettings::ApplyFog() const
{
    const int32_t mode = m_Fog ? m_FogMode : int32_t(kFogNone);
    m_CurrentFogMode = mode;
    float start = 10000.0f;
    float end = 20000.0f;
    float density = 0.0f;
    Vector4f params(0, 0, 0, 0);
    if (mode != kFogNone)
    {
        density = m_FogDensity;
        start = m_LinearFogStart;
        end = m_LinearFogEnd;
        params.x = density * 1.2011224f;
        params.y = density * 1.442695f;
        if (mode == kFogLinear && std::fabs(end - start) > 0.0001f)
        {
            // For start 0 and end 300, z is -1/300 and w is 1, so d * z + w falls from 1 at
            // distance 0 to 0 at distance 300. The test above avoids dividing by a range close to
            // zero.
            params.z = -1.0f / (end - start);
            params.w = end / (end - start);
        }
    }
    SetBuiltinVectorValue("nuvra_FogStart", Vector4f(start, start, start, start));
    SetBuiltinVectorValue("nuvra_FogEnd", Vector4f(end, end, end, end));
    SetBuiltinVectorValue("nuvra_FogDensity", Vector4f(density, density, density, density));
    SetBuiltinVectorValue("nuvra_FogParams", params);
    SetBuiltinVectorValue("nuvra_FogColor", ToVector(ToActiveSpace(m_FogColor)));
    // All three keywords go off first, so at most one is on afterwards. Mode 1 then enables
    // keyword 20 and mode 3 keyword 22; the range test keeps an unknown mode from switching on an
    // unrelated keyword.
    for (int i = 0; i < 3; ++i)
        SetGlobalKeyword(kFogKeywordLinear + i, false);
    if (mode >= kFogLinear && mode <= kFogExp2)
        SetGlobalKeyword(kFogKeywordLinear + mode - 1, true);
}

void RenderSettings::SetUseFog(bool fog)
{
    m_Fog = fog;
    ApplyFog();
}

void RenderSettings::ApplyAmbientToShaders() const
{
    SetBuiltinVectorValue("glstate_lightmodel_ambient", ToVector(GetLightModelAmbient()));
    auto scaled = [&](const ColorRGBAf& c) {
        // Intensity is applied before the colour space conversion, as in UpdateAmbientProbe. Alpha
        // is scaled by intensity but not converted.
        const ColorRGBAf s = ToActiveSpace(c * m_AmbientIntensity);
        return Vector4f(s.r, s.g, s.b, m_AmbientIntensity * c.a);
    };
    SetBuiltinVectorValue("nuvra_AmbientSky", scaled(m_AmbientSkyColor));
    SetBuiltinVectorValue("nuvra_AmbientEquator", scaled(m_AmbientEquatorColor));
    SetBuiltinVectorValue("nuvra_AmbientGround", scaled(m_AmbientGroundColor));
}

ColorRGBAf RenderSettings::GetAmbientSkyColorScaled() const
{
    return m_AmbientSkyColor * m_AmbientIntensity;
}

ColorRGBAf RenderSettings::GetLightModelAmbient() const
{
    // The conversion is not linear, so halving its result instead of its input would give a
    // different colour in a linear project.
    const ColorRGBAf half = ToActiveSpace(m_AmbientSkyColor * (0.5f * m_AmbientIntensity));
    return ColorRGBAf(half.r, half.g, half.b, 0.5f * m_AmbientIntensity * m_AmbientSkyColor.a);
}

void RenderSettings::ApplyHaloTexture() const
{
    int32_t texture = PPtr<Texture2D>(m_HaloTexture).Get() != nullptr ? m_HaloTexture : 0;
    if (texture == 0)
        if (Texture2D* builtin = GetHaloTexture())
            texture = builtin->GetInstanceID();
    SetGlobalTextureByInstanceID("_HaloFalloff", texture);
}

// Falls back to the main light when no sun is assigned or the reference does not resolve. The
// result can be null, so callers must check it.
Light* RenderSettings::GetSun() const
{
    if (Light* sun = PPtr<Light>(m_Sun).Get())
        return sun;
    LightManager* manager = LightManager::Get();
    return manager != nullptr ? manager->FindMainLight(false) : nullptr;
}

float RenderSettings::CalcFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    // Runs from 0 at the camera towards 1 far away. Density 0.01 at distance 100 gives 1 -
    // exp(-1), about 0.63.
    return 1.0f - std::exp(-(m_FogDensity * m_FogDensity * distance * distance));
}

// 0 refreshes cookies, halos and flares, 1 just the halos and 2 just the flares; other values
// change nothing. The cast relies on the class query returning Light objects.
void RenderSettings::RefreshAllLights(int what)
{
    DynamicArray<Object*> lights(kMemTempAlloc);
    FindObjectsOfClass(Light::kClassID, lights, false);
    for (Object* object : lights)
    {
        Light& light = *static_cast<Light*>(static_cast<Behaviour*>(object));
        if (what == 0)
            light.SetupCookie();
        if (what == 0 || what == 1)
            light.UpdateHalo();
        if (what == 0 || what == 2)
            light.UpdateFlare();
    }
}

void RenderSettings::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, LevelGameManager::kClassID, &LevelGameManager::RegisterClassRecord,
                          "RenderSettings", int32_t(sizeof(RenderSettings)), &ProduceObjectOfClass<RenderSettings>,
                          false);
}

// The name conversions let older field names match the ones TransferFields reads. Both managers
// are created here, before OnAfterLoad and GetSun ask for them.
void RenderSettings::InitializeClass()
{
    RegisterAllowNameConversion("RenderSettings", "m_Ambient", "m_AmbientLight");
    RegisterAllowNameConversion("RenderSettings", "m_AmbientSkyboxAmount", "m_AmbientIntensity");
    LightManager::Create();
    CreateReflectionProbes();
}

// The initialiser has to be registered through SetBuiltinTexturesInitializer before this hook
// runs. Without a graphics device it is skipped, as there is nothing to create textures on.
void RenderSettings::PostInitializeClass()
{
    if (gBuiltinTexturesInitializer != nullptr && IsGfxDeviceCreated())
        gBuiltinTexturesInitializer();
}

void RenderSettings::CleanupClass()
{
    DestroyReflectionProbes();
    LightManager::Destroy();
}

// Dereferences without a check, so it is for callers that know the settings exist. Others use
// GetRenderSettingsPtr and test for null.
RenderSettings& GetRenderSettings()
{
    return *GetRenderSettingsPtr();
}

RenderSettings* GetRenderSettingsPtr()
{
    return static_cast<RenderSettings*>(GetManagerPtrFromContext(ManagerContext::kRenderSettings));
}
} // namespace Nuvra
