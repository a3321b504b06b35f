/*
 * Turns a light's authored fields and transform into the cached values used for drawing, and keeps
 * its light list, halo and flare registrations in step. RefreshTransform caches position, forward
 * axis and matrix; UpdateDerivedValues then computes colour and cone constants and runs
 * SetupCookie, UpdateHalo and UpdateFlare. The last two read the cached position, so a moved light
 * needs both calls in that order. SetupCookie chooses the texture kind that ComputeLightMatrix
 * switches on, and the texture and keyword that SetupShaderState applies. A halo handle of 0 and a
 * flare handle of -1 mean that there is no entry.
 */
#include "engine/gfx/lighting/Light.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/ColorTransfer.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/lighting/Flare.h"
#include "engine/gfx/lighting/FlareManager.h"
#include "engine/gfx/lighting/HaloManager.h"
#include "engine/gfx/lighting/LightManager.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/Texture.h"
#include "engine/gfx/textures/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// Covers the keyword indices that SetupCookie assigns: 0 spot, 1 directional, 2 directional with
// cookie, 3 point, 4 point with cookie.
constexpr int kLightKeywordCount = 5;

void HandleLightTransformChanged(Nuvra::Object* receiver, int32_t, MessageData&)
{
    Light& light = *static_cast<Light*>(static_cast<Nuvra::Behaviour*>(receiver));
    // A light outside the managers skips this work, because AddToManager caches the transform when
    // it joins. The vertex block is marked stale in both cases.
    if (light.IsAddedToManagers())
    {
        light.RefreshTransform();
        light.UpdateDerivedValues();
    }
    light.GetVertexLightData().dirty = true;
}

float ClampFloat(float value, float low, float high)
{
    return std::min(std::max(value, low), high);
}
} // namespace

void LightAttenuationQuadratic(float range, float& outQuadratic, float& outConstant)
{
    // For range 10 the quadratic term is 0.25, so at distance 10 the product with the squared
    // distance is 25 and 1 / (1 + 25) of the light remains.
    outQuadratic = 25.0f / (range * range);
    outConstant = 25.0f;
}

float LightFalloffCurve(float x)
{
    // The fade starts at 0.8 of the range, squared because x is a squared distance.
    const float kFadeStart = 0.8f * 0.8f;
    const float a = 1.0f / (1.0f + 25.0f * x);
    if (x < kFadeStart)
        return a;
    if (x > 1.0f)
        return 0.0f;
    // Brings the curve to exactly 0 at x = 1, where the plain formula would still leave 1/26. For
    // x = 0.82, a is 1/21.5 and the factor is 1 - 0.18/0.36 = 0.5, giving about 0.023.
    return a * (1.0f - (x - kFadeStart) / (1.0f - kFadeStart));
}

Light::Light(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Type(kLightPoint), m_Color(1, 1, 1, 1), m_Intensity(1), m_Range(10), m_SpotAngle(30),
      m_CookieSize(10), m_Cookie(0), m_DrawHalo(false), m_ActuallyLightmapped(false), m_Flare(0), m_RenderMode(0),
      m_CullingMask(~0u), m_Lightmapping(kLightmappingRealtimeOnly), m_BounceIntensity(1), m_WorldPosition(0, 0, 0),
      m_WorldForward(0, 0, 1), m_FinalColor(1, 1, 1, 1), m_CotanHalfSpotAngle(0), m_InvCosHalfSpotAngle(1),
      m_LightTexture(0), m_TextureKind(kLightTextureNone), m_LightKeyword(1), m_HaloHandle(0), m_FlareHandle(-1),
      m_VertexLight{}, m_CommandBuffers(new Nuvra::CommandBufferEventLists())
{
    m_CommandBuffers->Create(Nuvra::kLightEventCount);
    m_WorldToLocal.SetIdentity();
    // The block was zeroed by the initialiser list, so it has to start out stale for its first
    // user to build it.
    m_VertexLight.dirty = true;
}

Light::~Light()
{
    // The light is itself the list node, so it is unlinked before its memory goes away. The
    // command buffer lists belong to the light and are freed with it.
    RemoveFromList();
    delete m_CommandBuffers;
}

void Light::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "Light",
                          int32_t(sizeof(Light)), &ProduceObjectOfClass<Light>, false);
}

void Light::InitializeClass()
{
    RegisterMessage(kClassID, kOnTransformChanged, &HandleLightTransformChanged, kMessageArgumentInt);
    RegisterAllowNameConversion("Light", "m_IndirectIntensity", "m_BounceIntensity");
}

// Leaves the cookie, the flare and the lightmapped flag as they are. Of the derived values it
// renews just the two cone constants; final colour, texture and the halo and flare entries wait
// for UpdateDerivedValues.
void Light::ResetFields()
{
    m_Type = kLightPoint;
    m_Color = ColorRGBAf(1, 1, 1, 1);
    m_Intensity = 1;
    m_Range = 10;
    m_SpotAngle = 30;
    m_CookieSize = 10;
    m_Shadows = ShadowSettings();
    m_DrawHalo = false;
    m_RenderMode = kLightRenderModeAuto;
    m_CullingMask = ~0u;
    m_Lightmapping = kLightmappingRealtimeOnly;
    m_BounceIntensity = 1;
    // For the default 30 degrees the half angle is 15, giving a cotangent of about 3.73 and an
    // inverse cosine of about 1.035.
    const float half = m_SpotAngle * 0.5f * kDegreesToRadians;
    m_CotanHalfSpotAngle = std::cos(half) / std::sin(half);
    m_InvCosHalfSpotAngle = 1.0f / std::cos(half);
}

void Light::Reset()
{
    Behaviour::Reset();
    ResetFields();
}

void Light::CheckConsistency()
{
    Behaviour::CheckConsistency();
    if (Nuvra::Texture* cookie = PPtr<Nuvra::Texture>(m_Cookie).Get())
    {
        const bool isCube = cookie->GetClassID() == Nuvra::Cubemap::kClassID;
        // True when a point light has a flat texture or another type has a cubemap. Such a cookie
        // is dropped without a message, while a spot cookie that is not square is also reported.
        if ((m_Type == kLightPoint) != isCube)
            m_Cookie = 0;
        else if (m_Type == kLightSpot && cookie->GetDataWidth() != cookie->GetDataHeight())
        {
            ReportEngineMessage("Spotlight cookies must be square (width and height must be equal)", 0, __FILE__,
                                __LINE__, kLogError, GetInstanceID());
            m_Cookie = 0;
        }
    }
    m_Type = std::min(std::max(m_Type, int32_t(0)), int32_t(3));
    // The valid modes are 1, 2 and 4, so a range clamp would let 3 through; anything else becomes
    // realtime only.
    const int32_t lm = m_Lightmapping;
    if (lm != kLightmappingMixed && lm != kLightmappingBakedOnly && lm != kLightmappingRealtimeOnly)
        m_Lightmapping = kLightmappingRealtimeOnly;
    m_Range = std::max(m_Range, 0.0f);
    // Keeps the half angle between 0.5 and 89.5 degrees, where neither its sine nor its cosine
    // reaches 0 and both cone constants stay finite.
    m_SpotAngle = ClampFloat(m_SpotAngle, 1.0f, 179.0f);
    m_CookieSize = std::max(m_CookieSize, 0.0f);
    m_Shadows.m_Bias = ClampFloat(m_Shadows.m_Bias, 0.0f, 10.0f);
    m_Shadows.m_NormalBias = ClampFloat(m_Shadows.m_NormalBias, 0.0f, 3.0f);
}

void Light::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    transfer.SetVersion(kClassVersion);
    TransferField(transfer, "m_Type", m_Type, 0x800);
    TransferColorRGBAf(transfer, "m_Color", m_Color, 0x800);
    TransferField(transfer, "m_Intensity", m_Intensity);
    TransferField(transfer, "m_Range", m_Range, 0x800);
    TransferField(transfer, "m_SpotAngle", m_SpotAngle, 0x800);
    // Noted here and applied after all fields have been read.
    const bool upgradeCookieSize = transfer.IsReading() && transfer.IsStoredVersionAtMost(2);
    TransferField(transfer, "m_CookieSize", m_CookieSize);
    // A nested node, so its "m_Type" does not clash with the light's own field of that name.
    if (transfer.BeginField("m_Shadows", "ShadowSettings", 0))
    {
        TransferField(transfer, "m_Type", m_Shadows.m_Type, 0x800);
        TransferField(transfer, "m_Resolution", m_Shadows.m_Resolution);
        TransferField(transfer, "m_Strength", m_Shadows.m_Strength);
        TransferField(transfer, "m_Bias", m_Shadows.m_Bias);
        TransferField(transfer, "m_NormalBias", m_Shadows.m_NormalBias);
        transfer.EndField();
    }
    TransferPPtr(transfer, "m_Cookie", "PPtr<Texture>", m_Cookie);
    TransferField(transfer, "m_DrawHalo", m_DrawHalo, 0x800);
    TransferField(transfer, "m_ActuallyLightmapped", m_ActuallyLightmapped, 0x800001);
    // Pads after the bool fields. The position of this call is part of the stored layout.
    transfer.Align();
    TransferPPtr(transfer, "m_Flare", "PPtr<Flare>", m_Flare);
    TransferField(transfer, "m_RenderMode", m_RenderMode);
    if (transfer.BeginField("m_CullingMask", "BitField", 0))
    {
        transfer.SetVersion(2);
        TransferField(transfer, "m_Bits", m_CullingMask, 0x400001);
        transfer.EndField();
    }
    TransferField(transfer, "m_Lightmapping", m_Lightmapping);
    TransferField(transfer, "m_BounceIntensity", m_BounceIntensity);

    if (transfer.IsReading())
    {
        // A stored spot angle of 30 gives a cookie size of 60. Data of version 2 or less also goes
        // through the intensity upgrade below.
        if (upgradeCookieSize)
            m_CookieSize = m_SpotAngle * 2.0f;
        if (transfer.IsStoredVersionAtMost(5))
        {
            // A stored intensity of 1 becomes 2. In a linear project UpdateDerivedValues later
            // converts colour times intensity from gamma to linear, so the doubled value is taken
            // to gamma first; for a white light that conversion then brings back the 2.
            m_Intensity *= 2.0f;
            if (GetActiveColorSpace() == kLinearColorSpace)
                m_Intensity = LinearToGammaSpace(m_Intensity);
        }
    }
}

void Light::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    // An inactive or disabled light keeps its old cached transform until AddToManager refreshes
    // it.
    if ((mode & 1) == 0 && GetEnabled() && IsActive())
        RefreshTransform();
    m_VertexLight.dirty = true;
    UpdateDerivedValues();
}

void Light::AddToManager()
{
    // Comes first because the halo and flare entries made below take the cached position or
    // forward axis.
    RefreshTransform();
    if (LightManager* manager = LightManager::Get())
        manager->AddLight(*this);
    UpdateHalo();
    UpdateFlare();
}

void Light::RemoveFromManager()
{
    if (IsInList())
    {
        // With the manager gone the light still has to leave the list, so it unlinks itself.
        if (LightManager* manager = LightManager::Get())
            manager->RemoveLight(*this);
        else
            RemoveFromList();
    }
    if (m_HaloHandle != 0)
        if (HaloManager* manager = GetHaloManager())
            manager->DeleteHalo(m_HaloHandle);
    // Cleared even without a manager. The halo manager can give a deleted handle out again, so a
    // stale one could address the halo of another light.
    m_HaloHandle = 0;
    if (m_FlareHandle != -1)
        if (FlareManager* manager = GetFlareManagerPtr())
            manager->DeleteFlare(m_FlareHandle);
    m_FlareHandle = -1;
}

void Light::SetType(int32_t type)
{
    // The type decides texture kind, keyword and whether the flare is directional, so a change has
    // to run through all derived values.
    m_Type = type;
    m_VertexLight.dirty = true;
    UpdateDerivedValues();
}

void Light::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    m_VertexLight.dirty = true;
    UpdateDerivedValues();
}

void Light::SetIntensity(float intensity)
{
    m_Intensity = ClampFloat(intensity, 0.0f, 8.0f);
    m_VertexLight.dirty = true;
    UpdateDerivedValues();
}

void Light::SetRange(float range)
{
    m_Range = range;
    m_VertexLight.dirty = true;
    UpdateDerivedValues();
}

void Light::SetSpotAngle(float angle)
{
    m_SpotAngle = angle;
    m_VertexLight.dirty = true;
    UpdateDerivedValues();
}

void Light::SetCookie(int32_t textureID)
{
    // The vertex-light block holds no cookie data, so it is not marked stale here.
    m_Cookie = textureID;
    UpdateDerivedValues();
}

int32_t Light::GetShadowResolution() const
{
    if (m_Shadows.m_Resolution != -1)
        return m_Shadows.m_Resolution;
    const Nuvra::QualitySettings* quality = Nuvra::GetQualitySettingsIfLoaded();
    // 0 when the quality settings are not loaded.
    return quality != nullptr ? quality->GetCurrentLevel().shadowResolution : 0;
}

int32_t Light::GetEffectiveLightmapping() const
{
    return m_Type == kLightArea ? int32_t(kLightmappingBakedOnly) : m_Lightmapping;
}

bool Light::HasValidExtent() const
{
    // Directional and area lights have no extent to test here and pass. A spot light needs a
    // usable cone angle as well as a range.
    if (m_Type == kLightPoint)
        return m_Range >= 1e-8f;
    if (m_Type == kLightSpot)
        return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
    return true;
}

bool Light::IsUsableForCamera(uint32_t cameraCullingMask) const
{
    if (m_Type == kLightArea)
        return false;
    // A light already baked into lightmaps is left out of realtime lighting unless its mode is
    // mixed.
    if (m_ActuallyLightmapped && m_Lightmapping != kLightmappingMixed)
        return false;
    // The masks must share a bit: a camera mask of 1 and a light mask of 6 have none in common, so
    // the light is skipped.
    if ((cameraCullingMask & m_CullingMask) == 0 || m_Intensity < 0.001f)
        return false;
    return HasValidExtent();
}

float Light::GetImportance() const
{
    // The weights add up to 1, so a white light of intensity 2 has importance 2. Distance plays no
    // part.
    return m_Intensity * (0.3f * m_Color.r + 0.59f * m_Color.g + 0.11f * m_Color.b);
}

float Light::AttenuationForSquaredDistance(float squaredDistance) const
{
    // The same formula as in LightFalloffCurve but without its fade, so at the full range the
    // result is 1/26 and not 0.
    return 1.0f / (1.0f + 25.0f * squaredDistance / (m_Range * m_Range));
}

Vector3f Light::GetWorldForward() const
{
    return m_WorldForward;
}

void Light::RefreshTransform()
{
    Nuvra::Transform* transform = GetGameObjectPtr() != nullptr ? GetTransformPtr() : nullptr;
    if (transform == nullptr)
    {
        m_WorldToLocal.SetIdentity();
        m_WorldPosition = Vector3f(0, 0, 0);
        m_WorldForward = Vector3f(0, 0, 1);
        return;
    }
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    // Built from position and rotation alone, so the scale of the game object does not change the
    // reach of the light or the size of its cookie.
    m_WorldToLocal.SetTRInverse(position, rotation);
    m_WorldPosition = position;
    m_WorldForward = RotateVectorByQuat(rotation, Vector3f(0, 0, 1));
}

void Light::UpdateDerivedValues()
{
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    // The intensity is multiplied in before the conversion to linear, so in a linear project the
    // final brightness does not grow in proportion to it. Alpha is computed separately below and
    // is not converted.
    ColorRGBAf scaled = m_Color * m_Intensity;
    if (linear)
        scaled = GammaToLinearSpace(scaled);
    m_FinalColor = ColorRGBAf(scaled.r, scaled.g, scaled.b, m_Intensity * m_Color.a);
    // For a spot angle of 90 the half angle is 45 degrees, the cotangent is 1 and the inverse
    // cosine about 1.414.
    const float half = m_SpotAngle * 0.5f * kDegreesToRadians;
    m_CotanHalfSpotAngle = std::cos(half) / std::sin(half);
    m_InvCosHalfSpotAngle = 1.0f / std::cos(half);
    SetupCookie();
    UpdateHalo();
    UpdateFlare();
}

void Light::SetupCookie()
{
    // Tests the resolved texture and not the ID, so a cookie that cannot be found is treated as
    // none.
    const bool hasCookie = PPtr<Nuvra::Texture>(m_Cookie).Get() != nullptr;
    switch (m_Type)
    {
    case kLightPoint:
        if (hasCookie)
        {
            m_LightTexture = m_Cookie;
            m_LightKeyword = 4;
        }
        else
        {
            // Without a cookie the slot carries the attenuation texture instead, and keyword 3 in
            // place of 4 marks the difference.
            Nuvra::Texture2D* attenuation = Nuvra::GetAttenuationTexture();
            m_LightTexture = attenuation != nullptr ? attenuation->GetInstanceID() : 0;
            m_LightKeyword = 3;
        }
        m_TextureKind = kLightTexturePoint;
        break;
    case kLightDirectional:
        m_LightTexture = hasCookie ? m_Cookie : 0;
        m_TextureKind = hasCookie ? kLightTextureDirectionalCookie : kLightTextureNone;
        m_LightKeyword = hasCookie ? 2 : 1;
        break;
    case kLightSpot:
        m_LightTexture = hasCookie ? m_Cookie : 0;
        // A spot light without its own cookie borrows the one from the render settings, but just
        // while it is enabled and active; otherwise the texture is 0. The keyword is the same in
        // all these cases.
        if (!hasCookie && GetEnabled() && IsActive())
            if (Nuvra::RenderSettings* settings = Nuvra::GetRenderSettingsPtr())
                m_LightTexture = settings->GetSpotCookieID();
        m_TextureKind = kLightTextureSpot;
        m_LightKeyword = 0;
        break;
    // An area light keeps the texture, kind and keyword it had before; IsUsableForCamera rejects
    // that type.
    default:
        break;
    }
}

// Brings the halo entry in line with the current state: it adds one when needed, rewrites it, or
// deletes it as soon as one condition fails. Calling it again without a change is harmless.
void Light::UpdateHalo()
{
    const Nuvra::GameObject* go = GetGameObjectPtr();
    HaloManager* manager = GetHaloManager();
    if (m_DrawHalo && go != nullptr && IsActive() && GetEnabled() && manager != nullptr)
    {
        const Nuvra::RenderSettings* settings = Nuvra::GetRenderSettingsPtr();
        const float strength = settings != nullptr ? settings->m_HaloStrength : 0.5f;
        if (m_HaloHandle == 0)
            m_HaloHandle = manager->AddHalo();
        if (m_HaloHandle == 0)
            return;
        const ColorRGBA32 color(m_Color * m_Intensity * LinearToGammaSpace(strength));
        // The size is the halo strength times the range: strength 0.5 and range 10 give 5.
        manager->UpdateHalo(m_HaloHandle, m_WorldPosition, color, strength * m_Range,
                            int32_t(1u << (go->GetLayer() & 31)));
        return;
    }
    if (m_HaloHandle != 0 && manager != nullptr)
        manager->DeleteHalo(m_HaloHandle);
    m_HaloHandle = 0;
}

void Light::UpdateFlare()
{
    const Nuvra::GameObject* go = GetGameObjectPtr();
    const Flare* flare = PPtr<Flare>(m_Flare).Get();
    if (flare != nullptr && go != nullptr && IsActive() && GetEnabled())
    {
        const bool directional = m_Type == kLightDirectional;
        const Nuvra::RenderSettings* settings = Nuvra::GetRenderSettingsPtr();
        // The reference is taken just when a flare is to be shown. The removal path below uses the
        // pointer form, which may be null.
        FlareManager& manager = GetFlareManager();
        if (m_FlareHandle == -1)
            m_FlareHandle = manager.AddFlare();
        // A directional light sends its forward axis in the position argument. Ignored layers 6
        // and the fallbacks 1 and 3 match the defaults of LensFlare.
        manager.UpdateFlare(m_FlareHandle, flare, directional ? m_WorldForward : m_WorldPosition, directional,
                            m_Color * m_Intensity, int32_t(1u << (go->GetLayer() & 31)), 6,
                            settings != nullptr ? settings->m_FlareStrength : 1.0f,
                            settings != nullptr ? settings->m_FlareFadeSpeed : 3.0f);
        return;
    }
    if (m_FlareHandle != -1)
        if (FlareManager* manager = GetFlareManagerPtr())
            manager->DeleteFlare(m_FlareHandle);
    m_FlareHandle = -1;
}

void Light::UpdateVertexLightData()
{
    VertexLightData& data = m_VertexLight;
    // The w component tells points (1) from directions (0), and a spot angle of -1 marks a light
    // without a cone. An area or unknown type returns early and leaves the block as it was.
    switch (m_Type)
    {
    case kLightSpot:
        data.position = Vector4f(m_WorldPosition, 1.0f);
        data.spotDirection = Vector4f(m_WorldForward, 0.0f);
        data.attenuation = 25.0f / (m_Range * m_Range);
        data.spotAngle = m_SpotAngle;
        break;
    case kLightDirectional:
        data.position = Vector4f(m_WorldForward, 0.0f);
        data.spotDirection = Vector4f(1, 0, 0, 0);
        // Zero attenuation means that distance does not weaken the light.
        data.attenuation = 0.0f;
        data.spotAngle = -1.0f;
        break;
    case kLightPoint:
        data.position = Vector4f(m_WorldPosition, 1.0f);
        data.spotDirection = Vector4f(1, 0, 0, 0);
        data.attenuation = 25.0f / (m_Range * m_Range);
        data.spotAngle = -1.0f;
        break;
    case kLightArea:
        return;
    default:
        ReportEngineMessage("Unsupported light type", 0, __FILE__, __LINE__, kLogError, GetInstanceID());
        return;
    }
    data.builtForType = m_Type;
    data.color = m_FinalColor;
    data.range = m_Range;
}

bool Light::ComputeLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const
{
    Matrix4x4f scale;
    switch (m_TextureKind)
    {
    case kLightTextureSpot:
    {
        Matrix4x4f projection;
        projection.SetIdentity();
        projection.Get(3, 0) = 0.0f;
        projection.Get(3, 1) = 0.0f;
        // Makes w equal to 2 tan(half angle) times depth, so the division by w puts the cone's
        // edge at 0.5 from the centre. With a 90 degree cone, a point at depth 3 and 3 to the side
        // has w = 6 and lands on 0.5.
        projection.Get(3, 2) = 2.0f / m_CotanHalfSpotAngle;
        projection.Get(3, 3) = 0.0f;
        const float inv = 1.0f / m_Range;
        scale.SetScale(Vector3f(inv, inv, inv));
        Matrix4x4f scaled;
        MultiplyMatrices4x4(scale, worldToLight, scaled);
        MultiplyMatrices4x4(projection, scaled, out);
        return true;
    }
    case kLightTexturePoint:
    {
        // Maps the range to length 1, so the squared length of a transformed point is the x that
        // LightFalloffCurve expects.
        const float inv = 1.0f / m_Range;
        scale.SetScale(Vector3f(inv, inv, inv));
        MultiplyMatrices4x4(scale, worldToLight, out);
        return true;
    }
    case kLightTextureDirectionalCookie:
    {
        const float inv = 1.0f / m_CookieSize;
        // Flattens depth, as the cookie looks the same all along the light's direction. With size
        // 10, a point 5 to the side maps to 5/10 + 0.5 = 1, one at -5 to 0 and the light's axis to
        // 0.5.
        scale.SetScale(Vector3f(inv, inv, 0.0f));
        Matrix4x4f translate;
        translate.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        Matrix4x4f scaled;
        MultiplyMatrices4x4(scale, worldToLight, scaled);
        MultiplyMatrices4x4(translate, scaled, out);
        return true;
    }
    default:
        return false;
    }
}

void Light::SetupShaderState(float colorScale) const
{
    // For a directional light this is the direction towards the light, hence the negated forward
    // axis, with w = 0.
    const Vector4f position =
        m_Type == kLightDirectional ? Vector4f(-m_WorldForward, 0.0f) : Vector4f(m_WorldPosition, 1.0f);
    SetBuiltinVectorValue("_WorldSpaceLightPos0", position);
    Matrix4x4f lightMatrix;
    // Kind 3 yields no matrix, and the value set before then stays in place.
    if (ComputeLightMatrix(m_WorldToLocal, lightMatrix))
        SetBuiltinMatrixValue("_LightMatrix0", lightMatrix);
    SetLightKeyword();
    ApplyColorAndTexture(colorScale);
}

void Light::SetLightKeyword() const
{
    // Keywords are global and outlast a light, so all five are switched off before the one for
    // this light goes on.
    for (int i = 0; i < kLightKeywordCount; ++i)
        SetGlobalKeyword(i, false);
    SetGlobalKeyword(m_LightKeyword, true);
}

void Light::ApplyColorAndTexture(float colorScale) const
{
    // The scale applies to alpha as well as to the colour channels.
    const ColorRGBAf color = m_FinalColor * colorScale;
    SetBuiltinVectorValue("_LightColor0", Vector4f(color.r, color.g, color.b, color.a));
    SetGlobalTextureByInstanceID("_LightTexture0", m_LightTexture);
}
