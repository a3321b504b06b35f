// `SplatDatabase`: the texturing part of a terrain data asset: the splat layers (a texture, a
// normal map, tiling, specular-metallic colour and smoothness each), the alpha maps that hold
// one weight per layer and texel (four layers a map, in R, G, B, A) and two run-time textures
// built from them: the base map (the layers blended by their weights, drawn at a distance) and
// the specular-metallic base map. Both are rebuilt when marked dirty and when the project's
// colour space is no longer the one they were built for.
//
// Alpha maps that disagree in size are reported and weigh nothing ("splatdatabase alphamap %d
// ..."); missing layer textures blend as white. The loading-thread build resolves only objects
// already loaded, gives the textures no instance ID and uploads nothing; the main-thread
// post-load step registers and uploads them. Otherwise main thread only.
#pragma once

#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector4f.h"

#include <cstdint>
#include <vector>

class Transfer;

namespace Nuvra
{
class TerrainData;
class Texture2D;

struct SplatPrototype
{
    int32_t texture = 0;
    int32_t normalMap = 0;
    Vector2f tileSize{15.0f, 15.0f};
    Vector2f tileOffset{0.0f, 0.0f};
    Vector4f specularMetallic{0.0f, 0.0f, 0.0f, 0.0f};
    float smoothness = 0.0f;
};

class SplatDatabase
{
public:
    explicit SplatDatabase(TerrainData* owner) : m_Owner(owner) {}
    ~SplatDatabase() = default;
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    // "m_Splats", "m_AlphaTextures", "m_AlphamapResolution", "m_BaseMapResolution",
    // "m_ColorSpace", "m_MaterialRequiresMetallic", "m_MaterialRequiresSmoothness" (aligned).
    void Transfer(::Transfer& transfer);

    void AwakeFromLoadThreaded();
    void AwakeFromLoad();
    // Destroys both base maps.
    void Cleanup();
    void CreateMissingAlphamaps();
    Texture2D* CreateAlphamap(float r, float g, float b, float a);
    // n * R * R weights (n layers, R the alpha-map resolution): layer i of texel t at t * n + i.
    void GetSplatMaps(std::vector<uint8_t>& out, bool threaded);
    void RecalculateBasemap(bool threaded);
    void UploadBasemap();
    void UpdateBasemapIfDirty();
    // Null until registered (after the rebuild on the main thread or the post-load upload).
    Texture2D* GetBasemap();
    Texture2D* GetSpecularMetallicBasemap();
    Texture2D* GetAlphaTexture(int index) const;
    int GetAlphaTextureCount() const { return int(m_AlphaTextures.size()); }
    void SetMaterialRequiresMetallic(bool value);
    void SetMaterialRequiresSmoothness(bool value);
    bool AreSplatTexturesAvailable() const;
    bool IsDirty() const { return m_Dirty; }

    std::vector<SplatPrototype> m_Splats;
    std::vector<int32_t> m_AlphaTextures;
    int32_t m_AlphamapResolution = 512;
    int32_t m_BaseMapResolution = 512;
    int32_t m_ColorSpace = -1;
    bool m_MaterialRequiresMetallic = true;
    bool m_MaterialRequiresSmoothness = true;

private:
    int32_t OwnerID() const;

    TerrainData* m_Owner;
    Texture2D* m_Basemap = nullptr;
    Texture2D* m_SpecularMetallicBasemap = nullptr;
    bool m_Dirty = true;
};
} // namespace Nuvra
