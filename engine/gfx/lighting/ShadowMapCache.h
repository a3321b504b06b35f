// `ShadowMapCache`: per camera, the shadow map rendered for each light during the camera's
// current rendering, keyed by the light's instance ID (0 for no light), so the passes of one
// camera frame share a light's map and no map outlives the frame. The render loops look a light
// up before rendering its map and insert each map they render; the camera clears the cache after
// it has rendered (after both eyes in stereo), which hands every record's texture back to the
// temporary pool. Main thread only.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector4f.h"

#include <cstdint>
#include <map>

class Light;
namespace Nuvra
{
class RenderTexture;
}

// What a render loop keeps of one rendered shadow map; the cache reads only `texture`.
struct CachedShadowMap
{
    // A temporary of the pool, or null.
    Nuvra::RenderTexture* texture = nullptr;
    Matrix4x4f worldToShadow[4];
    Vector4f splitSpheres[4];
    float splitDistances[5] = {};
    int32_t cascadeCount = 1;
    int32_t width = 0;
    int32_t height = 0;
    // The texture is a screen-space collection of the map.
    bool screenSpace = false;
};

class ShadowMapCache
{
public:
    static ShadowMapCache* Create();
    static void Destroy(ShadowMapCache* cache);

    // Null when the light has no record.
    CachedShadowMap* Find(const Light* light);
    // Keeps the record already stored for the light, if any.
    void Insert(const CachedShadowMap& record, const Light* light);
    // Releases every record's texture to the pool in key order, then forgets the records.
    void Clear();

    bool IsEmpty() const { return m_Records.empty(); }
    int GetCount() const { return int(m_Records.size()); }

private:
    std::map<int32_t, CachedShadowMap> m_Records;
};
