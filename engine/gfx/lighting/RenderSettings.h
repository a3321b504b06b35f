// `Nuvra::RenderSettings` (class 104 "RenderSettings", base LevelGameManager): the per-scene fog,
// ambient lighting, skybox material, halo and flare settings, default spot cookie and default
// reflection. It computes the scene's ambient probe and writes the fog and ambient shader
// constants. The loaded scene's instance sits in manager-context slot 22 (`GetRenderSettings`).
//
// Class hooks: initialisation creates the `LightManager` and the reflection-probe manager;
// post-initialisation builds the built-in default textures (when a device exists, through the
// installed builder); clean-up destroys both managers. Loading hands the default reflection to
// the reflection-probe manager. Main thread only.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/SphericalHarmonicsL2.h"
#include "engine/core/Objects/LevelGameManager.h"

#include <cstdint>

class Light;
class Transfer;

namespace Nuvra
{
class RenderSettings : public LevelGameManager
{
public:
    static constexpr int32_t kClassID = 104;
    static constexpr int32_t kClassVersion = 6;

    enum AmbientMode : int32_t
    {
        kAmbientSkybox = 0,
        kAmbientTrilight = 1,
        kAmbientFlat = 3,
        kAmbientCustom = 4,
    };
    enum FogMode : int32_t
    {
        kFogNone = 0,
        kFogLinear = 1,
        kFogExp = 2,
        kFogExp2 = 3,
    };

    // Stored probes, computed probe and every persistent pointer zero; the other fields hold
    // their reset values.
    RenderSettings(MemLabel label, ObjectCreationMode mode);
    ~RenderSettings() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    // Class version 6; the safe read upgrades versions 1, 2, 4 and 5 after reading.
    void TransferFields(Transfer& transfer) override;

    void UpdateAmbientProbe();
    const SphericalHarmonicsL2& GetAmbientProbe() const { return m_ComputedAmbientProbe; }
    void ApplyFog() const;
    void SetUseFog(bool fog);
    bool GetUseFog() const { return m_Fog; }
    // The fog mode when fog is on, else 0 (set by `ApplyFog`).
    int32_t GetCurrentFogMode() const { return m_CurrentFogMode; }
    void ApplyAmbientToShaders() const;
    ColorRGBAf GetAmbientSkyColorScaled() const;
    ColorRGBAf GetLightModelAmbient() const;
    void ApplyHaloTexture() const;
    // Instance ID of the default spot cookie (0 none).
    int32_t GetSpotCookieID() const { return m_SpotCookie; }
    // "m_Sun" when it resolves, else the main directional light, else null.
    Light* GetSun() const;
    float CalcFogFactor(float distance) const;
    // 0: cookie, halo and flare of every light; 1 halo only; 2 flare only.
    static void RefreshAllLights(int what);

    // Fields read by value.
    ColorRGBAf m_FogColor;
    int32_t m_FogMode;
    float m_FogDensity;
    float m_LinearFogStart;
    float m_LinearFogEnd;
    ColorRGBAf m_AmbientSkyColor;
    ColorRGBAf m_AmbientEquatorColor;
    ColorRGBAf m_AmbientGroundColor;
    float m_AmbientIntensity;
    int32_t m_AmbientMode;
    int32_t m_SkyboxMaterial;
    float m_HaloStrength;
    float m_FlareStrength;
    float m_FlareFadeSpeed;
    int32_t m_HaloTexture;
    int32_t m_SpotCookie;
    int32_t m_DefaultReflectionMode;
    int32_t m_DefaultReflectionResolution;
    int32_t m_ReflectionBounces;
    float m_ReflectionIntensity;
    int32_t m_CustomReflection;
    SphericalHarmonicsL2 m_AmbientProbe;
    SphericalHarmonicsL2 m_AmbientProbeInGamma;
    int32_t m_GeneratedSkyboxReflection;
    int32_t m_Sun;

    static void RegisterClassRecord();
    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();

private:
    void ResetFields();

    bool m_Fog;
    mutable int32_t m_CurrentFogMode;
    SphericalHarmonicsL2 m_ComputedAmbientProbe;
};

// The builder of the built-in default textures that the post-initialisation hook runs (the host
// installs it; nothing runs while none is installed).
using BuiltinTexturesInitializer = void (*)();
void SetBuiltinTexturesInitializer(BuiltinTexturesInitializer initializer);

// Slot 22 (must be set).
RenderSettings& GetRenderSettings();
// Slot 22, null when no scene brought one.
RenderSettings* GetRenderSettingsPtr();
} // namespace Nuvra
