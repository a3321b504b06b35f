// The render steps of realtime reflection probes: faces (or a card view) through one hidden,
// disabled camera into a cached pair of render textures, the mip filtering, and the copy of the
// finished result into the probe's own texture.
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/HashSpooky.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/effects/CubemapRendering.h"
#include "engine/gfx/effects/ImageFilters.h"
#include "engine/gfx/lighting/ReflectionProbe.h"
#include "engine/gfx/lighting/ReflectionProbes.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/textures/RenderTexture.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32_t kProbeHideFlags = 61;
// A count and not a flag, so that scopes can nest: the inner one's end must not report the update
// as over.
int gReflectionProbeUpdating = 0;

// Decides whether the filter steps do anything: at shader level 20 or below the textures are made
// without mips and Convolve returns at once.
bool ProbeTexturesHaveMips()
{
    return GetGraphicsCaps().graphicsShaderLevel > 20;
}

// The shadow distance of the current quality level for the render, put back afterwards.
class ScopedShadowDistance
{
public:
    explicit ScopedShadowDistance(float distance)
    {
        // Stays null when the quality settings are not loaded; constructor and destructor then
        // both leave the distance alone.
        m_Quality = Nuvra::GetQualitySettingsIfLoaded();
        if (m_Quality == nullptr)
            return;
        m_Saved = m_Quality->GetCurrentLevel().shadowDistance;
        m_Quality->SetShadowDistance(distance);
    }
    ~ScopedShadowDistance()
    {
        if (m_Quality != nullptr)
            m_Quality->SetShadowDistance(m_Saved);
    }

private:
    Nuvra::QualitySettings* m_Quality = nullptr;
    float m_Saved = 0.0f;
};

// Clamps each channel to 0..1 and rounds it to the nearest of 255 steps: 0.5 becomes 128 / 255,
// about 0.502. Alpha is forced to 1 whatever the probe stores; the default colour has alpha 0.
ColorRGBAf QuantisedBackground(const ColorRGBAf& c)
{
    auto channel = [](float v) { return float(int(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f)) / 255.0f; };
    return ColorRGBAf(channel(c.r), channel(c.g), channel(c.b), 1.0f);
}

// One camera serves all probes, so every setting that depends on the probe is written again for
// each render. The aspect of 1 suits cube faces; RenderCardProbe has to set its own after this
// call.
void SetUpProbeCamera(Nuvra::Camera& camera, const ReflectionProbe& probe, bool occlusion)
{
    camera.SetBackgroundColor(QuantisedBackground(probe.m_BackGroundColor));
    camera.SetNear(probe.m_NearClip);
    camera.SetFar(probe.m_FarClip);
    camera.SetClearFlags(probe.m_ClearFlags);
    camera.SetCullingMask(probe.m_CullingMask);
    camera.SetAspect(1.0f);
    camera.SetOcclusionCulling(occlusion);
}

void RenderCubeProbe(Nuvra::Camera& camera, ReflectionProbe& probe, Nuvra::RenderTexture& texture, int32_t mask,
                     bool occlusion)
{
    // The first argument is true only when all six faces are drawn again. A step with mask 4 draws
    // one face and must keep those of earlier steps.
    texture.DiscardContents(mask == 63, true);
    Nuvra::Transform& transform = camera.GetTransform();
    // Cube faces follow the world axes, so the probe's rotation is left out. The projection is
    // reset because a card probe leaves the shared camera orthographic.
    transform.SetRotation(Quaternionf::identity);
    camera.SetOrthographic(false);
    transform.SetPosition(probe.GetTransform().GetPosition());
    {
        // Both scopes end with this block, so the update count and the shadow distance are put
        // back right after the faces are drawn.
        ReflectionProbeUpdateScope updating;
        ScopedShadowDistance shadows(probe.m_ShadowDistance);
        SetUpProbeCamera(camera, probe, occlusion);
        camera.RenderToCubemap(&texture, uint32_t(mask));
    }
}

void RenderCardProbe(Nuvra::Camera& camera, ReflectionProbe& probe, Nuvra::RenderTexture& texture, bool occlusion)
{
    const Nuvra::Transform& probeTransform = probe.GetTransform();
    const Vector3f p = probeTransform.GetPosition();
    const Quaternionf rotation = probeTransform.GetRotation();
    const Vector3f z = RotateVectorByQuat(rotation, Vector3f(0, 0, 1));
    const Vector3f y = RotateVectorByQuat(rotation, Vector3f(0, 1, 0));
    const Vector3f scale = probeTransform.GetWorldScaleLossy();
    // The floor keeps a zero or negative scale from giving an empty view or a division by zero in
    // the aspect. A scale of (4, 2, 1) gives size 2 and aspect 2.
    const float sx = std::max(scale.x, 0.01f);
    const float sy = std::max(scale.y, 0.01f);
    Nuvra::Transform& transform = camera.GetTransform();
    // The camera stands in front of the probe and looks back along -z, so its near plane passes
    // through the probe's position. With a near clip of 0.3 it stands 0.3 away.
    transform.SetPosition(p + z * probe.m_NearClip);
    Quaternionf look;
    if (LookRotationToQuaternion(-z, -y, look))
        transform.SetRotation(look);
    ScopedShadowDistance shadows(probe.m_ShadowDistance);
    SetUpProbeCamera(camera, probe, occlusion);
    Rectf viewport;
    viewport.width = 1.0f;
    viewport.height = 1.0f;
    camera.SetNormalizedViewportRect(viewport);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(sy);
    camera.SetAspect(sx / sy);
    camera.SetTargetTexture(&texture);
    CullResults results;
    camera.CullWithReplacement(nullptr, EngineString(), results);
    camera.CustomRender(results, GetGlobalShaderState(), nullptr, Nuvra::Camera::kRenderFlagSetViewport);
    // The cull results are a local, so their jobs are synced before it goes out of scope and
    // before the target is taken away.
    results.SyncJobs();
    // The shared camera must not go on pointing at a cached texture after the render.
    camera.SetTargetTexture(nullptr);
}

// Filters the levels from..to of the masked faces, with the set's second texture as scratch. A
// missing texture or one with a single level is left as drawn.
void Convolve(ProbeRenderTextureSet& set, uint32_t mask, uint32_t from, uint32_t to, bool final)
{
    if (set.texture == nullptr || set.texture->GetMipCount() <= 1)
        return;
    Nuvra::CubemapBlur(set.texture, set.scratch, 1, mask, from, to, final);
}
} // namespace

ReflectionProbeUpdateScope::ReflectionProbeUpdateScope()
{
    ++gReflectionProbeUpdating;
}

ReflectionProbeUpdateScope::~ReflectionProbeUpdateScope()
{
    --gReflectionProbeUpdating;
}

int GetReflectionProbeUpdating()
{
    return gReflectionProbeUpdating;
}

// Two probes with equal keys can share a texture set, so the key has to cover each probe setting
// that shapes the textures in CreateProbeTexture: type, resolution and HDR. A new setting used
// there belongs here too.
void ComputeProbeTextureKey(const ReflectionProbe& probe, uint64_t key[2])
{
    const int32_t colorSpace = GetActiveColorSpace();
    // The fields are packed by hand into 22 bytes at offsets 0, 8, 12, 16, 17 and 21. With no
    // struct padding, equal settings give equal bytes; memcpy also allows the unaligned offset 17.
    uint8_t bytes[8 + 4 + 4 + 1 + 4 + 1] = {};
    const uint64_t deviceValue = 0;
    const uint8_t hdr = probe.m_HDR ? 1 : 0;
    const uint8_t srgb = colorSpace == kLinearColorSpace && !probe.m_HDR ? 1 : 0;
    std::memcpy(bytes, &deviceValue, 8);
    std::memcpy(bytes + 8, &probe.m_Type, 4);
    std::memcpy(bytes + 12, &probe.m_Resolution, 4);
    bytes[16] = hdr;
    std::memcpy(bytes + 17, &colorSpace, 4);
    bytes[21] = srgb;
    // The hash takes these two values as seeds and overwrites them with the result, so they must
    // be the same for each call.
    key[0] = 0;
    key[1] = 0;
    ComputeHash128(bytes, sizeof(bytes), &key[0], &key[1]);
}

// Returns null when no object could be made. Without a device the object is set up but Create is
// not called. The result belongs to a cached set or, as m_RealtimeTexture, to the probe.
Nuvra::RenderTexture* CreateProbeTexture(const ReflectionProbe& probe, bool withMips)
{
    Nuvra::RenderTexture* texture = Nuvra::CreateRenderTextureObject();
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kProbeHideFlags);
    texture->SetName(probe.GetName());
    texture->SetWidth(probe.m_Resolution);
    texture->SetHeight(probe.m_Resolution);
    if (IsGfxDeviceCreated())
        texture->SetColorFormat(probe.m_HDR ? GetGfxDevice().GetDefaultHDRRenderTextureFormat()
                                            : GetGfxDevice().GetDefaultRenderTextureFormat());
    texture->SetDepthFormat(0);
    texture->SetDimension(probe.m_Type == ReflectionProbe::kTypeCube ? 4 : 2);
    texture->SetSRGBReadWrite(GetActiveColorSpace() == kLinearColorSpace && !probe.m_HDR);
    texture->SetMipMap(withMips);
    // The lower levels are filled by the filter steps; automatic generation would compete with
    // them.
    texture->SetGenerateMips(false);
    if (IsGfxDeviceCreated())
        texture->Create();
    texture->OnAfterLoad(kLoadModeCreatedAtRunTime);
    return texture;
}

Nuvra::Camera* ReflectionProbes::GetProbeCamera()
{
    // The object is looked up by instance ID because it can be destroyed elsewhere, which would
    // leave m_ProbeCamera dangling. In that case a new camera is made.
    if (m_ProbeCamera != nullptr && PPtr<Nuvra::GameObject>(m_ProbeCameraObject).Get() != nullptr)
        return m_ProbeCamera;
    static const char* const kComponents[] = {"Transform", "Camera", nullptr};
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags("Reflection Probes Camera", true, kProbeHideFlags, kComponents);
    m_ProbeCamera = go != nullptr ? go->QueryComponent<Nuvra::Camera>() : nullptr;
    m_ProbeCameraObject = go != nullptr ? go->GetInstanceID() : 0;
    if (m_ProbeCamera != nullptr)
        m_ProbeCamera->SetEnabled(false);
    return m_ProbeCamera;
}

void ReflectionProbes::DestroyProbeCamera()
{
    if (Nuvra::GameObject* go = PPtr<Nuvra::GameObject>(m_ProbeCameraObject).Get())
        DestroyObjectHighLevel(go);
    m_ProbeCamera = nullptr;
    m_ProbeCameraObject = 0;
}

// Hands out a free set with the probe's key or adds a new one to the cache. A set in use is not
// shared, because a sliced render keeps it over several steps: two equal probes rendering at the
// same time get two sets. The result is not null, but its textures can be.
ProbeRenderTextureSet* ReflectionProbes::AcquireRenderTextureSet(ReflectionProbe& probe)
{
    uint64_t key[2];
    ComputeProbeTextureKey(probe, key);
    for (ProbeRenderTextureSet* set : m_RenderTextureSets)
        if (set->free && set->key[0] == key[0] && set->key[1] == key[1])
        {
            set->free = false;
            return set;
        }
    auto* set = new ProbeRenderTextureSet();
    set->key[0] = key[0];
    set->key[1] = key[1];
    set->free = false;
    const bool mips = ProbeTexturesHaveMips();
    set->texture = CreateProbeTexture(probe, mips);
    set->scratch = CreateProbeTexture(probe, mips);
    m_RenderTextureSets.push_back(set);
    return set;
}

void ReflectionProbes::RenderProbeFaces(ReflectionProbe& probe, int32_t faceMask)
{
    // Taken by whichever step comes first and kept on the probe, so that later steps work on the
    // same textures.
    if (probe.m_RenderTextureSet == nullptr)
        probe.m_RenderTextureSet = AcquireRenderTextureSet(probe);
    const Nuvra::RenderSettings* settings = Nuvra::GetRenderSettingsPtr();
    const bool oneBounce = settings == nullptr || settings->m_ReflectionBounces <= 1;
    // With one bounce, or without settings, the probes' textures are taken out for the render, so
    // that the new reflection does not itself contain reflections from probes.
    if (oneBounce)
        for (ReflectionProbe* other : m_Probes)
            UpdateProbeTexture(*other, nullptr);
    ProbeRenderTextureSet& set = *probe.m_RenderTextureSet;
    Nuvra::Camera* camera = GetProbeCamera();
    if (camera != nullptr && set.texture != nullptr)
    {
        if (probe.m_Type == ReflectionProbe::kTypeCard)
            RenderCardProbe(*camera, probe, *set.texture, probe.m_UseOcclusionCulling);
        else if (probe.m_Type == ReflectionProbe::kTypeCube)
            RenderCubeProbe(*camera, probe, *set.texture, faceMask, probe.m_UseOcclusionCulling);
    }
    // Brings back the textures removed above, and so runs even when there was no camera and
    // nothing was drawn.
    if (oneBounce)
        RebuildCullingData();
}

void ReflectionProbes::FilterProbeFaces(ReflectionProbe& probe, int32_t faceMask)
{
    if (probe.m_RenderTextureSet == nullptr)
        probe.m_RenderTextureSet = AcquireRenderTextureSet(probe);
    Convolve(*probe.m_RenderTextureSet, uint32_t(faceMask), 1, 1, false);
}

void ReflectionProbes::FilterProbeRemainingMips(ReflectionProbe& probe)
{
    if (probe.m_RenderTextureSet == nullptr)
        probe.m_RenderTextureSet = AcquireRenderTextureSet(probe);
    // Carries on from level 1, which FilterProbeFaces handles. The -1 becomes the largest
    // uint32_t, so the range has no fixed upper end.
    Convolve(*probe.m_RenderTextureSet, 63, 2, uint32_t(-1), true);
}

void ReflectionProbes::FinishProbeRender(ReflectionProbe& probe)
{
    if (probe.m_RenderTextureSet == nullptr)
        probe.m_RenderTextureSet = AcquireRenderTextureSet(probe);
    ProbeRenderTextureSet& set = *probe.m_RenderTextureSet;
    // Made at the first finish and reused by later renders until ReleaseRealtimeTexture destroys
    // it.
    if (probe.m_RealtimeTexture == nullptr)
        probe.m_RealtimeTexture = CreateProbeTexture(probe, ProbeTexturesHaveMips());
    if (probe.m_RealtimeTexture != nullptr && set.texture != nullptr)
    {
        if (probe.m_Type == ReflectionProbe::kTypeCube)
            Nuvra::CubemapBlend(set.texture, set.texture, probe.m_RealtimeTexture, 1.0f);
        else
            Nuvra::ImageFilters::Blit(set.texture, probe.m_RealtimeTexture);
    }
    // Raised before the culling data is updated, so that GetTexture already answers with the new
    // texture and not the black cube.
    probe.m_RealtimeTextureValid = true;
    probe.m_RenderPending = false;
    UpdateProbeCullingData(probe);
    // The set can be given up only after the copy, since the next probe to take it draws over its
    // contents.
    set.free = true;
    probe.m_RenderTextureSet = nullptr;
}
