/*
 * Holds the settings and run-time state of one reflection probe and turns its render requests into
 * steps queued with the ReflectionProbes manager. AddToManager lists the probe, and
 * ScheduleFullRender and RequestRender queue nothing for a probe that is not listed. A finished
 * render leaves its result in m_RealtimeTexture and raises m_RealtimeTextureValid; GetTexture then
 * picks between that, the baked and the custom texture, and GetHDRDecodeValues follows the same
 * pick. ReleaseRealtimeTexture takes the render state back when the probe leaves the list or is
 * destroyed with a texture.
 */
#include "engine/gfx/lighting/ReflectionProbe.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/ColorTransfer.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/image/TextureDecodeValues.h"
#include "engine/gfx/lighting/ReflectionProbes.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/RenderTexture.h"

#include <cmath>

namespace
{
int32_t BlackCubeInstanceID()
{
    const Nuvra::Cubemap* cube = Nuvra::GetBlackCubeTexture();
    return cube != nullptr ? cube->GetInstanceID() : 0;
}

bool DeviceSupportsHDRRenderTextures()
{
    if (!IsGfxDeviceCreated())
        return false;
    const int format = GetGfxDevice().GetDefaultHDRRenderTextureFormat();
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The device's answer becomes an array index, so it is bounded on both sides first; a negative
    // or too large format counts as unsupported.
    return format >= 0 && format < kRenderTextureFormatCount && caps.renderTextureFormatSupported[format];
}
} // namespace

Vector4f GetTextureHDRDecodeValues(const Nuvra::Texture* texture, float intensity)
{
    // Without a texture the intensity plays no part in the result.
    if (texture == nullptr)
        return GetTextureDecodeValues(0, false);
    const bool linear = GetActiveColorSpace() == kLinearColorSpace && texture->GetColorSpace() != 0;
    return GetTextureDecodeValuesWithIntensity(texture->GetLightmapFormat(), linear, intensity);
}

ReflectionProbe::ReflectionProbe(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_CustomBakedTexture(0), m_BakedTexture(0), m_RenderPending(false), m_CullingIndex(-1),
      m_RealtimeTexture(nullptr), m_RenderTextureSet(nullptr), m_RealtimeTextureValid(false)
{
    ResetFields();
}

ReflectionProbe::~ReflectionProbe()
{
    if (m_RealtimeTexture != nullptr)
        ReleaseRealtimeTexture();
}

// Shared by the constructor and Reset. It leaves out the two texture references and the run-time
// state, so a Reset on a listed probe keeps its textures, its pending render and its culling
// index.
void ReflectionProbe::ResetFields()
{
    m_Type = kTypeCube;
    m_Mode = kModeBaked;
    m_RefreshMode = kRefreshOnAwake;
    m_TimeSlicingMode = kTimeSlicingAllFacesAtOnce;
    m_Resolution = 128;
    m_UpdateFrequency = 0;
    m_Importance = 1;
    m_BoxSize = Vector3f(10, 10, 10);
    m_BoxOffset = Vector3f(0, 0, 0);
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_ShadowDistance = 100.0f;
    m_ClearFlags = 1;
    m_BackGroundColor = ColorRGBAf(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 0.0f);
    m_CullingMask = 0xFFFFFFFFu;
    m_IntensityMultiplier = 1.0f;
    m_BlendDistance = 1.0f;
    m_HDR = true;
    m_BoxProjection = false;
    m_RenderDynamicObjects = false;
    m_UseOcclusionCulling = true;
}

void ReflectionProbe::Reset()
{
    Behaviour::Reset();
    ResetFields();
}

void ReflectionProbe::CheckConsistency()
{
    Behaviour::CheckConsistency();
    if (m_Resolution < 2)
        m_Resolution = 2;
    if (m_UpdateFrequency < 0)
        m_UpdateFrequency = 0;
    // The negated comparisons also catch NaN, which fails every comparison and so falls to the
    // minimum. Near is settled before far because far is measured from it: near 0 and far 0 become
    // 0.01 and 0.01001.
    if (!(m_NearClip > 0.01f))
        m_NearClip = 0.01f;
    if (!(m_ShadowDistance > 0.0f))
        m_ShadowDistance = 0.0f;
    if (!(m_FarClip > m_NearClip + 0.00001f))
        m_FarClip = m_NearClip + 0.00001f;
    if (m_IntensityMultiplier < 0.0f)
        m_IntensityMultiplier = 0.0f;
    if (m_BlendDistance < 0.0f)
        m_BlendDistance = 0.0f;
}

void ReflectionProbe::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    transfer.SetVersion(kClassVersion);
    TransferField(transfer, "m_Type", m_Type);
    TransferField(transfer, "m_Mode", m_Mode);
    TransferField(transfer, "m_RefreshMode", m_RefreshMode);
    TransferField(transfer, "m_TimeSlicingMode", m_TimeSlicingMode);
    TransferField(transfer, "m_Resolution", m_Resolution);
    TransferField(transfer, "m_UpdateFrequency", m_UpdateFrequency);
    TransferField(transfer, "m_Importance", m_Importance);
    TransferVector3f(transfer, "m_BoxSize", m_BoxSize);
    TransferVector3f(transfer, "m_BoxOffset", m_BoxOffset);
    TransferField(transfer, "m_NearClip", m_NearClip);
    TransferField(transfer, "m_FarClip", m_FarClip);
    TransferField(transfer, "m_ShadowDistance", m_ShadowDistance);
    TransferField(transfer, "m_ClearFlags", m_ClearFlags);
    TransferColorRGBAf(transfer, "m_BackGroundColor", m_BackGroundColor);
    if (transfer.BeginField("m_CullingMask", "BitField", 0))
    {
        // Versions the nested "BitField" node, not the probe, whose own version was set at the
        // top.
        transfer.SetVersion(2);
        TransferField(transfer, "m_Bits", m_CullingMask, 0x400001);
        transfer.EndField();
    }
    TransferField(transfer, "m_IntensityMultiplier", m_IntensityMultiplier);
    TransferField(transfer, "m_BlendDistance", m_BlendDistance);
    TransferField(transfer, "m_HDR", m_HDR);
    TransferField(transfer, "m_BoxProjection", m_BoxProjection);
    TransferField(transfer, "m_RenderDynamicObjects", m_RenderDynamicObjects);
    TransferField(transfer, "m_UseOcclusionCulling", m_UseOcclusionCulling);
    transfer.Align();
    TransferPPtr(transfer, "m_CustomBakedTexture", "PPtr<Texture>", m_CustomBakedTexture);
    TransferPPtr(transfer, "m_BakedTexture", "PPtr<Texture>", m_BakedTexture);
    // Converts only while reading; a conversion on writing would change the live value with each
    // save.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
        m_IntensityMultiplier = LinearToGammaSpace(m_IntensityMultiplier);
}

void ReflectionProbe::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    // Queues something only for a realtime probe that is already listed, since ScheduleFullRender
    // checks both.
    if (m_RefreshMode != kRefreshViaScripting)
        ScheduleFullRender();
    // Without a device there is nothing to ask, so m_HDR keeps its stored value.
    if (m_Mode == kModeRealtime && m_HDR && IsGfxDeviceCreated() && !DeviceSupportsHDRRenderTextures())
    {
        NUVRA_WARNING_MSG("HDR Render Texture not supported, disabling HDR on reflection probe.");
        m_HDR = false;
    }
}

void ReflectionProbe::AddToManager()
{
    if (ReflectionProbes* manager = GetReflectionProbes())
        manager->AddProbe(*this);
}

void ReflectionProbe::RemoveFromManager()
{
    // The probe leaves the list first, which drops its queued steps; a step run after the release
    // would take a new texture set and start the render state over.
    if (ReflectionProbes* manager = GetReflectionProbes())
        manager->RemoveProbe(*this);
    ReleaseRealtimeTexture();
}

int32_t ReflectionProbe::GetTexture() const
{
    switch (m_Mode)
    {
    case kModeBaked: return m_BakedTexture;
    case kModeCustom: return m_CustomBakedTexture;
    case kModeRealtime:
        // Both conditions count: the texture object alone does not show that a render was
        // completed into it.
        if (m_RealtimeTexture != nullptr && m_RealtimeTextureValid)
            return m_RealtimeTexture->GetInstanceID();
        return BlackCubeInstanceID();
    default:
        NUVRA_ERROR_MSG(Format("Unknown probe mode: %d", m_Mode).c_str());
        return 0;
    }
}

Vector4f ReflectionProbe::GetHDRDecodeValues() const
{
    return GetTextureHDRDecodeValues(PPtr<Nuvra::Texture>(GetTexture()).Get(), m_IntensityMultiplier);
}

Vector3f ReflectionProbe::GetBoxCenter() const
{
    // The game object is tested before its transform is asked for; a probe without one has its box
    // around the world origin plus the offset.
    const Nuvra::Transform* transform = GetGameObjectPtr() != nullptr ? GetTransformPtr() : nullptr;
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    return position + m_BoxOffset;
}

Vector3f ReflectionProbe::GetBoxExtents() const
{
    // The absolute value keeps extents usable for a negative size: (10, -4, 10) gives (5, 2, 5).
    return Vector3f(std::fabs(m_BoxSize.x * 0.5f), std::fabs(m_BoxSize.y * 0.5f), std::fabs(m_BoxSize.z * 0.5f));
}

AABB ReflectionProbe::GetBounds() const
{
    return AABB(GetBoxCenter(), GetBoxExtents());
}

void ReflectionProbe::ScheduleFullRender()
{
    ReflectionProbes* manager = GetReflectionProbes();
    if (m_Mode != kModeRealtime || manager == nullptr || !manager->IsInList(*this))
        return;
    // 63 has the six low bits set, one for each cube face. This path leaves m_RenderPending alone,
    // so it does not block a later RequestRender.
    manager->Enqueue(kProbeUpdateFullRender, *this, 63);
}

void ReflectionProbe::RequestRender(int32_t timeSlicing)
{
    // The flag stays up until FinishProbeRender or ReleaseRealtimeTexture clears it, so the steps
    // of two sliced renders of one probe do not mix.
    if (m_RenderPending)
        return;
    if (timeSlicing == kTimeSlicingNone)
    {
        ScheduleFullRender();
        return;
    }
    ReflectionProbes* manager = GetReflectionProbes();
    if (manager == nullptr || !manager->IsInList(*this))
        return;
    // Individual faces queue the masks 1, 2, 4, 8, 16 and 32, then filter and finish: eight steps.
    // All faces at once queue three. Filtering and finishing must come last, as they work on what
    // the face steps drew.
    if (timeSlicing == kTimeSlicingIndividualFaces)
        for (int face = 0; face < 6; ++face)
            manager->Enqueue(kProbeUpdateRenderFaces, *this, 1 << face);
    else
        manager->Enqueue(kProbeUpdateRenderFaces, *this, 63);
    manager->Enqueue(kProbeUpdateFilter, *this, 63);
    manager->Enqueue(kProbeUpdateFinish, *this, 63);
    m_RenderPending = true;
}

void ReflectionProbe::ReleaseRealtimeTexture()
{
    // A set held by an unfinished render goes back to the cache and the render is forgotten.
    if (m_RenderTextureSet != nullptr)
    {
        // The set belongs to the manager's cache, so it is marked free and not deleted.
        m_RenderTextureSet->free = true;
        m_RenderTextureSet = nullptr;
    }
    m_RenderPending = false;
    if (m_RealtimeTexture != nullptr)
    {
        Nuvra::RenderTexture* texture = m_RealtimeTexture;
        // The member is cleared before the object is destroyed, so no call made meanwhile can
        // reach a dying texture through the probe.
        m_RealtimeTexture = nullptr;
        texture->Release();
        DestroySingleObject(texture);
    }
    m_RealtimeTextureValid = false;
    // An index other than -1 means the manager holds culling data for the probe. Its texture is
    // replaced there too; in realtime mode GetTexture now answers with the black cube, as the
    // pointer is already null.
    if (m_CullingIndex != -1)
        if (ReflectionProbes* manager = GetReflectionProbes())
            manager->UpdateProbeTexture(*this, PPtr<Nuvra::Texture>(GetTexture()).Get());
}

void ReflectionProbe::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Behaviour::kClassID, &Nuvra::Behaviour::RegisterClassRecord,
                          "ReflectionProbe", int32_t(sizeof(ReflectionProbe)), &ProduceObjectOfClass<ReflectionProbe>,
                          false);
}
