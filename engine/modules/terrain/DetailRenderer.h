// `DetailRenderer`: draws the grass and detail objects of one terrain for one camera. It owns one
// material per render mode (billboard grass, vertex-lit, waving grass), caches one patch mesh per
// patch and mode (built on first use by the detail database and dropped in the frame its patch
// leaves the camera's reach), culls the patch meshes by distance and frustum, and queues one
// per-camera mesh draw per visible patch mesh with the camera, distance and waving values the
// detail shaders read. Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"

#include <cstdint>
#include <map>

class Mesh;

namespace Nuvra
{
class Camera;
class Material;
class TerrainData;

struct DetailPatchRenderData
{
    Mesh* mesh = nullptr;
    bool visible = false;
    bool noMesh = false;
    bool built = false;
    int32_t lastUsedFrame = 0;
    int32_t column = 0;
    int32_t row = 0;
};

class DetailRenderer
{
public:
    static constexpr int kModeCount = 3;
    using PatchCache = std::map<uint32_t, DetailPatchRenderData>;

    DetailRenderer(TerrainData& data, const Vector3f& position);
    ~DetailRenderer();
    DetailRenderer(const DetailRenderer&) = delete;
    DetailRenderer& operator=(const DetailRenderer&) = delete;

    void SetLightmapIndex(uint16_t index, int which) { m_LightmapIndex[which & 1] = index; }
    void SetLightmapScaleOffset(const Vector4f& scaleOffset, int which) { m_LightmapST[which & 1] = scaleOffset; }

    void Render(Camera& camera, int32_t layer, bool collectPatches, float distance, float density);
    DetailPatchRenderData& GetPatch(int column, int row, int mode, float density);
    void ErasePatch(PatchCache& cache, PatchCache::iterator entry);

    // The patch range of the last render (columns and rows, inclusive).
    struct Range
    {
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    // The patches within `distance` of `cameraOffset` (relative to the terrain) on a C x C grid.
    static Range ComputeRange(const Vector3f& cameraOffset, const Vector3f& size, int patchCount, float distance);

    const PatchCache& GetCache(int mode) const { return m_Caches[mode]; }
    Material* GetMaterial(int mode) const { return m_Materials[mode]; }
    float GetWaveTime() const { return m_WaveTime; }
    int GetDrawCount() const { return m_DrawCount; }
    const Vector4f& GetLastCameraUp() const { return m_LastUp; }
    const Vector4f& GetLastCameraRight() const { return m_LastRight; }

private:
    Material* m_Materials[kModeCount] = {};
    TerrainData* m_Data;
    int32_t m_DataID;
    Vector3f m_TerrainSize{0, 0, 0};
    uint16_t m_LightmapIndex[2] = {65535, 65535};
    Vector4f m_LightmapST[2] = {Vector4f(1, 1, 0, 0), Vector4f(1, 1, 0, 0)};
    PatchCache m_Caches[kModeCount];
    Vector3f m_Position;
    int32_t m_Frame = 0;
    float m_WaveTime = 0;
    int m_DrawCount = 0;
    Vector4f m_LastUp{0, 0, 0, 0};
    Vector4f m_LastRight{0, 0, 0, 0};
};
} // namespace Nuvra
