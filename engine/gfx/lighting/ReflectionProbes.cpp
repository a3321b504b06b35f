/*
 * Decides which reflection probes light each renderer and drives the renders of realtime probes.
 * Listed probes are flattened into two parallel arrays, bounds and cube data, and a probe's
 * m_CullingIndex is its position in both. The selection scores those arrays against a renderer's
 * bounds and fills missing places from the default blend data, so a rebuild must come before
 * matching can see a newly added probe. Update ties this together once per frame: render requests,
 * then the rebuild, then the queues. The light-probe functions at the end work from the renderer's
 * settings and the lightmap settings and do not touch the manager.
 */
#include "engine/gfx/lighting/ReflectionProbes.h"

#include "engine/core/Math/SphericalHarmonicsL2.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/ReflectionProbe.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/renderers/BaseRenderer.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/RenderTexture.h"

#include <algorithm>
#include <limits>

namespace
{
ReflectionProbes* gReflectionProbes = nullptr;

uint32_t BlackCubeTextureID()
{
    return Nuvra::GetBlackCubeTextureID();
}

// Extents are half sizes, hence the factor 8. The floor keeps the divisions in
// ComputeProbeBlendFactor finite for flat bounds, and it equals the floor in ProbeOverlapVolume,
// so a flat renderer fully inside a probe still gives a ratio of 1.
float Volume(const AABB& box)
{
    return std::max(8.0f * box.m_Extent.x * box.m_Extent.y * box.m_Extent.z, 0.00001f);
}

bool BoxInside(const AABB& inner, const AABB& outer)
{
    const Vector3f a = inner.GetMin(), b = inner.GetMax(), c = outer.GetMin(), d = outer.GetMax();
    return a.x >= c.x && a.y >= c.y && a.z >= c.z && b.x <= d.x && b.y <= d.y && b.z <= d.z;
}

// Grows the box just enough to hold the point. On one axis, centre 0 and extent 5 with a point at
// 7 gives the range -5 to 7, so centre 1 and extent 6. An infinite box must not come here: adding
// its two ends gives NaN.
void EncapsulatePoint(AABB& box, const Vector3f& p)
{
    const Vector3f mn = box.GetMin(), mx = box.GetMax();
    const Vector3f lo(std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z));
    const Vector3f hi(std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z));
    box.m_Center = (lo + hi) * 0.5f;
    box.m_Extent = (hi - lo) * 0.5f;
}

struct ProbeCandidate
{
    int32_t index;
    float overlap;
    int32_t importance;
};

void FillProbeEntry(ReflectionProbeData& entry, const AABB& box, const CubeProbeData& data)
{
    entry.boxCenter[0] = box.m_Center.x;
    entry.boxCenter[1] = box.m_Center.y;
    entry.boxCenter[2] = box.m_Center.z;
    entry.boxExtents[0] = box.m_Extent.x;
    entry.boxExtents[1] = box.m_Extent.y;
    entry.boxExtents[2] = box.m_Extent.z;
    entry.cubemapTextureID = data.textureID;
    entry.hdrDecodeValues = data.hdrDecode;
    entry.probePosition = Vector4f(data.position.x, data.position.y, data.position.z, data.boxProjection);
}

AABB EntryBox(const ReflectionProbeData& entry)
{
    return AABB(Vector3f(entry.boxCenter[0], entry.boxCenter[1], entry.boxCenter[2]),
                Vector3f(entry.boxExtents[0], entry.boxExtents[1], entry.boxExtents[2]));
}
} // namespace

// Boxes that just touch count as meeting, because a side of exactly 0 is not rejected. The floor
// then keeps the result above 0, so flat bounds can still match a probe, while -1 fails the
// caller's test for a positive volume.
float ProbeOverlapVolume(const AABB& a, const AABB& b)
{
    const Vector3f amin = a.GetMin(), amax = a.GetMax(), bmin = b.GetMin(), bmax = b.GetMax();
    const float dx = std::min(amax.x, bmax.x) - std::max(amin.x, bmin.x);
    const float dy = std::min(amax.y, bmax.y) - std::max(amin.y, bmin.y);
    const float dz = std::min(amax.z, bmax.z) - std::max(amin.z, bmin.z);
    if (dx < 0.0f || dy < 0.0f || dz < 0.0f)
        return -1.0f;
    return std::max(dx * dy * dz, 0.00001f);
}

// Returns the weight of the first probe; the second takes the rest. With bounds of volume 8, w0 =
// 6 and w1 = 4, a more important first probe gets 6 / 8 = 0.75, whereas two equally important
// boxes that are not nested share by overlap, 6 / (6 + 4) = 0.6.
float ComputeProbeBlendFactor(int32_t i0, const AABB& b0, int32_t i1, const AABB& b1, const AABB& bounds,
                              int32_t usage, float w0, float w1)
{
    const float v = Volume(bounds);
    if (w1 > 0.0f)
    {
        if (i0 > i1)
            return w0 / v;
        if (i1 > i0)
            return 1.0f - w1 / v;
        // At equal importance the inner box is treated like the more important one: it gets the
        // share of the bounds it covers, and the enclosing probe fills what is left.
        if (BoxInside(b0, b1))
            return w0 / v;
        if (BoxInside(b1, b0))
            return 1.0f - w1 / v;
        return w0 / (w0 + w1);
    }
    // With a single candidate, usage 2 fades towards the default reflection by the share of the
    // bounds the probe covers. Other usages give the probe full weight even when it covers a small
    // corner.
    if (usage == 2)
        return std::min(std::max(w0 / v, 0.0f), 1.0f);
    return 1.0f;
}

ReflectionProbes::ReflectionProbes()
    : m_DefaultTexture(0), m_DefaultIntensity(1.0f), m_ProbeCameraObject(0), m_ProbeCamera(nullptr),
      m_RealtimeAllowed(-1)
{
    // Needs the default texture and intensity set above. RebuildCullingData makes this data again
    // on every run, so a default texture that resolves later is still picked up.
    m_DefaultBlendData = MakeDefaultBlendData();
}

// The manager owns the render texture sets and their textures but not the probes, which may
// outlive it. Their culling indices are cleared so that none keeps a position in arrays that are
// gone.
ReflectionProbes::~ReflectionProbes()
{
    for (ReflectionProbe* probe : m_Probes)
        probe->m_CullingIndex = -1;
    for (ProbeRenderTextureSet* set : m_RenderTextureSets)
    {
        for (Nuvra::RenderTexture* texture : {set->texture, set->scratch})
            if (texture != nullptr)
            {
                texture->Release();
                DestroySingleObject(texture);
            }
        delete set;
    }
    DestroyProbeCamera();
}

void ReflectionProbes::SetDefaultReflection(int32_t texture, float intensity)
{
    m_DefaultTexture = texture;
    m_DefaultIntensity = intensity;
    // The selection copies m_DefaultBlendData rather than reading the two fields, so the new
    // default has no effect on renderers until that data is made again.
    RebuildCullingData();
}

int32_t ReflectionProbes::GetDefaultTexture() const
{
    if (m_DefaultTexture != 0 && PPtrBase(m_DefaultTexture).IsValid())
        return m_DefaultTexture;
    const Nuvra::Cubemap* black = Nuvra::GetBlackCubeTexture();
    return black != nullptr ? black->GetInstanceID() : 0;
}

Vector4f ReflectionProbes::GetDefaultHDRDecodeValues() const
{
    return GetTextureHDRDecodeValues(PPtr<Nuvra::Texture>(GetDefaultTexture()).Get(), m_DefaultIntensity);
}

// Both entries hold the same default reflection, so any blend factor gives the same result. The
// infinite extents place no limit on the box, and the 0 in probePosition.w turns box projection
// off, which also keeps these entries out of the box growing in SelectProbesForRenderer.
ReflectionProbePair ReflectionProbes::MakeDefaultBlendData() const
{
    ReflectionProbePair pair;
    const Nuvra::Texture* texture = PPtr<Nuvra::Texture>(GetDefaultTexture()).Get();
    const float inf = std::numeric_limits<float>::infinity();
    for (ReflectionProbeData& entry : pair.probes)
    {
        for (int i = 0; i < 3; ++i)
        {
            entry.boxCenter[i] = 0.0f;
            entry.boxExtents[i] = inf;
        }
        entry.cubemapTextureID = texture != nullptr ? texture->GetTextureID() : BlackCubeTextureID();
        entry.hdrDecodeValues = GetTextureHDRDecodeValues(texture, m_DefaultIntensity);
        entry.probePosition = Vector4f(0, 0, 0, 0);
    }
    pair.blendFactor = 0.0f;
    return pair;
}

// Adding a listed probe again does nothing. A new probe gets no culling index here, so renderers
// cannot match it before the next RebuildCullingData.
void ReflectionProbes::AddProbe(ReflectionProbe& probe)
{
    if (!IsInList(probe))
        m_Probes.push_back(&probe);
}

bool ReflectionProbes::IsInList(const ReflectionProbe& probe) const
{
    return std::find(m_Probes.begin(), m_Probes.end(), &probe) != m_Probes.end();
}

void ReflectionProbes::RemoveProbe(ReflectionProbe& probe)
{
    auto it = std::find(m_Probes.begin(), m_Probes.end(), &probe);
    if (it != m_Probes.end())
    {
        *it = m_Probes.back();
        m_Probes.pop_back();
    }
    // Queue entries hold plain pointers to the probe, so they must go before the probe can be
    // destroyed.
    auto ofProbe = [&](const ProbeUpdateEntry& e) { return e.probe == &probe; };
    m_Immediate.erase(std::remove_if(m_Immediate.begin(), m_Immediate.end(), ofProbe), m_Immediate.end());
    m_TimeSliced.erase(std::remove_if(m_TimeSliced.begin(), m_TimeSliced.end(), ofProbe), m_TimeSliced.end());
    // The cube arrays are indexed by culling index: the probe's entry shows the black cube until
    // the next rebuild.
    if (probe.m_CullingIndex >= 0 && size_t(probe.m_CullingIndex) < m_CubeData.size())
    {
        m_CubeData[size_t(probe.m_CullingIndex)].textureID = BlackCubeTextureID();
        // The entry stays in place because removing it would shift the indices other probes hold.
        // Extents of -1 put the minimum at 1 and the maximum at -1, so every overlap side is at
        // most -2 and the box matches no renderer.
        m_CubeBounds[size_t(probe.m_CullingIndex)] = AABB(Vector3f(0, 0, 0), Vector3f(-1, -1, -1));
    }
    probe.m_CullingIndex = -1;
}

// Requests for unlisted probes are dropped. Time-sliced steps are queued without a check for
// duplicates, since one probe may need several steps in order, while a full render is held at most
// once per probe.
void ReflectionProbes::Enqueue(int32_t kind, ReflectionProbe& probe, int32_t faceMask)
{
    if (!IsInList(probe))
        return;
    if (kind != kProbeUpdateFullRender)
    {
        m_TimeSliced.push_back(ProbeUpdateEntry{&probe, faceMask, kind});
        return;
    }
    // ProcessQueues leaves this list untouched while realtime probes are off, so without the check
    // repeated requests for the same probe would pile up.
    for (const ProbeUpdateEntry& e : m_Immediate)
        if (e.probe == &probe && e.kind == kProbeUpdateFullRender)
            return;
    probe.m_RenderPending = true;
    m_Immediate.push_back(ProbeUpdateEntry{&probe, faceMask, kind});
}

// The index must already exist in both arrays. A probe without a texture gets the black cube, and
// one without a game object gets position 0; the game object is tested before the transform is
// asked for.
void ReflectionProbes::FillCubeData(ReflectionProbe& probe, size_t index)
{
    probe.m_CullingIndex = int64_t(index);
    m_CubeBounds[index] = probe.GetBounds();
    CubeProbeData& data = m_CubeData[index];
    const Nuvra::Texture* texture = PPtr<Nuvra::Texture>(probe.GetTexture()).Get();
    data.textureID = texture != nullptr ? texture->GetTextureID() : BlackCubeTextureID();
    data.hdrDecode = GetTextureHDRDecodeValues(texture, probe.m_IntensityMultiplier);
    const Nuvra::Transform* transform = probe.GetGameObjectPtr() != nullptr ? probe.GetTransformPtr() : nullptr;
    data.position = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    data.boxProjection = probe.m_BoxProjection ? 1.0f : 0.0f;
    data.importance = probe.m_Importance;
}

void ReflectionProbes::UpdateProbeCullingData(ReflectionProbe& probe)
{
    if (probe.m_CullingIndex >= 0 && size_t(probe.m_CullingIndex) < m_CubeData.size())
        FillCubeData(probe, size_t(probe.m_CullingIndex));
}

void ReflectionProbes::UpdateProbeTexture(ReflectionProbe& probe, const Nuvra::Texture* texture)
{
    if (probe.m_Type != ReflectionProbe::kTypeCube || probe.m_CullingIndex < 0 ||
        size_t(probe.m_CullingIndex) >= m_CubeData.size())
        return;
    CubeProbeData& data = m_CubeData[size_t(probe.m_CullingIndex)];
    data.textureID = texture != nullptr ? texture->GetTextureID() : BlackCubeTextureID();
    data.hdrDecode = GetTextureHDRDecodeValues(texture, probe.m_IntensityMultiplier);
}

// Culling indices follow the list order but skip probes that are not cubes: a cube, another type
// and a cube get 0, -1 and 1. Indices and references into the arrays taken before this call must
// not be kept across it.
void ReflectionProbes::RebuildCullingData()
{
    m_CubeBounds.clear();
    m_CubeData.clear();
    m_CubeBounds.reserve(m_Probes.size());
    m_CubeData.reserve(m_Probes.size());
    m_DefaultBlendData = MakeDefaultBlendData();
    for (ReflectionProbe* probe : m_Probes)
    {
        if (probe->m_Type != ReflectionProbe::kTypeCube)
        {
            probe->m_CullingIndex = -1;
            continue;
        }
        m_CubeBounds.emplace_back();
        m_CubeData.emplace_back();
        FillCubeData(*probe, m_CubeData.size() - 1);
    }
}

void ReflectionProbes::Update()
{
    for (size_t i = 0; i < m_Probes.size(); ++i)
    {
        ReflectionProbe& probe = *m_Probes[i];
        if (probe.m_RefreshMode == ReflectionProbe::kRefreshEveryFrame && probe.m_Mode == ReflectionProbe::kModeRealtime)
            probe.RequestRender(probe.m_TimeSlicingMode);
    }
    // Runs after the requests and before the queues, so the steps find culling indices that match
    // the current list, and UpdateProbeTexture can write to the right entry.
    RebuildCullingData();
    ProcessQueues();
}

void ReflectionProbes::ProcessQueues()
{
    const Nuvra::QualitySettings* quality = Nuvra::GetQualitySettingsIfLoaded();
    // Missing quality settings count as realtime probes being off. The early return leaves both
    // queues as they are.
    m_RealtimeAllowed = quality != nullptr && quality->GetCurrentLevel().realtimeReflectionProbes ? 1 : 0;
    if (m_RealtimeAllowed == 0)
        return;
    // Steps may queue more entries; the list is taken first.
    std::vector<ProbeUpdateEntry> immediate;
    immediate.swap(m_Immediate);
    for (const ProbeUpdateEntry& entry : immediate)
        if (IsInList(*entry.probe))
            ProcessEntry(entry);
    if (!m_TimeSliced.empty())
    {
        // Copied before the pop, which would leave a reference dangling. The step may also change
        // the queue itself.
        const ProbeUpdateEntry entry = m_TimeSliced.front();
        m_TimeSliced.pop_front();
        ProcessEntry(entry);
    }
}

void ReflectionProbes::ProcessEntry(const ProbeUpdateEntry& entry)
{
    ReflectionProbe& probe = *entry.probe;
    switch (entry.kind)
    {
    case kProbeUpdateRenderFaces: RenderProbeFaces(probe, entry.faceMask); break;
    // The entry's own mask is ignored here: 63 has the six low bits set, one per cube face.
    case kProbeUpdateFilter: FilterProbeFaces(probe, 63); break;
    case kProbeUpdateFinish:
        FilterProbeRemainingMips(probe);
        FinishProbeRender(probe);
        break;
    case kProbeUpdateFullRender:
    {
        const Nuvra::RenderSettings* settings = Nuvra::GetRenderSettingsPtr();
        const int bounces = settings != nullptr ? std::max(settings->m_ReflectionBounces, int32_t(1)) : 1;
        // Each bounce repeats the whole sequence, so a pass starts after the previous one has
        // finished. Three bounces mean three renders of all six faces. The count is at least 1,
        // also when there are no render settings.
        for (int b = 0; b < bounces; ++b)
        {
            RenderProbeFaces(probe, 63);
            FilterProbeFaces(probe, 63);
            FilterProbeRemainingMips(probe);
            FinishProbeRender(probe);
        }
        break;
    }
    default: break;
    }
}

// Picks up to two probes and writes two complete entries plus the blend factor. An anchor that
// carries an indexed cube probe forces that probe; any other anchor just moves the centre of the
// tested bounds to its position and keeps their size.
void ReflectionProbes::SelectProbesForRenderer(const AABB& boundsIn, int32_t anchor, int32_t usage,
                                               ReflectionProbePair& out) const
{
    if (m_CubeData.empty())
    {
        out = m_DefaultBlendData;
        return;
    }
    AABB bounds = boundsIn;
    ProbeCandidate candidates[2];
    int count = 0;
    bool anchored = false;
    if (const Nuvra::Transform* transform = PPtr<Nuvra::Transform>(anchor).Get())
    {
        const Nuvra::GameObject* go = transform->GetGameObjectPtr();
        const Nuvra::Component* component =
            go != nullptr ? go->QueryComponentByClassID(ReflectionProbe::kClassID) : nullptr;
        const ReflectionProbe* probe = static_cast<const ReflectionProbe*>(component);
        if (probe != nullptr && probe->m_Type == ReflectionProbe::kTypeCube && probe->m_CullingIndex >= 0 &&
            size_t(probe->m_CullingIndex) < m_CubeData.size())
        {
            candidates[0] = ProbeCandidate{int32_t(probe->m_CullingIndex), 1.0f, probe->m_Importance};
            count = 1;
            anchored = true;
            // Usage 3 gives the first probe a factor of 1 below, so the anchored probe is used
            // alone and the placeholder overlap of 1 has no influence.
            usage = 3;
        }
        else
            bounds.m_Center = transform->GetPosition();
    }
    if (!anchored)
    {
        // Importance decides first, then overlap, then the nearer centre. Overlaps count as equal
        // when they differ by less than about 0.003, as the squared difference is compared with
        // 0.00001. This tolerance breaks the strict weak ordering std::sort needs, so the
        // comparison does not suit a sort.
        auto better = [&](const ProbeCandidate& a, const ProbeCandidate& b) {
            if (a.importance != b.importance)
                return a.importance > b.importance;
            const float d = a.overlap - b.overlap;
            if (d * d > 0.00001f)
                return a.overlap > b.overlap;
            return SqrMagnitude(m_CubeBounds[size_t(a.index)].m_Center - bounds.m_Center) <
                   SqrMagnitude(m_CubeBounds[size_t(b.index)].m_Center - bounds.m_Center);
        };
        // The best two, kept in order as the candidates come.
        for (size_t i = 0; i < m_CubeData.size(); ++i)
        {
            const float v = ProbeOverlapVolume(bounds, m_CubeBounds[i]);
            // Written as a negated test so that a NaN volume is skipped along with the -1 of boxes
            // that do not meet.
            if (!(v > 0.0f))
                continue;
            const ProbeCandidate c{int32_t(i), v, m_CubeData[i].importance};
            if (count == 0 || better(c, candidates[0]))
            {
                candidates[1] = candidates[0];
                candidates[0] = c;
                count = std::min(count + 1, 2);
            }
            else if (count == 1 || better(c, candidates[1]))
            {
                candidates[1] = c;
                count = 2;
            }
        }
    }
    if (count == 0)
    {
        out = m_DefaultBlendData;
        return;
    }
    for (int k = 0; k < 2; ++k)
    {
        if (k < count)
            FillProbeEntry(out.probes[k], m_CubeBounds[size_t(candidates[k].index)],
                           m_CubeData[size_t(candidates[k].index)]);
        else
            out.probes[k] = m_DefaultBlendData.probes[k];
    }
    if (usage == 3)
        out.blendFactor = 1.0f;
    else
    {
        const AABB empty(Vector3f(0, 0, 0), Vector3f(-1, -1, -1));
        out.blendFactor = ComputeProbeBlendFactor(
            candidates[0].importance, m_CubeBounds[size_t(candidates[0].index)], count > 1 ? candidates[1].importance : -1,
            count > 1 ? m_CubeBounds[size_t(candidates[1].index)] : empty, bounds, usage, candidates[0].overlap,
            count > 1 ? candidates[1].overlap : 0.0f);
    }
    // For box projection the box must hold the whole renderer, so it is grown to take in both
    // corners of the bounds. The change is made to the output entry; the shared m_CubeBounds stay
    // as they were.
    for (int k = 0; k < 2; ++k)
    {
        ReflectionProbeData& entry = out.probes[k];
        if (!(entry.probePosition.w > 0.0f))
            continue;
        AABB box = EntryBox(entry);
        EncapsulatePoint(box, bounds.GetMin());
        EncapsulatePoint(box, bounds.GetMax());
        for (int i = 0; i < 3; ++i)
        {
            entry.boxCenter[i] = i == 0 ? box.m_Center.x : i == 1 ? box.m_Center.y : box.m_Center.z;
            entry.boxExtents[i] = i == 0 ? box.m_Extent.x : i == 1 ? box.m_Extent.y : box.m_Extent.z;
        }
    }
}

void CreateReflectionProbes()
{
    if (gReflectionProbes == nullptr)
        gReflectionProbes = new ReflectionProbes();
}

// The pointer is cleared after the delete, so GetReflectionProbes still returns the manager while
// its destructor runs.
void DestroyReflectionProbes()
{
    delete gReflectionProbes;
    gReflectionProbes = nullptr;
}

ReflectionProbes* GetReflectionProbes()
{
    return gReflectionProbes;
}

void GetRendererReflectionProbes(BaseRenderer& renderer, const AABB& bounds, const ReflectionProbePair& fallback,
                                 ReflectionProbePair& out)
{
    const ReflectionProbes* probes = GetReflectionProbes();
    if (renderer.GetReflectionProbeUsage() > 0 && probes != nullptr)
        probes->SelectProbesForRenderer(bounds, renderer.GetProbeAnchor(), renderer.GetReflectionProbeUsage(), out);
    else
        out = fallback;
}

// A lightmap index below 0xFFFE in either slot means the renderer has a lightmap, which rules
// light probes out whatever the usage says.
bool RendererUsesLightProbes(const BaseRenderer& renderer, bool blendAllowed, bool probeIndexAllowed)
{
    const int32_t usage = renderer.GetLightProbeUsage();
    const bool mode = (usage == 1 && blendAllowed) || (usage == 2 && probeIndexAllowed);
    return mode && renderer.GetLightmapIndex(0) >= 0xFFFE && renderer.GetLightmapIndex(1) >= 0xFFFE;
}

// The renderer's hint has two roles: usage 2 reads it as the probe index, usage 1 passes it to the
// interpolation. When the result is false, `out` has not been written, so the caller must supply a
// value.
bool GetRendererLightProbeSH(BaseRenderer& renderer, const AABB& bounds, SphericalHarmonicsL2& out)
{
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    if (settings == nullptr || !settings->HasLightProbes())
        return false;
    switch (renderer.GetLightProbeUsage())
    {
    case 2:
        settings->GetLightProbeCoefficients(renderer.GetLightProbeHint(), out);
        return true;
    case 1:
    {
        Vector3f position = bounds.m_Center;
        if (const Nuvra::Transform* anchor = PPtr<Nuvra::Transform>(renderer.GetProbeAnchor()).Get())
            position = anchor->GetPosition();
        settings->InterpolateLightProbe(position, renderer.GetLightProbeHint(), out);
        return true;
    }
    default: return false;
    }
}

void GetRendererLightProbeSHOrDefault(const VisibleNode& node, const SphericalHarmonicsL2& fallback, bool usesProbes,
                                      SphericalHarmonicsL2& out)
{
    if (usesProbes && node.renderer != nullptr &&
        GetRendererLightProbeSH(*node.renderer, node.transformInfo.worldAABB, out))
        return;
    out = fallback;
}
