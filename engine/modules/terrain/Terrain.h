// `Nuvra::Terrain` (class 218 "Terrain", base Behaviour): the component that puts a terrain data
// asset into a scene with its rendering settings (pixel error, base-map distance, tree and detail
// distances, shadow and probe switches, material type, lightmap indices and scale-offsets). While
// enabled on an active game object it is listed by the terrain manager, owns its splat materials
// and is a user of its terrain data; for every camera that draws it, it keeps one renderer set
// (the camera's patch renderer), dropped after more than 100 frames without use, when the terrain
// moves, when its data changes or goes away and when it stops being listed.
//
// The baked and real-time lightmap indices travel packed in one 32-bit value (baked low); 65534
// and 65535 mean no lightmap. Main thread only.
#pragma once

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/Behaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

class Mesh;

namespace Nuvra
{
class Camera;
class DetailRenderer;
class TreeRenderer;
class SplatMaterials;
class TerrainData;
class TerrainRenderer;

struct TerrainRendererSet
{
    Camera* camera = nullptr;
    int32_t cameraID = 0;
    std::unique_ptr<TerrainRenderer> terrainRenderer;
    std::unique_ptr<TreeRenderer> treeRenderer;
    std::unique_ptr<DetailRenderer> detailRenderer;
    uint32_t lastUsedFrame = 0;

    TerrainRendererSet();
    TerrainRendererSet(TerrainRendererSet&&) noexcept;
    TerrainRendererSet& operator=(TerrainRendererSet&&) noexcept;
    ~TerrainRendererSet();
};

class Terrain : public Behaviour
{
public:
    static constexpr int32_t kClassID = 218;
    static constexpr int32_t kTransferVersion = 3;

    Terrain(MemLabel label, ObjectCreationMode mode);
    ~Terrain() override;

    int32_t GetClassID() const override { return kClassID; }
    // Every serialized field except the two references back to its default; the quad mesh goes.
    void Reset() override;
    void CleanupBeforeDestroy() override;
    void TransferFields(Transfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    TerrainData* GetTerrainData() const;
    int32_t GetTerrainDataID() const { return m_TerrainData; }
    void SetTerrainData(int32_t terrainDataID);
    void SetMaterialTemplate(int32_t materialID);
    Vector3f GetPosition() const;
    AABB GetWorldBounds() const;
    // The camera's set; none when the camera's culling mask lacks the terrain's layer, or when
    // `create` is false (or the data does not resolve or its heightmap is not valid) and there is
    // none yet.
    TerrainRendererSet* GetRendererSet(Camera& camera, bool create);
    void FlushRenderers();
    void CollectGarbageRenderers();
    void ApplyPendingChanges();
    void OnTerrainChanged(int32_t flags);
    void SetLightmapIndex(int32_t value, int which);
    void SetPackedLightmapIndices(uint32_t packed);
    uint32_t GetPackedLightmapIndices() const { return uint32_t(m_LightmapIndex) | uint32_t(m_LightmapIndexDynamic) << 16; }
    void SetLightmapScaleOffset(const Vector4f& scaleOffset, int which);
    Vector4f GetLightmapScaleOffset(int which) const;
    Mesh* GetQuadMesh();
    SplatMaterials* GetSplatMaterials() const { return m_SplatMaterials.get(); }
    const std::vector<TerrainRendererSet>& GetRendererSets() const { return m_RendererSets; }
    bool IsRegistered() const { return m_Registered; }
    // The position seen at the last cull.
    Vector3f& CachedPosition() { return m_CachedPosition; }

    static void RegisterClassRecord();

    float m_TreeDistance;
    float m_TreeBillboardDistance;
    float m_TreeCrossFadeLength;
    int32_t m_TreeMaximumFullLODCount;
    float m_DetailObjectDistance;
    float m_DetailObjectDensity;
    float m_HeightmapPixelError;
    float m_SplatMapDistance;
    int32_t m_HeightmapMaximumLOD;
    bool m_CastShadows;
    bool m_DrawHeightmap;
    bool m_DrawTreesAndFoliage;
    int32_t m_ReflectionProbeUsage;
    int32_t m_MaterialType;
    ColorRGBA32 m_LegacySpecular;
    float m_LegacyShininess;
    uint16_t m_LightmapIndex;
    uint16_t m_LightmapIndexDynamic;
    Vector4f m_LightmapTilingOffset;
    Vector4f m_LightmapTilingOffsetDynamic;
    bool m_BakeLightProbesForTrees;
    Vector4f m_DynamicUVST;
    Vector4f m_ChunkDynamicUVST;

private:
    int32_t TemplateForType() const;
    void DestroyQuadMesh();

    int32_t m_TerrainData = 0;
    int32_t m_MaterialTemplate = 0;
    bool m_Registered = false;
    Vector3f m_CachedPosition{0, 0, 0};
    std::unique_ptr<SplatMaterials> m_SplatMaterials;
    std::vector<TerrainRendererSet> m_RendererSets;
    Mesh* m_QuadMesh = nullptr;
};

// The three shader names of a material type: first pass, add pass, base map.
const char* const* TerrainShaderNames(int32_t materialType);
} // namespace Nuvra
