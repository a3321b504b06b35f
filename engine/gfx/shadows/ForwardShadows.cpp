/*
 * Gathers a box of receivers per light, turns each box into a shadow map and hands the result to
 * the receivers as shader globals. The order is `Begin`, the receiver calls for the objects,
 * `Prepare`, then `Render` for the whole list or `RenderFor` light by light, and last
 * `SetupReceiver`. The entry list ties these steps together and is keyed by the address of the
 * `ActiveLight`, so the light list must not move during the run. Each entry also records whether
 * its texture must go back to the buffer pool.
 */
#include "engine/gfx/shadows/ForwardShadows.h"

#include "engine/core/Geometry/Intersection.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/shadows/ShadowCulling.h"
#include "engine/gfx/shadows/ShadowMaps.h"
#include "engine/gfx/shadows/ShadowReceivers.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/lighting/ForwardLightSelection.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/renderers/BaseRenderer.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/textures/RenderTexture.h"

namespace
{
bool CastsShadows(const ActiveLight* light)
{
    // A light whose `shadowEntry` is negative is left out even when its shadow type is set.
    return light != nullptr && light->light != nullptr && light->light->GetShadowType() != 0 &&
           light->shadowEntry >= 0;
}

void GrowBy(MinMaxAABB& box, const AABB& bounds)
{
    box.Encapsulate(bounds.m_Center - bounds.m_Extent);
    box.Encapsulate(bounds.m_Center + bounds.m_Extent);
}
} // namespace

ForwardShadows::~ForwardShadows()
{
    // A texture that only the cache holds is left alone; one the entry owns or retained goes back
    // to the pool.
    for (ShadowedLightEntry& entry : m_Entries)
    {
        if (entry.job != nullptr)
            entry.job->Release();
        entry.job = nullptr;
        if ((entry.ownsTexture || entry.retained) && entry.map.texture != nullptr)
            Nuvra::GetRenderBufferManager().ReleaseTempBuffer(entry.map.texture);
    }
}

bool ForwardShadows::Begin(RenderLoopContext& context, bool opaque)
{
    m_Context = &context;
    m_Cache = static_cast<ShadowMapCache*>(context.shadowMapCache);
    m_Stereo = context.camera != nullptr && context.camera->IsRenderingStereo();
    const CullResults* results = context.cullResults;
    // Cleared first, so each early return below leaves gathering off and the receiver, prepare and
    // render steps do nothing.
    m_Gathering = false;
    if (!opaque || results == nullptr || results->shadowCulling == nullptr || !AreShadowsEnabled(true))
        return false;
    const Matrix4x4f& projection = context.camera->GetProjectionMatrix();
    // x and y terms of the depth row: an oblique projection draws no shadows.
    if (projection.Get(2, 0) != 0.0f || projection.Get(2, 1) != 0.0f)
        return false;
    m_Gathering = true;
    return true;
}

ShadowedLightEntry* ForwardShadows::EntryFor(const ActiveLight* light, bool create)
{
    for (ShadowedLightEntry& entry : m_Entries)
        if (entry.light == light)
            return &entry;
    if (!create)
        return nullptr;
    // Growing the vector may move the entries, so a pointer from an earlier call must not be held
    // across one that creates.
    m_Entries.emplace_back();
    m_Entries.back().light = light;
    return &m_Entries.back();
}

bool ForwardShadows::AddReceiver(const RenderObjectData& object, const ForwardLightsBlock& lights,
                                 bool additionalShadows)
{
    if (!m_Gathering || object.node == nullptr || object.node->renderer == nullptr ||
        !object.node->renderer->GetReceiveShadows())
        return false;
    const ShadowCullData& data = m_Context->cullResults->shadowCulling->cullData;
    const AABB& bounds = object.node->transformInfo.worldAABB;
    if (!IntersectAABBPlaneBounds(bounds, data.shadowFrustumPlanes, 6))
        return false;
    // The main light gets its entry without the distance and `inShadowRange` tests that the
    // additional lights must pass.
    if (CastsShadows(lights.mainLight))
        GrowBy(EntryFor(lights.mainLight, true)->receiverBounds, bounds);
    if (additionalShadows)
    {
        const ActiveLight* const* pixel = lights.GetLights();
        for (int i = 0; i < lights.pixelCount; ++i)
        {
            const ActiveLight* light = pixel[i];
            if (!CastsShadows(light) || light == lights.mainLight || !light->inShadowRange)
                continue;
            ShadowedLightEntry* entry = EntryFor(light, false);
            if (entry == nullptr)
            {
                const float depth = Dot(light->position - data.cameraPosition, data.viewDirection);
                // A local light that lies wholly beyond the shadow distance gets no entry: at
                // depth 120 with range 10 and a shadow distance of 100, 120 - 10 = 110 > 100. A
                // directional light has no such reach and is exempt. Once the light has an entry
                // the test is not repeated.
                if (light->type != kLightDirectional && depth - light->range > data.shadowDistance)
                    continue;
                entry = EntryFor(light, true);
            }
            GrowBy(entry->receiverBounds, bounds);
        }
    }
    // True even when no light's box grew: the answer concerns the object, not its lights.
    return true;
}

void ForwardShadows::Prepare()
{
    if (!m_Gathering)
        return;
    for (ShadowedLightEntry& entry : m_Entries)
    {
        if (m_Cache != nullptr)
        {
            if (CachedShadowMap* cached = m_Cache->Find(entry.light->light))
            {
                // A copy, so a later screen-space collection can swap the texture here without
                // changing the cache's record.
                entry.map = *cached;
                entry.haveMap = true;
                entry.fromCache = true;
                continue;
            }
        }
        // The padding keeps a flat or single-point receiver box from having no thickness: a floor
        // with equal minimum and maximum y becomes 0.02 high.
        MinMaxAABB grown = entry.receiverBounds;
        grown.m_Min = grown.m_Min - Vector3f(0.01f, 0.01f, 0.01f);
        grown.m_Max = grown.m_Max + Vector3f(0.01f, 0.01f, 0.01f);
        entry.job = PrepareShadowMap(*m_Context->cullResults, *entry.light, grown);
    }
}

bool ForwardShadows::AddReceiverOfAll(const RenderObjectData& object, const ActiveLights& lights)
{
    if (!m_Gathering || object.node == nullptr || object.node->renderer == nullptr ||
        !object.node->renderer->GetReceiveShadows())
        return false;
    const AABB& bounds = object.node->transformInfo.worldAABB;
    if (!IntersectAABBPlaneBounds(bounds, m_Context->cullResults->shadowCulling->cullData.shadowFrustumPlanes, 6))
        return false;
    for (const ActiveLight& light : lights.lights)
        if (CastsShadows(&light))
            GrowBy(EntryFor(&light, true)->receiverBounds, bounds);
    return true;
}

void ForwardShadows::UpdateFade()
{
    Vector4f fadeCentre;
    // Both distances start at zero and are filled in here, so this must run before `FadeParams`,
    // `RenderFor` or `SetupReceiver` uses them. `Render` does it by itself; a caller of
    // `RenderFor` has to call `UpdateFade` first.
    CalculateShadowFadeCenter(*m_Context->camera, fadeCentre, m_ShadowDistance, m_FadeDistance);
    SetBuiltinVectorValue("nuvra_ShadowFadeCenterAndType", fadeCentre);
}

Vector4f ForwardShadows::FadeParams(float strength) const
{
    return CalculateShadowFadeParams(*m_Context->camera, strength, m_ShadowDistance, m_FadeDistance);
}

void ForwardShadows::Render(ShaderKeywordSet& keywords)
{
    if (!m_Gathering)
        return;
    UpdateFade();
    bool drewAny = false;
    // `RenderEntry` stands on the left of the `||` so that it runs for every entry, even after one
    // has drawn.
    for (ShadowedLightEntry& entry : m_Entries)
        drewAny = RenderEntry(entry, keywords, true) || drewAny;
    // Drawing and collecting leave the last light's shadow keywords set; they are removed before
    // the receivers choose their own.
    SetNoShadowKeywords(keywords);
    if (drewAny)
        m_Context->camera->SetupRender(GetGlobalShaderState(), nullptr, Nuvra::Camera::kRenderFlagSetViewport);
}

const ShadowedLightEntry* ForwardShadows::RenderFor(const ActiveLight* light, ShaderKeywordSet& keywords, bool store)
{
    ShadowedLightEntry* entry = m_Gathering ? EntryFor(light, false) : nullptr;
    if (entry == nullptr)
        return nullptr;
    // Stereo counts as a request to store, because the other eye needs the same map.
    if (RenderEntry(*entry, keywords, store || m_Stereo))
        m_Context->camera->SetupRender(GetGlobalShaderState(), nullptr, Nuvra::Camera::kRenderFlagSetViewport);
    // Goes through `Find` rather than returning the entry, so a light whose drawing failed gives
    // null.
    return Find(light);
}

void ForwardShadows::ReleaseUnstored(const ActiveLight* light)
{
    ShadowedLightEntry* entry = m_Gathering ? EntryFor(light, false) : nullptr;
    if (entry == nullptr || !(entry->ownsTexture || entry->retained))
        return;
    if (entry->map.texture != nullptr)
        Nuvra::GetRenderBufferManager().ReleaseTempBuffer(entry->map.texture);
    // With the texture null and both flags off, the destructor does not release it again.
    // `haveMap` stays true, so a later `RenderFor` does not draw the light anew and gives null.
    entry->map.texture = nullptr;
    entry->ownsTexture = false;
    entry->retained = false;
}

bool ForwardShadows::RenderEntry(ShadowedLightEntry& entry, ShaderKeywordSet& keywords, bool store)
{
    if (entry.light == nullptr || entry.light->light == nullptr)
        return false;
    const Light& light = *entry.light->light;
    CachedShadowMap& record = entry.map;
    // A cached map of a directional light is collected again for this eye (a stereo frame keeps
    // the map itself); a cached screen-space texture is used as it is.
    const bool collect = light.GetType() == kLightDirectional && GetGraphicsCaps().hasScreenSpaceShadows;
    // A finished entry has nothing left to do. The one exception is a plain map from the cache
    // that still needs its screen-space collection; once collected, `screenSpace` is true and the
    // next call stops here as well.
    if (entry.haveMap && !(entry.fromCache && collect && !record.screenSpace && record.texture != nullptr))
        return false;
    const bool fresh = !entry.haveMap;
    if (fresh)
    {
        if (entry.job == nullptr)
            return false;
        ShadowMapJobHeader& job = *entry.job;
        SetShadowKeywords(keywords, light.GetType(), light.GetShadowType(), false, AreSoftShadowsEnabled());
        Nuvra::RenderTexture* map = RenderShadowMap(job, keywords);
        // Answers true although there is no map, because the attempt may have changed the render
        // target and the caller must set the camera up again. `haveMap` stays false.
        if (map == nullptr)
            return true;
        // The values are copied out of the job, so that the entry reads the same as one taken from
        // the cache.
        record.texture = map;
        for (int i = 0; i < kMaxShadowCascades; ++i)
        {
            record.worldToShadow[i] = job.worldToShadow[i];
            record.splitSpheres[i] = job.splitSpheres[i];
        }
        // One more than the cascades, since the distances are boundaries: two cascades lie between
        // three of them.
        for (int i = 0; i <= kMaxShadowCascades; ++i)
            record.splitDistances[i] = job.splitDistances[i];
        record.cascadeCount = job.cascadeCount;
        record.width = job.width;
        record.height = job.height;
        record.screenSpace = false;
        entry.haveMap = true;
    }
    // Stereo keeps the map for the next eye in the cache; a cached map stays the cache's.
    const bool storeMap = fresh && m_Stereo && m_Cache != nullptr && store;
    // Must come before the collection below, which overwrites `record.texture`: the cache has to
    // receive the plain map, with `screenSpace` false, for the other eye to collect from.
    if (storeMap)
        m_Cache->Insert(record, &light);
    if (collect)
    {
        SetCascadeShaderParams(record.worldToShadow, record.cascadeCount, record.splitDistances, record.splitSpheres,
                               keywords);
        SetBuiltinMatrixValue("_World2Shadow", record.worldToShadow[0]);
        // The collection applies the light's strength and the fade, as the receivers would.
        SetBuiltinVectorValue("_LightShadowData", FadeParams(light.GetShadowSettings().m_Strength));
        Nuvra::RenderTexture* map = record.texture;
        // The last argument is true exactly when the cache holds the plain map, either stored just
        // now or found there.
        if (Nuvra::RenderTexture* collected = CollectShadowsScreenSpace(
                *m_Context->camera, *entry.light, map, light.GetShadowType(), keywords, storeMap || !fresh))
        {
            record.texture = collected;
            record.screenSpace = true;
            if (storeMap || !fresh)
            {
                // The collected texture is this entry's to release, while the plain map remains
                // with the cache.
                entry.retained = true;
                return true;
            }
        }
        else if (!fresh)
        {
            // The cache's map read directly.
            return true;
        }
    }
    if (storeMap)
        return true;
    // Only a freshly drawn map that was not stored above gets here. The record may by now hold the
    // collected texture, and that is what the cache is given. Without a cache or a wish to store,
    // the entry takes ownership.
    if (m_Cache != nullptr && store)
        m_Cache->Insert(record, &light);
    else
        entry.ownsTexture = true;
    return true;
}

const ShadowedLightEntry* ForwardShadows::Find(const ActiveLight* light) const
{
    for (const ShadowedLightEntry& entry : m_Entries)
        if (entry.light == light && entry.haveMap && entry.map.texture != nullptr)
            return &entry;
    return nullptr;
}

void ForwardShadows::SetupReceiver(const ShadowedLightEntry& entry, ShaderKeywordSet& keywords) const
{
    const CachedShadowMap& map = entry.map;
    const Light& light = *entry.light->light;
    SetBuiltinMatrixValue("_World2Shadow", map.worldToShadow[0]);
    SetBuiltinMatrixValue("_World2Shadow1", map.worldToShadow[1]);
    SetBuiltinMatrixValue("_World2Shadow2", map.worldToShadow[2]);
    SetBuiltinMatrixValue("_World2Shadow3", map.worldToShadow[3]);
    GetGlobalShaderState().GetGlobalProperties().SetTexture(ShaderPropertyName::NameToID("_ShadowMapTexture"),
                                                            map.texture);
    if (light.GetType() == kLightPoint)
    {
        const Vector3f& p = light.GetWorldPosition();
        // The reciprocal range lets a shader scale a distance to 0..1 by multiplying: range 10
        // gives 0.1.
        SetBuiltinVectorValue("_LightPositionRange", Vector4f(p.x, p.y, p.z, 1.0f / light.GetRange()));
    }
    const Vector4f fade =
        CalculateShadowFadeParams(*m_Context->camera, light.GetShadowSettings().m_Strength, m_ShadowDistance,
                                  m_FadeDistance);
    SetBuiltinVectorValue("nuvra_LightmapFade", fade);
    SetBuiltinVectorValue("_LightShadowData", fade);
    // Half a texel in texture coordinates, so the four offsets below are the corners of one texel
    // around the sample: a width of 1024 gives 0.5 / 1024, about 0.00049. A zero size gives no
    // offset instead of a division by zero.
    const float u = map.width > 0 ? 0.5f / float(map.width) : 0.0f;
    const float v = map.height > 0 ? 0.5f / float(map.height) : 0.0f;
    SetBuiltinVectorValue("_ShadowOffsets0", Vector4f(-u, -v, 0, 0));
    SetBuiltinVectorValue("_ShadowOffsets1", Vector4f(u, -v, 0, 0));
    SetBuiltinVectorValue("_ShadowOffsets2", Vector4f(-u, v, 0, 0));
    SetBuiltinVectorValue("_ShadowOffsets3", Vector4f(u, v, 0, 0));
    SetShadowKeywords(keywords, light.GetType(), light.GetShadowType(), map.screenSpace, AreSoftShadowsEnabled());
    // A collected texture has the cascades resolved already, so their constants are needed only
    // when the map is read directly.
    if (!map.screenSpace)
        SetCascadeShaderParams(map.worldToShadow, map.cascadeCount, map.splitDistances, map.splitSpheres, keywords);
}
