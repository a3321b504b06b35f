// `DetailDatabase`: the grass and detail-object part of a terrain data asset: the detail patches
// (bounds, the layers present and their object counts per cell), the detail prototypes, the patch
// grid, the random rotations, the waving-grass settings, the tree database's lists (transferred in
// the middle of this record) and the preloaded atlas textures.
//
// At run time every prototype gets mesh data (its prefab's mesh, or a unit quad for a texture)
// and all prototype textures share one atlas (`RefreshPrototypes`); a patch's mesh of one render
// mode (0 billboard grass, 1 vertex-lit, 2 waving grass) scatters the cell counts, scaled by the
// terrain's detail density through an ordered dither, as placed, scaled and tinted copies of the
// prototypes (`BuildPatchMesh`), at most 65000 vertices a mesh. The generator is reseeded per
// cell, so a patch's mesh is the same every time. Main thread only, except the atlas packing
// from the preload list on the loading thread.
#pragma once

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Mesh;
class Transfer;

namespace Nuvra
{
class TerrainData;
class Texture2D;
class TreeDatabase;

// The xorshift generator of detail placement.
class DetailRand
{
public:
    void SetSeed(uint32_t seed);
    uint32_t Get();
    // In [0, 1].
    float GetFloat();

private:
    uint32_t x = 0, y = 1, z = 1812433254u, w = 0;
};

// The ordered-dither object count of a cell: stored count n at density d in cell row j, column k.
int DetailObjectCount(int n, float density, int row, int column);

struct DetailPatch
{
    AABB bounds;
    bool dirty = false;
    std::vector<uint8_t> layerIndices;
    std::vector<uint8_t> numberOfObjects;
};

struct DetailPrototype
{
    int32_t prototype = 0;
    int32_t prototypeTexture = 0;
    float minWidth = 1;
    float maxWidth = 2;
    float minHeight = 1;
    float maxHeight = 2;
    float noiseSpread = 10;
    float bendFactor = 1;
    ColorRGBAf healthyColor{67 / 255.0f, 249 / 255.0f, 42 / 255.0f, 1.0f};
    ColorRGBAf dryColor{205 / 255.0f, 188 / 255.0f, 26 / 255.0f, 1.0f};
    float lightmapFactor = 1;
    int32_t renderMode = 2;
    int32_t usePrototypeMesh = 0;

    // Run-time mesh data (uvs mapped into the atlas).
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colors;
    std::vector<uint16_t> triangles;

    // Empties everything but the normals.
    void ClearMeshData();
};

enum DetailRenderMode : int32_t
{
    kDetailBillboard = 0,
    kDetailVertexLit = 1,
    kDetailGrass = 2,
    kDetailRenderModeCount = 3,
};

constexpr int kDetailMaxVertices = 65000;

class DetailDatabase
{
public:
    DetailDatabase(TerrainData* owner, TreeDatabase* trees) : m_Owner(owner), m_Trees(trees) {}
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    // The record of version 2, the tree lists after "m_WavingGrassSpeed".
    void Transfer(::Transfer& transfer);

    // ---- Load and clean-up ----
    void AwakeFromLoadThreaded();
    void AwakeFromLoad();
    void RefreshPrototypesIfDirty();
    void Cleanup();
    // Removes the layer entries that name no prototype ("Detail removed: invalid detail layer %d"
    // once per bad index), and patches whose cell counts disagree with their layers.
    void ValidatePatches();
    void SetPrototypesDirty() { m_PrototypesDirty = true; }
    bool ArePrototypesDirty() const { return m_PrototypesDirty; }

    // ---- Prototypes and atlas ----
    // Builds every prototype's mesh data; `textures` gets one atlas texture (or null) each.
    void SetupPrototypes(std::vector<Texture2D*>& textures);
    void RefreshPrototypes();
    void CreateAtlasFromPreload();
    void PackAtlas(Texture2D* const* textures, Rectf* rects, int count, bool upload);
    void RemapPrototypeUVs(const Rectf* rects, size_t count);
    Texture2D* GetAtlas() const { return m_Atlas; }

    // ---- Patch meshes ----
    bool IsPatchEmpty(int column, int row) const;
    const DetailPatch* GetPatch(int column, int row) const;
    // A new mesh (the caller owns it) of one render mode, or null when the patch has no object
    // of that mode.
    Mesh* BuildPatchMesh(int column, int row, int mode, const Vector3f& terrainSize, float density);
    void ComputePatchMeshSize(const DetailPatch& patch, int mode, float density, int& vertexCount, int& indexCount);
    void GeneratePatchMesh(Mesh& mesh, int column, int row, int mode, int vertexCount, int indexCount,
                           const Vector3f& terrainSize, float density);

    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    int32_t m_PatchCount = 0;
    int32_t m_PatchSamples = 8;
    std::vector<Vector3f> m_RandomRotations;
    ColorRGBAf m_WavingGrassTint{0.7f, 0.6f, 0.5f, 0.0f};
    float m_WavingGrassStrength = 0.5f;
    float m_WavingGrassAmount = 0.5f;
    float m_WavingGrassSpeed = 0.5f;
    std::vector<int32_t> m_PreloadTextureAtlasData;

private:
    TerrainData* m_Owner;
    TreeDatabase* m_Trees;
    bool m_PrototypesDirty = true;
    Texture2D* m_Atlas = nullptr;
    std::vector<Rectf> m_PreloadRects;
    DetailRand m_Random;
};
} // namespace Nuvra
