// `Light` (class 108 "Light", base Behaviour): a directional, spot, point or area light with
// colour, intensity, range, cone, cookie, shadow settings, halo and flare. While enabled on an
// active game object it is linked into the process-wide `LightManager` list (the light is the
// list element). It keeps values derived from its fields (final colour in the project's colour
// space, cone constants, the cached world-to-light matrix, its light texture and keyword, a lazily
// rebuilt vertex-light block) and recomputes them whenever a field or its transform changes.
// With its draw-halo flag it holds an entry of the halo manager, and with a flare asset one of
// the flare manager, while it is enabled on an active game object.
// Main thread only; light culling jobs read lights while the main thread waits for them.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/gfx/device/GfxDeviceTypes.h"

#include <cstdint>

class Transfer;

namespace Nuvra
{
class CommandBufferEventLists;
}

enum LightType : int32_t
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightArea = 3,
};

enum LightRenderMode : int32_t
{
    kLightRenderModeAuto = 0,
    kLightRenderModeImportant = 1,
    kLightRenderModeNotImportant = 2,
};

enum LightmappingMode : int32_t
{
    kLightmappingMixed = 1,
    kLightmappingBakedOnly = 2,
    kLightmappingRealtimeOnly = 4,
};

// Texture kinds of a light's light texture.
enum LightTextureKind : int32_t
{
    kLightTextureSpot = 0,
    kLightTexturePoint = 1,
    kLightTextureDirectionalCookie = 2,
    kLightTextureNone = 3,
};

struct ShadowSettings
{
    // 0 no shadows; any other value is a shadow kind.
    int32_t m_Type = 0;
    // -1: the current quality level's resolution.
    int32_t m_Resolution = -1;
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_NormalBias = 0.4f;
};

// The per-vertex lighting inputs of a light, rebuilt when `dirty` is set.
struct VertexLightData
{
    Vector4f position;
    Vector4f spotDirection;
    ColorRGBAf color;
    float range;
    float attenuation;
    float spotAngle;
    int32_t builtForType;
    bool dirty;
};

// (25 / range², 25).
void LightAttenuationQuadratic(float range, float& outQuadratic, float& outConstant);
// The falloff of the attenuation texture over a normalised squared distance x.
float LightFalloffCurve(float x);

class Light : public Nuvra::Behaviour, public ListElement
{
public:
    static constexpr int32_t kClassID = 108;
    static constexpr int32_t kClassVersion = 6;

    Light(MemLabel label, ObjectCreationMode mode);
    ~Light() override;

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void CheckConsistency() override;
    void OnAfterLoad(int mode) override;
    // Behaviour's fields, then the light's fields in stored order (class version 6); the safe read
    // upgrades versions 2 and 5 after reading.
    void TransferFields(Transfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // ---- Fields ----
    int32_t GetType() const { return m_Type; }
    void SetType(int32_t type);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetIntensity() const { return m_Intensity; }
    // Clamped to [0, 8].
    void SetIntensity(float intensity);
    float GetRange() const { return m_Range; }
    void SetRange(float range);
    float GetSpotAngle() const { return m_SpotAngle; }
    void SetSpotAngle(float angle);
    float GetCookieSize() const { return m_CookieSize; }
    void SetCookieSize(float size) { m_CookieSize = size; }
    const ShadowSettings& GetShadowSettings() const { return m_Shadows; }
    int32_t GetShadowType() const { return m_Shadows.m_Type; }
    void SetShadowType(int32_t type) { m_Shadows.m_Type = type; }
    void SetShadowStrength(float strength) { m_Shadows.m_Strength = strength; }
    void SetShadowBias(float bias) { m_Shadows.m_Bias = bias; }
    void SetShadowNormalBias(float bias) { m_Shadows.m_NormalBias = bias; }
    // "m_Resolution" unless -1, else the current quality level's.
    int32_t GetShadowResolution() const;
    int32_t GetCookie() const { return m_Cookie; }
    void SetCookie(int32_t textureID);
    bool GetDrawHalo() const { return m_DrawHalo; }
    void SetDrawHalo(bool drawHalo)
    {
        m_DrawHalo = drawHalo;
        UpdateHalo();
    }
    bool IsActuallyLightmapped() const { return m_ActuallyLightmapped; }
    void SetActuallyLightmapped(bool lightmapped) { m_ActuallyLightmapped = lightmapped; }
    int32_t GetFlare() const { return m_Flare; }
    // Instance ID of a Flare asset (0 = none).
    void SetFlare(int32_t flareID)
    {
        m_Flare = flareID;
        UpdateFlare();
    }
    int32_t GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int32_t mode) { m_RenderMode = mode; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    int32_t GetLightmapping() const { return m_Lightmapping; }
    void SetLightmapping(int32_t mode) { m_Lightmapping = mode; }
    float GetBounceIntensity() const { return m_BounceIntensity; }
    void SetBounceIntensity(float intensity) { m_BounceIntensity = intensity; }

    // ---- Derived values ----
    // Baked (2) for an area light, else "m_Lightmapping".
    int32_t GetEffectiveLightmapping() const;
    bool HasValidExtent() const;
    bool IsUsableForCamera(uint32_t cameraCullingMask) const;
    // intensity · (0.3 r + 0.59 g + 0.11 b) of the authored colour.
    float GetImportance() const;
    // 1 / (1 + 25 · d² / range²).
    float AttenuationForSquaredDistance(float squaredDistance) const;
    const ColorRGBAf& GetFinalColor() const { return m_FinalColor; }
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    float GetInvCosHalfSpotAngle() const { return m_InvCosHalfSpotAngle; }
    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_WorldToLocal; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    // The transform's local axis rotated to world space (the cached rotation).
    Vector3f GetWorldForward() const;
    int32_t GetLightTexture() const { return m_LightTexture; }
    int32_t GetLightTextureKind() const { return m_TextureKind; }
    int32_t GetLightKeyword() const { return m_LightKeyword; }
    int32_t GetHaloHandle() const { return m_HaloHandle; }
    int32_t GetFlareHandle() const { return m_FlareHandle; }
    VertexLightData& GetVertexLightData() { return m_VertexLight; }
    // The command buffers of the 4 light events; the lists are made with the light.
    Nuvra::CommandBufferEventLists& GetCommandBuffers() { return *m_CommandBuffers; }
    // Recomputes the cached matrix and position from the transform (identity when detached).
    void RefreshTransform();

    void UpdateDerivedValues();
    void SetupCookie();
    void UpdateHalo();
    void UpdateFlare();
    void UpdateVertexLightData();
    // Writes the light-space matrix by texture kind; false (nothing written) for kind 3.
    bool ComputeLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const;
    // "_WorldSpaceLightPos0", "_LightMatrix0", the light keyword, colour and texture.
    void SetupShaderState(float colorScale) const;
    void SetLightKeyword() const;
    void ApplyColorAndTexture(float colorScale) const;

    static void RegisterClassRecord();
    // "OnTransformChanged" and the former field name "m_IndirectIntensity".
    static void InitializeClass();

private:
    void ResetFields();

    int32_t m_Type;
    ColorRGBAf m_Color;
    float m_Intensity;
    float m_Range;
    float m_SpotAngle;
    float m_CookieSize;
    ShadowSettings m_Shadows;
    int32_t m_Cookie;
    bool m_DrawHalo;
    bool m_ActuallyLightmapped;
    int32_t m_Flare;
    int32_t m_RenderMode;
    uint32_t m_CullingMask;
    int32_t m_Lightmapping;
    float m_BounceIntensity;

    Matrix4x4f m_WorldToLocal;
    Vector3f m_WorldPosition;
    Vector3f m_WorldForward;
    ColorRGBAf m_FinalColor;
    float m_CotanHalfSpotAngle;
    float m_InvCosHalfSpotAngle;
    int32_t m_LightTexture;
    int32_t m_TextureKind;
    int32_t m_LightKeyword;
    int32_t m_HaloHandle;
    int32_t m_FlareHandle;
    VertexLightData m_VertexLight;
    Nuvra::CommandBufferEventLists* m_CommandBuffers;
};
