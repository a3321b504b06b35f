/*
 * Stores shadow map records in an ordered map under the light's instance ID, and hands their
 * textures back to the temporary pool when cleared.
 */
#include "engine/gfx/lighting/ShadowMapCache.h"

#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/lighting/Light.h"

namespace
{
int32_t KeyOfLight(const Light* light)
{
    return light != nullptr ? light->GetInstanceID() : 0;
}
} // namespace

ShadowMapCache* ShadowMapCache::Create()
{
    return new ShadowMapCache();
}

void ShadowMapCache::Destroy(ShadowMapCache* cache)
{
    delete cache;
}

CachedShadowMap* ShadowMapCache::Find(const Light* light)
{
    auto it = m_Records.find(KeyOfLight(light));
    return it != m_Records.end() ? &it->second : nullptr;
}

void ShadowMapCache::Insert(const CachedShadowMap& record, const Light* light)
{
    m_Records.emplace(KeyOfLight(light), record);
}

void ShadowMapCache::Clear()
{
    // Textures go back before the records are dropped, because the records hold the cache's
    // pointers to them.
    for (auto& entry : m_Records)
    {
        if (entry.second.texture != nullptr)
            Nuvra::GetRenderBufferManager().ReleaseTempBuffer(entry.second.texture);
    }
    m_Records.clear();
}
